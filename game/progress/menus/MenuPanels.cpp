/*
 * Builds the menu canvas of a scene in code, one set for the map and one for the level. Both
 * builders take a hidden canvas from MakeCanvas, put the MenuManager on it, let the helpers create
 * the panels and store their handles in the controller's fields, and activate the canvas as the
 * last step. A press runs from the button's lambda to the panel's AnimationManager or to a
 * component of the panel itself; the lambdas hold such components through a Ref and test it on the
 * press. Prices and links come from Settings() and are read once, while building.
 */
#include "game/progress/menus/MenuPanels.hpp"

#include <array>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/progress/LIFESAddCounter.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/AudioSettingsUI.hpp"
#include "game/progress/menus/BackButton.hpp"
#include "game/progress/menus/GUIAdmin.hpp"
#include "game/progress/menus/MapArrival.hpp"
#include "game/progress/menus/MapNotice.hpp"
#include "game/progress/menus/MenuComplete.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuPause.hpp"
#include "game/progress/menus/MenuPlay.hpp"
#include "game/progress/menus/MenuWidgets.hpp"
#include "game/progress/menus/NewThingPanel.hpp"
#include "game/progress/menus/PreTutorial.hpp"
#include "game/progress/menus/PreWinBanner.hpp"
#include "game/progress/menus/PurchasedMenu.hpp"
#include "game/progress/menus/SettingHandel.hpp"
#include "game/progress/menus/SwitchCaption.hpp"
#include "game/progress/menus/Tutorial.hpp"
#include "game/progress/menus/WalletLabel.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

/// A panel with its button handler; the handler's operations are what the buttons call.
struct Built {
    // A plain pointer is enough here because it is used only while the canvas is being built. No
    // button callback keeps it.
    GameObject* panel;
    // Copied into the button callbacks, which run long after the builder has returned and
    // therefore test it on every press.
    Ref<AnimationManager> manager;
};

// Common base of the panels: background, title, button handler and back handler. The title is a
// child called "Title"; the level panel, the boost shop and the new-thing panel look it up by that
// name to change its text later, so the name has to stay.
Built PanelWithManager(const Scene& scene, GameObject& canvas, const std::string& name, const std::string& title) {
    GameObject& panel = MenuWidgets::Panel(scene, canvas, name);
    MenuWidgets::Label(scene, panel, "Title", title, {0, 440}, {800, 120}, 64.0F);
    auto& manager = panel.AddComponent<AnimationManager>();
    // Shares the handler with the buttons, and panels without a close cross get it as well.
    panel.AddComponent<BackButton>().manager = &manager;
    return {&panel, &manager};
}

/// A button that calls one operation of a panel's handler.
template <class Op>
void AddButton(const Scene& scene, const Built& b, const std::string& name, const std::string& caption, Vec2 at,
               Op op, const std::string& picture = "button_orange") {
    // Any callable taking an AnimationManager& fits as `op`. It is copied into the callback, so it
    // must not refer to locals of the builder.
    MenuWidgets::ButtonAt(
        scene, *b.panel, name, caption, at,
        [m = b.manager, op] {
            if (AnimationManager* am = m.get()) op(*am);
        },
        {420, 120}, picture);
}

/// The gem icon and the price on the right of a button that spends gems; the number is the
/// child `priceName`, so the operation behind the button can read it.
engine::Text& AddPriceTag(const Scene& scene, GameObject& button, const std::string& priceName, int price,
                          float halfWidth = 210.0F) {
    // Offsets count back from the button's right edge, so `halfWidth` must be half the width of
    // the button. For the default 210 the icon's middle is at 80 and the number's at 155, its 90
    // wide box ending at 200, just inside the edge.
    MenuWidgets::Picture(scene, button, "GemIcon", {halfWidth - 130.0F, 4.0F}, {64, 64}, "gem");
    engine::Text& label =
        MenuWidgets::Label(scene, button, priceName, std::to_string(price), {halfWidth - 55.0F, 0}, {90, 100}, 44.0F);
    label.bold = true;
    return label;
}

/// A button with its caption on the left and the gem price on the right.
template <class Op>
GameObject& AddPriceButton(const Scene& scene, const Built& b, const std::string& name, const std::string& caption,
                           int price, Vec2 at, Op op, const std::string& picture = "button_green") {
    // The button gets no text of its own: the caption is a separate label moved 70 to the left,
    // which leaves the right side free for the price.
    engine::Button& button = MenuWidgets::ButtonAt(
        scene, *b.panel, name, "", at,
        [m = b.manager, op] {
            if (AnimationManager* am = m.get()) op(*am);
        },
        {480, 130}, picture);
    MenuWidgets::Label(scene, button.gameObject(), "Caption", caption, {-70, 0}, {300, 120}, 44.0F);
    // 240 is half of the 480 width above, so the icon lands at 110 and the number at 185.
    // BuildBoostShop finds the number again under the name "Price".
    AddPriceTag(scene, button.gameObject(), "Price", price, 240.0F);
    return button.gameObject();
}

