/*
 * Builds the whole prize feature in code when Build is called. The schedule components get their
 * tables from the settings first, then the listeners are made, then the panels that read the
 * schedules, and last the map buttons that open the panels. Each panel carries a view that keeps
 * its texts and pictures current, while the button handlers only forward a click to it. Handlers
 * hold Ref handles and test them before use, because a click can come after the target is gone.
 */
#include "game/monetisation/rewards/RewardPanels.hpp"

#include <array>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/monetisation/IntegrationDailyRewards.hpp"
#include "game/monetisation/IntegrationTimedRewards.hpp"
#include "game/monetisation/MonetisationSettings.hpp"
#include "game/monetisation/RewardManager.hpp"
#include "game/monetisation/rewards/DailyRewards.hpp"
#include "game/monetisation/rewards/RewardPanelViews.hpp"
#include "game/monetisation/rewards/TimedRewards.hpp"
#include "game/powerups/Boost.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/BackButton.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuWidgets.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

constexpr engine::Color kInk{0.36F, 0.2F, 0.08F, 1.0F};

/// A hidden panel with its title and close button; closing is its handler's close sequence.
GameObject& Panel(const Scene& scene, GameObject& canvas, const std::string& name, const std::string& title) {
    // The AnimationManager is added before the BackButton and the close icon, since both are wired
    // to it. The back button and the icon therefore act on the same manager.
    GameObject& panel = MenuWidgets::Panel(scene, canvas, name);
    MenuWidgets::Label(scene, panel, "Title", title, {0, 440}, {800, 120}, 64.0F);
    auto& manager = panel.AddComponent<AnimationManager>();
    panel.AddComponent<BackButton>().manager = &manager;
    MenuWidgets::IconButton(scene, panel, "Close", "icon_close", {400, 500},
                            [m = Ref<AnimationManager>(&manager)] {
                                if (m) m->CloseMenu();
                            },
                            {120, 120}, "button_round_red");
    return panel;
}

// Builds one calendar card and returns the two parts that change later: the face, whose sprite
// shows the state, and the check mark. The day counts from 0 while names and labels count from 1,
// so day 0 becomes "Day1" with the text "Day 1". The amount is fixed here and is not touched by
// later refreshes.
DailyRewardsPanel::Card DayCard(const Scene& scene, GameObject& panel, int day, const RewardPrize& prize, Vec2 at) {
    GameObject& card = MenuWidgets::Picture(scene, panel, "Day" + std::to_string(day + 1), at, {180, 220}, "calendar_day");
    MenuWidgets::Label(scene, card, "Name", "Day " + std::to_string(day + 1), {0, 72}, {170, 50}, 32.0F).bold = true;
    MenuWidgets::Picture(scene, card, "Gem", {0, 2}, {96, 96}, "gem");
    engine::Text& amount = MenuWidgets::Label(scene, card, "Amount", "+" + std::to_string(prize.reward), {0, -66},
                                              {170, 56}, 42.0F);
    amount.color = kInk;
    amount.bold = true;
    GameObject& check = MenuWidgets::Picture(scene, card, "Check", {0, 2}, {88, 88}, "check");
    // Hidden until a refresh finds the day claimed.
    check.SetActive(false);
    return {card.GetComponent<engine::UIImage>(), &check};
}

