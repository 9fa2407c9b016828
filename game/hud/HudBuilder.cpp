/*
 * Builds the level's HUD in code: the top bar with its counters, goal icon and score bar, the
 * hidden banners, and the templates for the flying star and the cub. HudBuilder::Build is the way
 * in and does its work once, taking the goal icon as the sign that the HUD exists. Small helpers
 * stack on one another, from a bare placed rect to a finished label, picture or banner. Object
 * names carry meaning here: counters choose their value by them, and other lookups find objects
 * through them. The pots and the "perfect" object have to be in the scene before Build runs,
 * because it looks for them just once.
 */
#include "game/hud/HudBuilder.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/hud/Counter.hpp"
#include "game/levels/Cub.hpp"
#include "game/playfield/GoalProgress.hpp"
#include "game/levels/LevelType.hpp"
#include "game/levels/Perfect.hpp"
#include "game/hud/Pot.hpp"
#include "game/levels/ProgressBarScript.hpp"
#include "game/hud/RoundFieldCount.hpp"
#include "game/hud/SmoothMove.hpp"
#include "game/levels/TargetIcon.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Anchors are fractions of the parent with y pointing up, so 1 is the top edge and offsets down
// from it are negative.
constexpr Vec2 kTopLeft{0.0F, 1.0F};
constexpr Vec2 kTopCentre{0.5F, 1.0F};
constexpr Vec2 kTopRight{1.0F, 1.0F};
constexpr Vec2 kCentre{0.5F, 0.5F};

// The base of the helpers below: a child of `parent` with a UIRect placed at `at` from the anchor.
// The reference it returns lets the caller add what the element shows.
GameObject& Element(Scene& scene, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& obj = scene.CreateObject(name, &parent);
    obj.AddComponent<engine::UIRect>().Place(anchor, at, size);
    return obj;
}

engine::Text& Label(GameObject& obj, const std::string& text, float size) {
    auto& label = obj.AddComponent<engine::Text>(text);
    label.fontSize = size;
    return label;
}

// The name decides what is shown, so it has to be one that Counter knows. The text starts empty
// and Counter fills it in its first Update. Text and Counter share one object because
// Counter::Start looks for the Text there. The box is 22 px taller than the font: 78 px for size
// 56.
GameObject& CounterLabel(Scene& scene, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 at,
                         float size = 48.0F) {
    GameObject& obj = Element(scene, name, parent, anchor, at, {220.0F, size + 22.0F});
    Label(obj, "", size).bold = true;
    obj.AddComponent<Counter>();
    return obj;
}

GameObject& Picture(Scene& scene, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 at, Vec2 size,
                    const char* picture) {
    GameObject& obj = Element(scene, name, parent, anchor, at, size);
    // These pictures are decoration, so they must not catch touches.
    obj.AddComponent<engine::UIImage>(std::string(picture)).raycastTarget = false;
    return obj;
}

void Caption(Scene& scene, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 at, const char* text) {
    Label(Element(scene, name, parent, anchor, at, {220.0F, 40.0F}), text, 28.0F).color = {0.85F, 0.82F, 1.0F, 1.0F};
}

GameObject& Banner(Scene& scene, const char* name, engine::Transform& parent, const char* text) {
    GameObject& obj = Element(scene, name, parent, kCentre, {0.0F, 0.0F}, {900.0F, 300.0F});
    obj.AddComponent<engine::UIImage>(std::string("panel_dark")).color = {1.0F, 1.0F, 1.0F, 0.95F};
    GameObject& caption = Element(scene, "Text", obj.transform(), kCentre, {0.0F, 0.0F}, {860.0F, 260.0F});
    Label(caption, text, 90.0F).bold = true;
    // Hidden until other code switches it on, so a search for a banner has to include inactive
    // objects.
    obj.SetActive(false);
    return obj;
}