// Puts the cross at the upper right of panels that may simply be dismissed. The pause, win,
// failed, tutorial and new-thing panels and the banners around a level go without one, so the
// player leaves them through their own buttons.
void AddClose(const Scene& scene, const Built& b) {
    MenuWidgets::IconButton(scene, *b.panel, "Close", "icon_close", {400, 500},
                            [m = b.manager] {
                                if (m) m->CloseMenu();
                            },
                            {120, 120}, "button_round_red");
}

/// Three empty stars, with the earned ones ("Star1".."Star3", hidden until shown) over them.
std::array<Ref<GameObject>, 3> AddStars(const Scene& scene, GameObject& panel) {
    // Index 0 is the left star, named "Star1"; names count from 1, indices from 0.
    std::array<Ref<GameObject>, 3> stars{};
    // Gives (-220, 230), (0, 270) and (220, 230): the middle star stands 40 higher. Slots and
    // earned stars share this function, so each star covers its slot exactly.
    const auto at = [](int i) { return Vec2{static_cast<float>(-220 + 220 * i), i == 1 ? 270.0F : 230.0F}; };
    for (int i = 0; i < 3; ++i) MenuWidgets::Picture(scene, panel, "StarSlot" + std::to_string(i + 1), at(i), {170, 170}, "star_empty");
    for (int i = 0; i < 3; ++i) {
        GameObject& star = MenuWidgets::Picture(scene, panel, "Star" + std::to_string(i + 1), at(i), {170, 170}, "star");
        star.SetActive(false);
        // The caller passes these handles to the panel's component, which can then switch single
        // stars on without searching by name.
        stars[static_cast<std::size_t>(i)] = &star;
    }
    return stars;
}

/// Boosts bought before a level carry into it: the extra launcher bubble and the long aim. The
/// colour bubble belongs to one bubble in the launcher, so it is sold only in the level.
void AddMapBoosts(const Scene& scene, GameObject& panel) {
    // Only BuildMapMenus calls this, for the level panel. The buttons carry no gem price; each one
    // hands its boost type to a Boost component.
    MenuWidgets::Label(scene, panel, "BoostsCaption", "Boosts for this level", {0, -160}, {700, 60}, 36.0F);
    struct Entry {
        BoostType type;
        const char* name;
        const char* picture;
        float x;
    };
    // The buttons are 130 wide and centred at -90 and 90, so they reach to -25 and from 25, with a
    // gap of 50 between them.
    for (const Entry& e : {Entry{BoostType::ExtraSwitchBallsBoost, "BoostExtra", "boost_extra_switch", -90.0F},
                           Entry{BoostType::AimBoost, "BoostAim", "boost_aim", 90.0F}}) {
        // Created with an empty handler, because the real one needs the Boost and the tick, and
        // both can be made only once the button exists.
        engine::Button& button = MenuWidgets::ButtonAt(scene, panel, e.name, "", {e.x, -250}, [] {}, {130, 130}, e.picture);
        GameObject& check = MenuWidgets::Picture(scene, button.gameObject(), "Check", {45, -45}, {56, 56}, "check");
        // The hidden tick is also the state that the click handler below reads: while it shows,
        // presses are ignored. Showing it at build time would block the purchase.
        check.SetActive(false);
        auto& boost = button.gameObject().AddComponent<Boost>();
        boost.boostType = e.type;
        // The Boost and the click handler must refer to the same tick, or the guard against a
        // second purchase would look at the wrong object.
        boost.check = &check;
        // Bought once, it lasts until the level ends: a second purchase would buy nothing.
        button.onClick.Add([b = Ref<Boost>(&boost), c = Ref<GameObject>(&check)] {
            // A tick that no longer exists counts as not shown, so only a visible one stops the
            // press.
            if (b && !(c && c->activeSelf())) b->OnClickBoost();
        });
    }
}

// Returns the scene's settings, or a default-constructed set when there is none, so the builders
// need no null check. The panels take over prices and links while being built, so the settings
// object has to exist before that; one that appears later does not change buttons already made.
const LevelEditorBase& Settings() {
    static const LevelEditorBase defaults;
    return LevelEditorBase::THIS != nullptr ? *LevelEditorBase::THIS : defaults;
}

// The loading screen has a canvas of its own, so hiding the menu canvas during the build does not
// touch it. Its order of 100 puts it over the menu canvas, which MakeCanvas creates with 10.
void BuildLoading(const Scene& scene) {
    GameObject& holder = scene.CreateObject("CanvasLoading");
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.sortOrder = 100;
    GameObject& loading = scene.CreateObject("Loading", &holder.transform());
    // Only this child is hidden while its canvas stays active, so activating this one object is
    // enough to show the screen.
    loading.SetActive(false);
    loading.AddComponent<engine::UIRect>().Stretch();
    // Full alpha, so nothing of the scene shows through while it loads.
    loading.AddComponent<engine::UIImage>().color = {0.05F, 0.08F, 0.2F, 1.0F};
    MenuWidgets::Label(scene, loading, "Text", "Loading...", {0, 0}, {800, 120}, 64.0F);
}