// One card is made per entry of the prize table, so the table must be filled before this runs;
// entries added afterwards get no card. The cards go into the view in day order, because its
// Refresh takes a card's position in the list as its day.
GameObject& BuildDaily(const Scene& scene, GameObject& canvas, DailyRewards& daily) {
    GameObject& panel = Panel(scene, canvas, "DailyRewards", "Daily prize");
    auto& view = panel.AddComponent<DailyRewardsPanel>();
    view.rewards = &daily;
    for (int day = 0; day < static_cast<int>(daily.rewards.size()); ++day) {
        // Four cards on top, the last three under them.
        const bool top = day < 4;
        // Days 0 to 3 land at x = -300, -100, 100 and 300; days 4 to 6 at -200, 0 and 200, which
        // centres the shorter row.
        const float x = top ? -300.0F + 200.0F * static_cast<float>(day) : -200.0F + 200.0F * static_cast<float>(day - 4);
        view.cards.push_back(DayCard(scene, panel, day, daily.GetReward(day), {x, top ? 200.0F : -50.0F}));
    }
    // Left empty here, as the view's Refresh writes the text.
    view.status = &MenuWidgets::Label(scene, panel, "Status", "", {0, -250}, {820, 110}, 42.0F);
    view.status->wrap = true;
    view.claim = &MenuWidgets::ButtonAt(scene, panel, "Claim", "Claim", {0, -400},
                                        [v = Ref<DailyRewardsPanel>(&view)] {
                                            if (v) v->Claim();
                                        },
                                        {420, 120}, "button_green");
    return panel;
}

/// The boost buttons a timed booster prize switches on, with their check marks: the boosts wait
/// for the next level.
std::array<Ref<GameObject>, 3> BoosterRow(const Scene& scene, GameObject& panel) {
    struct Entry {
        BoostType type;
        const char* name;
        const char* picture;
    };
    // In the order the timed prizes name them: colour bubble, long aim, third bubble.
    constexpr std::array<Entry, 3> kEntries{{{BoostType::ColorBallBoost, "BoosterColor", "boost_color_ball"},
                                             {BoostType::AimBoost, "BoosterAim", "boost_aim"},
                                             {BoostType::ExtraSwitchBallsBoost, "BoosterExtra", "boost_extra_switch"}}};
    MenuWidgets::Label(scene, panel, "BoostsCaption", "Boosts for your next level", {0, -160}, {800, 60}, 36.0F);
    std::array<Ref<GameObject>, 3> out{};
    // The three pictures stand at x = -200, 0 and 200. Each gets a Boost that knows its type and
    // its own check mark, and the result keeps the order of kEntries.
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        GameObject& b = MenuWidgets::Picture(scene, panel, kEntries[i].name, {-200.0F + 200.0F * static_cast<float>(i), -262.0F},
                                             {130, 130}, kEntries[i].picture);
        GameObject& check = MenuWidgets::Picture(scene, b, "Check", {45, -45}, {64, 64}, "check");
        // The mark starts hidden and is handed to the Boost, which holds the reference to it from
        // here on.
        check.SetActive(false);
        auto& boost = b.AddComponent<Boost>();
        boost.boostType = kEntries[i].type;
        boost.check = &check;
        out[i] = &b;
    }
    return out;
}

// Builds the gift panel and also fills the listener's Booster list, so the boosts a prize can
// switch on are the very buttons shown here.
GameObject& BuildTimed(const Scene& scene, GameObject& canvas, TimedRewards& timed, IntegrationTimedRewards& listener) {
    GameObject& panel = Panel(scene, canvas, "TimedRewards", "Gift");
    auto& view = panel.AddComponent<TimedRewardsPanel>();
    view.rewards = &timed;
    MenuWidgets::Picture(scene, panel, "GiftBox", {0, 215}, {340, 340}, "gift_box");
    view.prize = &MenuWidgets::Label(scene, panel, "Prize", "", {0, 10}, {800, 80}, 56.0F);
    view.prize->bold = true;
    view.status = &MenuWidgets::Label(scene, panel, "Status", "", {0, -70}, {800, 70}, 44.0F);
    // Appended in the order of the row: colour bubble, long aim, third bubble. Reordering kEntries
    // changes what each position in the listener's list means.
    for (const Ref<GameObject>& b : BoosterRow(scene, panel)) listener.Booster.push_back(b);
    view.claim = &MenuWidgets::ButtonAt(scene, panel, "Claim", "Open", {0, -420},
                                        [v = Ref<TimedRewardsPanel>(&view)] {
                                            if (v) v->Claim();
                                        },
                                        {420, 120}, "button_green");
    return panel;
}