GameObject& ScoreBar(Scene& scene, engine::Transform& parent) {
    GameObject& bar = Element(scene, "ProgressBar", parent, kTopCentre, {0.0F, -116.0F}, {HudBuilder::kBarWidth, 40.0F});
    bar.AddComponent<engine::UIImage>(std::string("bar_back"));
    GameObject& fill = scene.CreateObject("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<engine::UIRect>();
    // The fill covers the whole bar at first; the slider then drives this rect through fillRect.
    fillRect.Stretch();
    fill.AddComponent<engine::UIImage>(std::string("bar_fill"));
    auto& slider = bar.AddComponent<engine::Slider>();
    // The bar shows the score and is not a control, so the player cannot drag it.
    slider.interactable = false;
    slider.fillRect = &fillRect;
    slider.SetRange(0.0F, 1.0F);
    slider.SetValue(1.0F);
    // Both markers start at the bar's middle, one on top of the other.
    for (const char* marker : {"Star1", "Star2"})
        Element(scene, marker, bar.transform(), kCentre, {0.0F, 0.0F}, {56.0F, 56.0F})
            .AddComponent<engine::UIImage>(std::string("star_marker"));
    // The third star ends the bar, clear of the goal icon on its right.
    Element(scene, "Star3", bar.transform(), kCentre, {HudBuilder::kBarWidth / 2.0F - 28.0F, 0.0F}, {56.0F, 56.0F})
        .AddComponent<engine::UIImage>(std::string("star_marker"));
    // Added last, when the slider, the fill and the three stars are already in place.
    bar.AddComponent<ProgressBarScript>();
    return bar;
}

void RegisterTemplates(engine::Engine& engine) {
    // Registering makes no object yet: the function runs when a star is asked for. It takes the
    // scene it is handed and captures nothing, so it does not depend on the scene that Build was
    // called with.
    engine.templates().Register(GoalProgress::kTargetStarTemplate, [](Scene& s) -> GameObject& {
        GameObject& star = s.CreateObject("TargetStar");
        auto& picture = star.AddComponent<engine::SpriteRenderer>();
        picture.sprite = "target_star";
        picture.sortingOrder = 5;
        GameObject& mover = s.CreateObject("Mover", &star.transform());
        auto& move = mover.AddComponent<SmoothMove>();
        // The goal icon is looked up for each new star, so the star flies to where the icon is at
        // that moment. Without an icon, targetPos keeps its default.
        if (GameObject* icon = s.engine().Find("Target_Icon")) move.targetPos = GoalProgress::WorldPositionOf(*icon);
        return star;
    });
    engine.templates().Register("Prefabs/Cub", [](Scene& s) -> GameObject& {
        GameObject& cub = s.CreateObject("Cub");
        GameObject& body = s.CreateObject("Body", &cub.transform());
        for (const char* part : {"cub_body", "cub_face"})
            s.CreateObject(part, &body.transform()).AddComponent<engine::SpriteRenderer>().sprite = part;
        GameObject& shadow = s.CreateObject("shadow", &cub.transform());
        shadow.AddComponent<engine::SpriteRenderer>().sprite = "cub_shadow";
        // The shadow starts hidden while the parachute stays visible. Cub is given both objects
        // directly and need not search for them by name.
        shadow.SetActive(false);
        GameObject& parachute = s.CreateObject("parachute", &cub.transform());
        parachute.AddComponent<engine::SpriteRenderer>().sprite = "cub_parachute";
        auto& c = cub.AddComponent<Cub>();
        c.shadow = &shadow;
        c.parachute = &parachute;
        return cub;
    });
}

}  // namespace