/// The switch's "off" overlay is its first child, as the settings switches expect.
void AddSwitch(const Scene& scene, const Built& b, const std::string& name, const std::string& caption, Vec2 at,
               bool music) {
    // The switch is a picture that becomes a button further down, not a ButtonAt, because its
    // overlay, icon and texts have to be created in a fixed order.
    GameObject& sw = MenuWidgets::Picture(scene, *b.panel, name, at, {480, 130}, "button_green");
    // The Button added below sits on this object, so its image has to take part in hit testing for
    // presses to arrive.
    sw.GetComponent<engine::UIImage>()->raycastTarget = true;
    // Create this before the icon and the labels, or one of them would take the place of first
    // child.
    GameObject& off = MenuWidgets::Picture(scene, sw, "Off", {0, 0}, {480, 130}, "button_grey");
    // The icon, what it switches, and whether it is on.
    auto& caption_ = sw.AddComponent<SwitchCaption>();
    // SwitchCaption gets the overlay, both icon names and the state label, which is all it needs
    // to keep the look in step with the setting. The icon and the text "On" set here are starting
    // values.
    caption_.off = &off;
    caption_.iconOn = music ? "icon_music" : "icon_sound";
    caption_.iconOff = music ? "icon_music_off" : "icon_sound_off";
    caption_.icon = MenuWidgets::Picture(scene, sw, "Icon", {-170, 4}, {90, 90}, caption_.iconOn).GetComponent<engine::UIImage>();
    MenuWidgets::Label(scene, sw, "Caption", caption, {-10, 0}, {200, 120}, 44.0F);
    engine::Text& state = MenuWidgets::Label(scene, sw, "State", "On", {160, 0}, {120, 120}, 44.0F);
    state.bold = true;
    caption_.state = &state;
    auto& button = sw.AddComponent<engine::Button>();
    // One callback serves both switches, with `music` fixed at build time. The overlay goes along
    // as an argument, so a press does nothing unless both the handler and the overlay still exist.
    button.onClick.Add([m = b.manager, o = Ref<GameObject>(&off), music] {
        if (!m || !o) return;
        if (music)
            m->MusicOff(*o);
        else
            m->SoundOff(*o);
    });
    sw.AddComponent<AudioSettingsUI>();
}

// Used by both scenes. The two switches are always there, while the link buttons depend on the
// settings.
void BuildSettings(const Scene& scene, GameObject& canvas, MenuManager& menus) {
    const Built b = PanelWithManager(scene, canvas, "MenuSettings", "Settings");
    AddClose(scene, b);
    AddSwitch(scene, b, "MusicOn", "Music", {0, 200}, true);
    AddSwitch(scene, b, "SoundOn", "Sound", {0, 50}, false);
    auto& links = b.panel->AddComponent<SettingHandel>();
    links.manager = b.manager;
    links.PrivacyLink = Settings().PrivacyLink;
    links.SupportLink = Settings().SupportLink;
    // Starts empty, at the bottom of the panel below the link buttons; SettingHandel receives it
    // for its messages.
    links.status = &MenuWidgets::Label(scene, *b.panel, "LinkStatus", "", {0, -420}, {760, 70}, 36.0F);
    Ref<SettingHandel> handel = &links;
    // A link that is not set has no button.
    float y = -120.0F;
    // `y` moves down only when this button is made, so no hole is left. With both links set,
    // Privacy is at -120 and Support at -270; with Support alone, Support is at -120.
    if (!links.PrivacyLink.empty()) {
        MenuWidgets::ButtonAt(scene, *b.panel, "Privacy", "Privacy", {0, y}, [handel] {
            if (handel) handel->PrivacyPolices();
        });
        y -= 150.0F;
    }
    if (!links.SupportLink.empty())
        MenuWidgets::ButtonAt(scene, *b.panel, "Support", "Support", {0, y}, [handel] {
            if (handel) handel->SupportFn();
        });
    // BuildMapMenus copies this handle into its settings icon, so BuildSettings has to run before
    // that button is created.
    menus.MenuSettings = b.panel;
}