/// A round button on the map's left edge with a badge that shows while its prize waits.
GameObject& MapButton(const Scene& scene, GameObject& canvas, const std::string& name, const std::string& icon,
                      Vec2 anchor, const Ref<GameObject>& panel) {
    // The handler only switches the panel on. The panel's view then refreshes in OnEnable, so it
    // opens with current values.
    engine::Button& button = MenuWidgets::IconButton(scene, canvas, name, icon, {0, 0},
                                                     [panel] {
                                                         if (panel) panel->SetActive(true);
                                                     },
                                                     {140, 140}, "button_round_green");
    // The button is created at the origin and then placed by its anchor, with no offset and its
    // size unchanged.
    button.gameObject().GetComponent<engine::UIRect>()->Place(anchor, {0, 0}, {140, 140});
    // Build looks this child up by the name "Badge", so the name must stay the same in both
    // places.
    GameObject& badge = MenuWidgets::Picture(scene, button.gameObject(), "Badge", {52, 52}, {56, 56}, "button_round_red");
    MenuWidgets::Label(scene, badge, "Mark", "!", {0, 3}, {56, 56}, 40.0F).bold = true;
    badge.SetActive(false);
    return button.gameObject();
}

}  // namespace

// Call once per map scene: each call creates new schedule and listener objects and adds another
// RewardButtons to the canvas.
void RewardPanels::Build(const Scene& scene, MenuManager& menus) {
    const MonetisationSettings settings = MonetisationSettings::Load(scene.engine().resources());
    GameObject& schedule = scene.CreateObject("RewardSchedule");
    auto& daily = schedule.AddComponent<DailyRewards>();
    // Must come before BuildDaily, which makes its cards from this table.
    daily.rewards = settings.dailyPrizes;
    auto& timed = schedule.AddComponent<TimedRewards>();
    timed.rewards = settings.timedPrizes;
    // Hours may be fractional: 0.5 gives 1800 seconds. Any part of a second is cut off, and
    // TimedRewards treats a result of 0 or less as one second.
    timed.period = static_cast<std::time_t>(settings.timedPeriodHours * 3600.0F);

    GameObject& listeners = scene.CreateObject("RewardListeners");
    listeners.AddComponent<RewardManager>();
    listeners.AddComponent<IntegrationDailyRewards>();
    // Kept by reference because BuildTimed has to give it the booster buttons.
    auto& timedListener = listeners.AddComponent<IntegrationTimedRewards>();

    GameObject& canvas = menus.gameObject();
    GameObject& dailyPanel = BuildDaily(scene, canvas, daily);
    GameObject& timedPanel = BuildTimed(scene, canvas, timed, timedListener);

    // Sits on the canvas and not on a panel, so the badges keep updating while both panels are
    // closed.
    auto& buttons = canvas.AddComponent<RewardButtons>();
    buttons.daily = &daily;
    buttons.timed = &timed;
    GameObject& dailyButton = MapButton(scene, canvas, "DailyButton", "icon_calendar", {0.09F, 0.83F}, &dailyPanel);
    GameObject& timedButton = MapButton(scene, canvas, "TimedButton", "icon_gift", {0.09F, 0.74F}, &timedPanel);
    buttons.dailyBadge = &dailyButton.transform().Find("Badge")->gameObject();
    buttons.timedBadge = &timedButton.transform().Find("Badge")->gameObject();
    // A child of the gift button, so it moves and hides with it.
    engine::Text& countdown = MenuWidgets::Label(scene, timedButton, "Countdown", "", {0, -92}, {220, 50}, 34.0F);
    countdown.bold = true;
    buttons.timedCountdown = &countdown;
    // The references were set after the component was added, so this fills in the badges and the
    // countdown now and not at the next timed refresh.
    buttons.Refresh();
}

}  // namespace bobblimo