void HudBuilder::Build(Scene& scene) {
    engine::Engine& engine = scene.engine();
    // The search includes inactive objects, because a hidden icon would otherwise lead to a second
    // HUD. Leaving here also skips the templates and the pots.
    if (engine.FindIncludingInactive("Target_Icon") != nullptr) return;  // already built

    // The menus share the scene's "Canvas"; whoever comes first makes it.
    GameObject* existing = engine.FindIncludingInactive("Canvas");
    GameObject& canvasObject = existing != nullptr ? *existing : scene.CreateObject("Canvas");
    // If the canvas already has its component, its scaling and sort order are left as they are;
    // the values below apply just when it is made here.
    if (canvasObject.GetComponent<engine::Canvas>() == nullptr) {
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.matchWidthOrHeight = 0.5F;
        canvas.sortOrder = 10;
    }
    engine::Transform& root = canvasObject.transform();

    // The top bar (an eighth of the screen) holds everything; the field starts below it.
    // Behind the bar, one reaching up under a notch: the game's layouts show it on tall screens.
    Picture(scene, "HudBarTall", root, kTopCentre, {0.0F, 90.0F}, {1080.0F, 330.0F}, "hud_bar").SetActive(false);
    // Both bars end at the same height: the tall one starts 90 px above the screen's top and is
    // 330 px high, so it too reaches 240 px down.
    Picture(scene, "HudBar", root, kTopCentre, {0.0F, 0.0F}, {1080.0F, 240.0F}, "hud_bar");
    // Placed by their corner on the bar's side (centre on top): the moves badge's middle is 110 px
    // in, close to the edge so the score bar between it and the goal icon keeps its full width.
    Caption(scene, "MovesCaption", root, kTopLeft, {0.0F, -18.0F}, "Moves");
    // Its left edge at 46 plus half of 128 gives the middle at x 110, which the moves label uses
    // below.
    Picture(scene, "MovesBadge", root, kTopLeft, {46.0F, -64.0F}, {128.0F, 128.0F}, "button_round_white");
    GameObject& moves = CounterLabel(scene, "Moves", root, kTopLeft, {30.0F, -84.0F}, 56.0F);
    // Centred on the badge and scaled about its middle, so it stays in place while it pulses.
    if (auto* rect = moves.GetComponent<engine::UIRect>()) {
        rect->pivot = {0.5F, 0.5F};
        // The label is 78 px high and was placed with its top at -84, so -123 keeps its height on
        // screen. Its middle moves from x 140 to 110.
        rect->anchoredPosition = {110.0F, -123.0F};
    }
    if (auto* text = moves.GetComponent<engine::Text>()) text->color = {0.13F, 0.16F, 0.42F, 1.0F};
    CounterLabel(scene, "Score", root, kTopCentre, {0.0F, -28.0F}, 50.0F);
    Caption(scene, "LevelCaption", root, kTopRight, {-100.0F, -18.0F}, "Level");
    CounterLabel(scene, "Level", root, kTopRight, {-20.0F, -13.0F}, 32.0F);
    GameObject& icon = Element(scene, "Target_Icon", root, kTopRight, {-190.0F, -84.0F}, {92.0F, 92.0F});
    icon.SetActive(false);  // the pictures are in place before it first looks at the goal
    // Both components go on while the icon is inactive, and the picture list is filled before
    // SetActive(true) wakes it.
    icon.AddComponent<engine::UIImage>();
    icon.AddComponent<TargetIcon>().targets = {"target_top", "target_round", "target_pets"};
    icon.SetActive(true);
    CounterLabel(scene, "Target", root, kTopRight, {-10.0F, -97.0F}, 44.0F);
    // The middle column stacks without overlap inside the 240 px bar: the score from 28 to 100 px,
    // the score bar from 116 to 156 and this sentence from 178 to 222.
    GameObject& sentence = Element(scene, "TargetDescription", root, kTopCentre, {0.0F, -178.0F}, {700.0F, 44.0F});
    Label(sentence, "", 32.0F);
    sentence.AddComponent<LevelType>();
    ScoreBar(scene, root);

    // The three banners share the same place in the middle of the screen, so two shown at once
    // would cover each other.
    Banner(scene, "LevelCleared", root, "Level cleared!");
    Banner(scene, "OutOfMoves", root, "Out of moves");
    Banner(scene, "PreTutorial", root, "Pop three of a colour");

    // The goal of a Round level is counted off the field itself.
    canvasObject.AddComponent<RoundFieldCount>();

    RegisterTemplates(engine);
    for (std::size_t i = 0; i < kPotScores.size(); ++i) {
        // Pots are numbered from 1 and scores from 0, so "Pot1" takes kPotScores[0]. A missing pot
        // is passed over, and one that already has its Pot keeps its own score.
        GameObject* potObject = engine.Find("Pot" + std::to_string(i + 1));
        if (potObject == nullptr || potObject->GetComponent<Pot>() != nullptr) continue;
        auto& pot = potObject->AddComponent<Pot>();
        pot.score = kPotScores[i];
        pot.splashPrefab = "Particles/Splash";
    }
    // Unlike the pots, this object is found even while hidden. An existing Perfect keeps its
    // pictures.
    if (GameObject* perfect = engine.FindIncludingInactive("perfect"); perfect != nullptr && !perfect->GetComponent<Perfect>())
        perfect->AddComponent<Perfect>().images = {"perfect", "excellent", "great"};
}

}  // namespace bobblimo