/// The boost on offer: its name as the panel's title, its picture, what it does, and Buy with
/// the price in gems.
void BuildBoostShop(const Scene& scene, GameObject& canvas, MenuManager& menus) {
    // The title is left empty because the panel serves several boosts; BoostShop gets the title
    // label below.
    const Built b = PanelWithManager(scene, canvas, "MenuBoostShop", "");
    AddClose(scene, b);
    auto& shop = b.panel->AddComponent<BoostShop>();
    // BoostShop closes its panel through this callback, so it takes the same way out as the cross.
    shop.closeMenu = [m = b.manager] {
        if (m) m->CloseMenu();
    };
    // Indexed by BoostType: extra bubble, colour bubble, aim.
    shop.icons = {"boost_extra_switch", "boost_color_ball", "boost_aim"};
    // Icons, titles, descriptions and prices are parallel lists. Index 2, for example, gives
    // "boost_aim", "Long aim" and a price of 35. A new boost type needs an entry at the same index
    // in all four, and reordering BoostType means reordering them too.
    shop.titles = {"Extra bubble", "Colour bubble", "Long aim"};
    shop.descriptions = {"A third bubble waits in the launcher", "The next bubble matches any colour",
                         "The aiming line shows the way after the wall"};
    shop.prices = {30, 40, 35};
    if (engine::Transform* title = b.panel->transform().Find("Title"))
        shop.title = title->gameObject().GetComponent<engine::Text>();
    // The picture named here is only the starting one; the shop keeps the image so that it can
    // show the boost on offer.
    shop.icon = MenuWidgets::Picture(scene, *b.panel, "Icon", {0, 210}, {240, 240}, "boost_color_ball")
                    .GetComponent<engine::UIImage>();
    shop.description = &MenuWidgets::Label(scene, *b.panel, "Description", "", {0, 10}, {760, 160}, 44.0F);
    shop.description->wrap = true;
    // The price 0 and the empty operation are starting values. The amount depends on the boost on
    // offer, and buying goes through BoostShop, not through AnimationManager, so its handler is
    // added below.
    GameObject& buy = AddPriceButton(scene, b, "Buy", "Buy", 0, {0, -250}, [](AnimationManager&) {});
    // The child is certain to exist, because AddPriceButton has just created it under this name.
    shop.price = buy.transform().Find("Price")->gameObject().GetComponent<engine::Text>();
    buy.GetComponent<engine::Button>()->onClick.Add([s = Ref<BoostShop>(&shop)] {
        if (s) s->BuyBoost();
    });
    menus.MenuBoostShop = b.panel;
}

/// After a purchase: the boost's picture and what it does now.
void BuildPurchased(const Scene& scene, GameObject& canvas, MenuManager& menus) {
    const Built purchased = PanelWithManager(scene, canvas, "MenuPurchased", "Boost ready");
    AddClose(scene, purchased);
    auto& bought = purchased.panel->AddComponent<PurchasedMenu>();
    // Shown at twice this size.
    bought.icon = MenuWidgets::Picture(scene, *purchased.panel, "Icon", {0, 170}, {120, 120}, "boost_color_ball")
                      .GetComponent<engine::UIImage>();
    // Pictures and sentences run in the same order here: colour ball, aim, extra bubble. That
    // differs from the order of the boost shop's lists, so entries can't be copied across by
    // position.
    bought.sprites = {"boost_color_ball", "boost_aim", "boost_extra_switch"};
    bought.text = &MenuWidgets::Label(scene, *purchased.panel, "Text", "", {0, -70}, {760, 100});
    bought.strings = {"Your next bubble matches any colour", "A longer aiming line until the level ends",
                      "A third launcher bubble until the level ends"};
    AddButton(scene, purchased, "OK", "OK", {0, -300}, [](AnimationManager& am) { am.CloseMenu(); }, "button_green");
    menus.MenuPurchased = purchased.panel;
}

// Builds the gem, life and boost shops and the reward popup for both scenes, so a change here
// shows on the map and in the level.
void BuildShops(const Scene& scene, GameObject& canvas, MenuManager& menus) {
    const Built gems = PanelWithManager(scene, canvas, "MenuCurrencyShop", "Gems");
    AddClose(scene, gems);
    AddButton(scene, gems, "Video", "Watch a video", {0, 0}, [](AnimationManager& am) { am.ShowAds(); });
    menus.MenuCurrencyShop = gems.panel;

    const Built lives = PanelWithManager(scene, canvas, "MenuLifeShop", "Lives");
    AddClose(scene, lives);
    engine::Text& timer = MenuWidgets::Label(scene, *lives.panel, "LifeTimer", "", {0, 220});
    // The counter writes to the Text on its own object. The wallet has a second one, so two run
    // side by side in a scene.
    timer.gameObject().AddComponent<LIFESAddCounter>();
    // Built by hand instead of with ButtonAt, because BuyLife wants the button object itself.
    GameObject& refill = MenuWidgets::Picture(scene, *lives.panel, "Refill", {0, 0}, {420, 140}, "button_orange");
    refill.GetComponent<engine::UIImage>()->raycastTarget = true;
    MenuWidgets::Picture(scene, *lives.panel, "Heart", {0, -240}, {200, 200}, "heart");
    MenuWidgets::Label(scene, refill, "Caption", "Refill", {-70, 0}, {240, 120}, 44.0F);
    // The default half width fits, since the button is 420 wide. The price is read from the
    // settings now and stays as text on the button.
    AddPriceTag(scene, refill, "PriceRefill", Settings().CostIfRefill);
    // BuyLife receives the whole button, with the price in its child "PriceRefill"; keep that name
    // in step with the operation that reads it.
    refill.AddComponent<engine::Button>().onClick.Add([m = lives.manager, r = Ref<GameObject>(&refill)] {
        if (m && r) m->BuyLife(*r);
    });
    menus.MenuLifeShop = lives.panel;

    BuildBoostShop(scene, canvas, menus);

    const Built reward = PanelWithManager(scene, canvas, "RewardPopup", "Reward");
    AddClose(scene, reward);
    menus.RewardPopup = reward.panel;
}

// Takes the panel's link from the settings and offers two ways out without rating, the cross and
// "Later", both ending in CloseMenu.
void BuildRateUs(const Scene& scene, GameObject& canvas, MenuManager& menus) {
    const Built b = PanelWithManager(scene, canvas, "RateUsPannel", "Enjoying Bobblimo?");
    AddClose(scene, b);
    auto& links = b.panel->AddComponent<SettingHandel>();
    links.manager = b.manager;
    // Shown only when the link is set (the menu controller checks before it opens the prompt).
    links.marketPlaceStoreAddress_Rate_Android = Settings().RateLink;
    links.status = &MenuWidgets::Label(scene, *b.panel, "LinkStatus", "", {0, 160}, {760, 70}, 36.0F);
    // Without a link only this button is missing; the panel is still built and handed to the
    // controller, so the field is set in either case.
    if (!links.marketPlaceStoreAddress_Rate_Android.empty())
        MenuWidgets::ButtonAt(scene, *b.panel, "Rate", "Rate us", {0, 0}, [h = Ref<SettingHandel>(&links)] {
            if (h) h->RateAppInGooglePlay();
        });
    AddButton(scene, b, "Later", "Later", {0, -160}, [](AnimationManager& am) { am.CloseMenu(); });
    menus.RateUsPannel = b.panel;
}

// With NDEBUG defined the body is empty, and the attributes on the parameters keep the compiler
// from warning about them. Callers need no condition of their own.
void AddDeveloperPanel([[maybe_unused]] const Scene& scene, [[maybe_unused]] GameObject& canvas) {
#ifndef NDEBUG
    GameObject& admin = scene.CreateObject("GUIAdmin", &canvas.transform());
    // Out of the way, at the left above the lamps, in small print: it is for developers only.
    admin.AddComponent<engine::UIRect>().Place({0.0F, 0.0F}, {160, 420}, {240, 400});
    auto& gui = admin.AddComponent<GUIAdmin>();
    float y = 150.0F;
    // The label is the object's name, the caption and the argument to Press in one. The callback
    // copies the string, because the loop's reference does not outlive the loop.
    for (const std::string& label : gui.ButtonLabels()) {
        engine::Button& button = MenuWidgets::ButtonAt(scene, admin, label, label, {0, y},
                                                       [g = Ref<GUIAdmin>(&gui), label] {
                                                           if (g) g->Press(label);
                                                       },
                                                       {240, 50}, "button_grey");
        // ButtonAt's text is too large for a button 50 high, so it is shrunk after creation. A
        // button without a caption is left as it is.
        if (engine::Transform* caption = button.transform().Find("Caption"))
            if (auto* text = caption->gameObject().GetComponent<engine::Text>()) text->fontSize = 30.0F;
        // One step is the button's height plus the gap that GUIAdmin defines, so a taller button
        // needs a change here as well.
        y -= 50.0F + GUIAdmin::kButtonGap;
    }
#endif
}

/// The scene's "Canvas" (the level's counters may have made it already), hidden while the menus are
/// wired: the menu controller starts, and counts the rate prompt down, once every panel is set.
GameObject& MakeCanvas(const Scene& scene) {
    BuildLoading(scene);
    // The search includes inactive objects; otherwise a hidden "Canvas" would be missed and a
    // second one created beside it.
    if (GameObject* existing = scene.engine().FindIncludingInactive("Canvas")) {
        // From here on the caller owes the matching SetActive(true) after the last panel is wired,
        // whichever of the two canvases it gets.
        existing->SetActive(false);
        return *existing;
    }
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.SetActive(false);
    // The sort order is set only on a canvas made here; one that already existed keeps its own.
    canvas.AddComponent<engine::Canvas>().sortOrder = 10;
    return canvas;
}

/// Lives and gems on a bar across the top. In a level the HUD has that place, so there the wallet
/// is built hidden.
void AddWallet(const Scene& scene, GameObject& canvas, bool shown) {
    // Behind the bar, the same bar reaching up under a notch: the map's layouts show it on tall screens.
    GameObject& tallBar = MenuWidgets::Picture(scene, canvas, "TopBarTall", {0, 0}, {0, 0}, "hud_bar");
    // It starts 90 above the top edge and is 290 high, so its lower edge is 200 below the top,
    // exactly where the normal bar ends. Change the two heights together.
    tallBar.GetComponent<engine::UIRect>()->Place({0.5F, 1.0F}, {0, 90}, {1080, 290});
    // Hidden whatever `shown` says, because it is needed only on tall screens.
    tallBar.SetActive(false);
    GameObject& bar = MenuWidgets::Picture(scene, canvas, "TopBar", {0, 0}, {0, 0}, "hud_bar");
    bar.GetComponent<engine::UIRect>()->Place({0.5F, 1.0F}, {0, 0}, {1080, 200});
    // Hides the heart and gem icons too, since they are children of the bar. The labels below
    // belong to the canvas, so each of them has to be switched separately.
    bar.SetActive(shown);
    // Beside the labels below, which sit 77 px under the top edge (the bar's middle is at 100).
    MenuWidgets::Picture(scene, bar, "HeartIcon", {-455, 23}, {84, 84}, "heart");
    // Left of its number with room between them.
    MenuWidgets::Picture(scene, bar, "GemIcon", {30, 23}, {84, 84}, "gem");
    engine::Text& lives = MenuWidgets::Label(scene, canvas, "Lifes", "", {0, 0}, {260, 80}, 44.0F);
    lives.gameObject().GetComponent<engine::UIRect>()->Place({0.22F, 0.96F}, {0, 0}, {260, 80});
    lives.bold = true;
    lives.gameObject().SetActive(shown);
    // The same component serves both numbers, and `kind` decides which one the label shows.
    lives.gameObject().AddComponent<WalletLabel>().kind = WalletLabel::Kind::Lifes;
    engine::Text& timer = MenuWidgets::Label(scene, canvas, "LifeTimer", "", {0, 0}, {200, 80}, 40.0F);
    timer.gameObject().GetComponent<engine::UIRect>()->Place({0.22F, 0.925F}, {0, 0}, {200, 60});
    timer.gameObject().AddComponent<LIFESAddCounter>();
    timer.gameObject().SetActive(shown);
    engine::Text& gems = MenuWidgets::Label(scene, canvas, "Gems", "", {0, 0}, {260, 80}, 44.0F);
    gems.gameObject().GetComponent<engine::UIRect>()->Place({0.75F, 0.96F}, {0, 0}, {260, 80});
    gems.bold = true;
    gems.gameObject().SetActive(shown);
    gems.gameObject().AddComponent<WalletLabel>().kind = WalletLabel::Kind::Gems;
}

/// A message on its way back from a level (one that could not be loaded), over the map's lower part.
void AddNotice(const Scene& scene, GameObject& canvas) {
    // Only the map gets this box. MapNotice sits on it and holds the label, so box and text can be
    // handled as one.
    GameObject& notice = MenuWidgets::Picture(scene, canvas, "Notice", {0, -250}, {860, 170}, "panel_dark");
    engine::Text& text = MenuWidgets::Label(scene, notice, "Text", "", {0, 0}, {800, 150}, 44.0F);
    text.wrap = true;
    notice.AddComponent<MapNotice>().label = &text;
}

}  // namespace

// Builds the map's menus and returns the controller, which belongs to the canvas. Unlike
// BuildGameMenus it does not look for an existing MenuManager first, so call it once per scene.
MenuManager& MenuPanels::BuildMapMenus(const Scene& scene) {
    GameObject& canvas = MakeCanvas(scene);
    auto& menus = canvas.AddComponent<MenuManager>();
    menus.raycaster = &canvas;

    const Built play = PanelWithManager(scene, canvas, "MenuPlay", "Level");
    AddClose(scene, play);
    auto& menuPlay = play.panel->AddComponent<MenuPlay>();
    // Not checked for null, because PanelWithManager always creates "Title". The text "Level"
    // stands there until MenuPlay changes it.
    menuPlay.title = play.panel->transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    menuPlay.stars = AddStars(scene, *play.panel);
    menuPlay.goalIcon = MenuWidgets::Picture(scene, *play.panel, "GoalIcon", {-250, 90}, {110, 110}, "target_top")
                            .GetComponent<engine::UIImage>();
    menuPlay.goal = &MenuWidgets::Label(scene, *play.panel, "Goal", "", {60, 90}, {480, 90}, 48.0F);
    menuPlay.moves = &MenuWidgets::Label(scene, *play.panel, "Moves", "", {0, 0}, {600, 80}, 44.0F);
    menuPlay.score = &MenuWidgets::Label(scene, *play.panel, "Score", "", {0, -75}, {600, 70}, 38.0F).gameObject();
    AddMapBoosts(scene, *play.panel);
    // This Play operation is also behind the "Map" button of the failed panel and the extra-moves
    // offer in the level, so a change to it affects all three.
    AddButton(scene, play, "Play", "Play", {0, -400}, [](AnimationManager& am) { am.Play(); }, "button_green");
    menus.MenuPlay = play.panel;

    // The shops and the settings must be built before the canvas is activated below, because the
    // controller starts at that moment and expects its fields to be set.
    BuildShops(scene, canvas, menus);
    BuildPurchased(scene, canvas, menus);
    BuildSettings(scene, canvas, menus);
    BuildRateUs(scene, canvas, menus);

    const Built congrats = PanelWithManager(scene, canvas, "CongratulationsMenu", "Every level done!");
    AddClose(scene, congrats);
    menus.CongratulationsMenu = congrats.panel;

    AddWallet(scene, canvas, true);
    AddNotice(scene, canvas);
    canvas.AddComponent<MapArrival>();
    // In the top bar, which the map scrolls under: no node or star ever hides below it.
    MenuWidgets::IconButton(scene, canvas, "Settings", "icon_settings", {0, 0},
                            [s = Ref<GameObject>(menus.MenuSettings)] {
                                if (s) s->SetActive(!s->activeSelf());
                            })
        .gameObject()
        .GetComponent<engine::UIRect>()
        ->Place({0.5F, 1.0F}, {484, -29}, {96, 96});
    AddDeveloperPanel(scene, canvas);
    // Must stay the last step: it lets the controller and the panels' components start, with every
    // handle above in place.
    canvas.SetActive(true);
    return menus;
}

// Builds the level's menus, or returns the controller that is already there without adding
// anything. The search covers inactive objects too, so a set that is still hidden counts as built.
MenuManager& MenuPanels::BuildGameMenus(const Scene& scene) {
    // Building twice (a test fixture on top of the scene builder) keeps the first set.
    if (auto* existing = scene.engine().FindObjectOfType<MenuManager>(true)) return *existing;
    GameObject& canvas = MakeCanvas(scene);
    auto& menus = canvas.AddComponent<MenuManager>();
    menus.raycaster = &canvas;

    // Has no cross; the three buttons cover carrying on, starting again and leaving.
    const Built pause = PanelWithManager(scene, canvas, "MenuPause", "Paused");
    pause.panel->AddComponent<MenuPause>();
    AddButton(scene, pause, "Continue", "Continue", {0, 150}, [](AnimationManager& am) { am.CloseMenu(); }, "button_green");
    AddButton(scene, pause, "Restart", "Restart", {0, 0}, [](AnimationManager& am) { am.RestartLevel(); }, "button_blue");
    AddButton(scene, pause, "Quit", "Quit", {0, -150}, [](AnimationManager& am) { am.Quit(); }, "button_red");
    menus.MenuPause = pause.panel;

    // The object is called "MenuComplete" while the controller's field is MenuWin, and the failed
    // panel is "MenuGameOver" in the same way. Code that searches by name needs the object's name.
    const Built win = PanelWithManager(scene, canvas, "MenuComplete", "Level complete");
    auto& complete = win.panel->AddComponent<MenuComplete>();
    complete.stars = AddStars(scene, *win.panel);
    MenuWidgets::Label(scene, *win.panel, "ScoreCaption", "Score", {0, 130}, {600, 60}, 36.0F);
    complete.score = &MenuWidgets::Label(scene, *win.panel, "Score", "", {0, 70}, {600, 90}, 60.0F).gameObject();
    AddButton(scene, win, "Next", "Next", {0, -300}, [](AnimationManager& am) { am.Next(); }, "button_green");
    menus.MenuWin = win.panel;

    const Built failed = PanelWithManager(scene, canvas, "MenuGameOver", "Level failed");
    MenuWidgets::Picture(scene, *failed.panel, "LostLife", {0, 220}, {200, 200}, "heart_empty");
    AddButton(scene, failed, "Play", "Map", {0, -150}, [](AnimationManager& am) { am.Play(); });
    AddButton(scene, failed, "Restart", "Retry", {0, 0}, [](AnimationManager& am) { am.RestartLevel(); }, "button_green");
    menus.MenuFailed = failed.panel;

    const Built offer = PanelWithManager(scene, canvas, "PreFailedBanner", "Out of moves");
    AddClose(scene, offer);
    // Caption and price both come from the settings: with ExtraFailedMoves at 5 the button reads
    // "+5 moves". The text is fixed at build time.
    AddPriceButton(scene, offer, "Play", "+" + std::to_string(Settings().ExtraFailedMoves) + " moves",
                   Settings().FailedCost, {0, 0}, [](AnimationManager& am) { am.Play(); });
    AddButton(scene, offer, "Video", "Watch a video", {0, -150}, [](AnimationManager& am) { am.ShowAds(); });
    menus.PreFailedBanner = offer.panel;

    const Built preWin = PanelWithManager(scene, canvas, "PreWinBanner", "Well done!");
    auto& banner = preWin.panel->AddComponent<PreWinBanner>();
    // Goes to the banner's own Stop and not to AnimationManager, so a press ends the banner in the
    // way its component defines.
    MenuWidgets::ButtonAt(scene, *preWin.panel, "Go", "OK", {0, -150}, [b = Ref<PreWinBanner>(&banner)] {
        if (b) b->Stop();
    });
    menus.PreWinBanner = preWin.panel;

    // The pre-level banner shows the goal and ends by itself; its end starts play.
    const Built prePlay = PanelWithManager(scene, canvas, "PrePlayBanner", "Ready?");
    auto& goalBanner = prePlay.panel->AddComponent<PreTutorial>();
    goalBanner.pictures = {"target_top", "target_round", "target_pets"};
    goalBanner.image = MenuWidgets::Box(scene, *prePlay.panel, "Goal", {0, 150}, {240, 240}, engine::Color::White())
                           .GetComponent<engine::UIImage>();
    goalBanner.goal = &MenuWidgets::Label(scene, *prePlay.panel, "GoalText", "", {0, -40}, {760, 100}, 52.0F);
    // Set only for this banner; the "PreTutorial" panel further down keeps the component's
    // default. The Play button calls Stop, so the player need not wait the 1.5 out.
    goalBanner.autoCloseAfter = 1.5F;
    MenuWidgets::ButtonAt(scene, *prePlay.panel, "Play", "Play", {0, -300}, [b = Ref<PreTutorial>(&goalBanner)] {
        if (b) b->Stop();
    });
    menus.PrePlayBanner = prePlay.panel;

    const Built tutorial = PanelWithManager(scene, canvas, "MenuTutorial", "How to play");
    auto& tut = tutorial.panel->AddComponent<Tutorial>();
    tut.label = &MenuWidgets::Label(scene, *tutorial.panel, "Label", "", {0, 100}, {800, 300});
    // Tutorial gets these sentences as a list and one label to show them in, so adding a sentence
    // needs no new widget.
    tut.labels = {"Aim and release to shoot", "Match three of a colour", "Drop hanging groups",
                  "Bounce off the walls",     "Free the creatures",      "Power-ups blast around",
                  "Lamps charge a power-up",  "Boosts help a shot",      "Fire clears a circle",
                  "Leaves clear a column",    "Waves clear a row",       "The field turns",
                  "Three shots at once"};
    // Two operations on one press: PlayTutorial runs first, while the panel is still open, and
    // then the panel closes.
    AddButton(scene, tutorial, "Play", "Play", {0, -300}, [](AnimationManager& am) {
        am.PlayTutorial();
        am.CloseMenu();
    });
    menus.MenuTutorial = tutorial.panel;

    // One panel for each new thing a level brings, before play starts.
    const Built newThing = PanelWithManager(scene, canvas, "MenuNewThing", "");
    auto& lesson = newThing.panel->AddComponent<NewThingPanel>();
    lesson.title = newThing.panel->transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    // The picture, decoration and lamp start without an image, since they depend on what the level
    // introduces; NewThingPanel holds the handles to fill them.
    GameObject& lessonPicture = MenuWidgets::Picture(scene, *newThing.panel, "Picture", {0, 170}, {240, 240}, "");
    lesson.picture = lessonPicture.GetComponent<engine::UIImage>();
    // A child of the picture with the same size, so it follows wherever the picture is moved.
    lesson.decoration =
        MenuWidgets::Picture(scene, lessonPicture, "Decoration", {0, 0}, {240, 240}, "").GetComponent<engine::UIImage>();
    // The lamp stands kLampShift to the left of the middle and the arrow on the middle. The shift
    // is a constant of NewThingPanel, so builder and panel work with the same distance.
    lesson.charge = MenuWidgets::Picture(scene, *newThing.panel, "Charge", {-NewThingPanel::kLampShift, 170}, {170, 170}, "")
                        .GetComponent<engine::UIImage>();
    lesson.chargeArrow = &MenuWidgets::Picture(scene, *newThing.panel, "Arrow", {0, 170}, {80, 80}, "icon_play");
    engine::Text& sentence = MenuWidgets::Label(scene, *newThing.panel, "Sentence", "", {0, -70}, {780, 200}, 44.0F);
    sentence.wrap = true;
    lesson.label = &sentence;
    AddButton(scene, newThing, "Go", "Got it", {0, -300}, [](AnimationManager& am) { am.CloseMenu(); }, "button_green");
    menus.MenuNewThing = newThing.panel;

    // The level's counters bring their own "PreTutorial" banner; it gets the panel's behaviour.
    if (engine::Transform* hudBanner = canvas.transform().Find("PreTutorial")) {
        // The check keeps a banner that already has the behaviour from getting a second one.
        if (hudBanner->gameObject().GetComponent<PreTutorial>() == nullptr)
            hudBanner->gameObject().AddComponent<PreTutorial>();
    } else {
        // Reached when the canvas has no such banner, for example when MakeCanvas has just created
        // it. The name must match the search above, and the button ends the banner through Stop.
        const Built preTutorial = PanelWithManager(scene, canvas, "PreTutorial", "Something new");
        auto& pre = preTutorial.panel->AddComponent<PreTutorial>();
        MenuWidgets::ButtonAt(scene, *preTutorial.panel, "Go", "Show me", {0, -150}, [p = Ref<PreTutorial>(&pre)] {
            if (p) p->Stop();
        });
    }

    BuildPurchased(scene, canvas, menus);

    BuildShops(scene, canvas, menus);
    BuildSettings(scene, canvas, menus);
    BuildRateUs(scene, canvas, menus);

    // Built although hidden, so the wallet's objects exist under the same names in both scenes.
    AddWallet(scene, canvas, false);
    // The button opens nothing itself. It sets the game status to Pause, and the controller, which
    // listens to status changes, opens the panel, so pausing by any other route ends in the same
    // place.
    MenuWidgets::IconButton(scene, canvas, "PauseButton", "icon_pause", {0, 0},
                            [] {
                                // Not over another panel, and only while the level is in play.
                                if (MenuPause::CanPause()) GameEvent::SetGameStatus(GameState::Pause);
                            })
        .gameObject()
        .GetComponent<engine::UIRect>()
        ->Place({0.92F, 0.05F}, {0, 0}, {120, 120});
    AddDeveloperPanel(scene, canvas);
    // Last for the same reason as on the map: the controller must not start before its panels are
    // set.
    canvas.SetActive(true);
    return menus;
}

}  // namespace bobblimo
