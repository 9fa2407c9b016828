/*
 * Builds the power-up layer of the game scene: a canvas with the lamps and boost buttons, plus the
 * parts that hang on the play controller. Two constant tables drive the loops, so a new lamp or
 * button starts as a table row. Components are wired by Refs as they are made, and a click reaches
 * its Lamp or Boost through a Button on the same object.
 */
#include "game/powerups/BuildPowerupHud.hpp"

#include "game/content/ArtNames.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/ButtonMy.hpp"
#include "game/powerups/Lamp.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/powerups/LampColumn.hpp"
#include "game/powerups/LightContainerLamp.hpp"
#include "game/playfield/PowerupEffects.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

struct LampSpec {
    Powerups power;
    ItemColor color;
    const char* picture;
};

// In the order they take the column's slots; the column packs the ones a level shows.
constexpr std::array<LampSpec, 4> kLamps{{
    {Powerups::FIRE, LampColours::Of(Powerups::FIRE), "lamp_fire"},
    {Powerups::GROW, LampColours::Of(Powerups::GROW), "lamp_grow"},
    {Powerups::WATER, LampColours::Of(Powerups::WATER), "lamp_water"},
    {Powerups::TRIPLE, LampColours::Of(Powerups::TRIPLE), "lamp_triple"},
}};

struct BoostSpec {
    BoostType type;
    const char* name;
    const char* picture;
    // Larger y is lower on the screen, so the first row of the table is the lowest button. The
    // rows are 140 apart and the buttons 120 high, which leaves gaps of 20.
    Vec2 at;  // reference pixels from the top centre
};

constexpr std::array<BoostSpec, 3> kBoosts{{
    // A column at the right edge, below the lowest bubble the field ever shows, so aiming is free.
    {BoostType::ColorBallBoost, "BoostColor", "boost_color_ball", {465.0F, 700.0F}},
    {BoostType::AimBoost, "BoostAim", "boost_aim", {465.0F, 560.0F}},
    {BoostType::ExtraSwitchBallsBoost, "BoostExtra", "boost_extra_switch", {465.0F, 420.0F}},
}};

// The anchor is a fraction of the parent, counted from its top left: {0.5, 0} is the top centre,
// {0.5, 0.5} the middle and {1, 0} the top right corner.
GameObject& Element(const Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& obj = scene.CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place(anchor, at, size);
    return obj;
}

std::shared_ptr<const engine::AnimatorController> LampAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddTrigger("Play");
    controller->AddState("Idle", nullptr);
    controller->AddState("Play", nullptr);
    controller->AddTransition({"", "Play", {{"Play", true}}, false, 1.0F});
    return controller;
}

void BuildLamps(const Scene& scene, GameObject& canvas) {
    // One controller is built here and shared by the animators of all the lamps.
    const auto animation = LampAnimation();
    auto& column = canvas.AddComponent<LampColumn>();
    int slot = 0;
    for (const LampSpec& entry : kLamps) {
        // The slot index advances with the table, so LampColumn::kSlots needs at least as many
        // entries as kLamps.
        const std::string power(ToString(entry.power));
        // Placed in the field's world by the column once the camera has its size.
        const engine::Vec2 world = LampColumn::kSlots[slot++];
        GameObject& obj = Element(scene, canvas, "Lamp" + power, {0.5F, 0.0F}, {0.0F, 0.0F}, {130.0F, 130.0F});
        obj.AddComponent<engine::UIImage>(entry.picture);
        auto& fill = Element(scene, obj, "Fill", {0.5F, 0.5F}, {0.0F, 0.0F}, {110.0F, 110.0F})
                         .AddComponent<engine::UIImage>(art::LampFillName(entry.power));
        fill.type = engine::ImageType::Filled;
        fill.fillMethod = engine::FillMethod::Vertical;
        // The fill and the light lie over the lamp's picture; neither takes the pointer, so clicks
        // still reach the lamp's button.
        fill.raycastTarget = false;
        GameObject& light = Element(scene, obj, "Light", {0.5F, 0.5F}, {0.0F, 0.0F}, {150.0F, 150.0F});
        light.AddComponent<engine::UIImage>("pot_glow").raycastTarget = false;

        // Created without a parent, in world space rather than on the canvas, hence the slot's
        // world position instead of a rect.
        GameObject& lightning = scene.CreateObject("Lightning" + power);
        lightning.transform().SetPosition({world.x, world.y, -2.0F});
        auto& ps = lightning.AddComponent<engine::ParticleSystem>();
        ps.duration = 0.6F;
        ps.startLifetime = {0.3F, 0.4F};
        ps.startSpeed = {6.0F, 8.0F};
        ps.spread = 10.0F;
        // All 20 particles start at time 0 and live at most 0.4 seconds, so they are gone before
        // the duration of 0.6 ends.
        ps.bursts.push_back({0.0F, 20});
        ps.sprite = "lightning_particle";
        lightning.AddComponent<LightContainerLamp>();
        // Switched off once assembled; the lamp reaches it through lightningEffect.
        lightning.SetActive(false);

        auto& animator = obj.AddComponent<engine::Animator>();
        animator.SetController(animation);
        // Enabling runs inside AddComponent, so the fields set below are still at their defaults
        // at that moment.
        auto& lamp = obj.AddComponent<Lamp>();
        lamp.fillRect = &fill;
        lamp.colorLamp = entry.color;
        lamp.light = &light;
        lamp.powerup = entry.power;
        lamp.anim = &animator;
        lamp.lightningEffect = &lightning;
        // The handler holds a Ref rather than a bare pointer, so a click after the Lamp has gone
        // does nothing.
        obj.AddComponent<engine::Button>().onClick.Add([l = engine::Ref<Lamp>(&lamp)] {
            if (l) l->OnClick();
        });
        column.lamps.emplace_back(&lamp);
    }
}

void BuildBoostButtons(const Scene& scene, GameObject& canvas) {
    for (const BoostSpec& entry : kBoosts) {
        GameObject& obj = Element(scene, canvas, entry.name, {0.5F, 0.0F}, entry.at, {120.0F, 120.0F});
        obj.AddComponent<engine::UIImage>(entry.picture);
        GameObject& check = Element(scene, obj, "Check", {1.0F, 0.0F}, {-20.0F, 20.0F}, {50.0F, 50.0F});
        check.AddComponent<engine::UIImage>("check").raycastTarget = false;
        check.SetActive(false);
        auto& boost = obj.AddComponent<Boost>();
        // The type has to be set before CheckBoost below, because every Boost starts out as
        // ExtraSwitchBallsBoost and would read the wrong flag.
        boost.boostType = entry.type;
        boost.check = &check;
        // Its enabling ran inside AddComponent, before it had its check mark: a boost bought on
        // the map shows now.
        boost.CheckBoost();
        obj.AddComponent<engine::Button>().onClick.Add([b = engine::Ref<Boost>(&boost)] {
            if (b) b->OnClickBoost();
        });
    }
}

}  // namespace

void BuildPowerupHud(const Scene& scene) {
    // The search covers inactive objects too, so a canvas that is merely hidden still counts as
    // built.
    engine::Engine& engine = scene.engine();
    // Building twice (a test fixture on top of the scene builder) keeps the first set.
    if (engine.FindIncludingInactive("CanvasPowerups") != nullptr) return;
    GameObject& canvasObj = scene.CreateObject("CanvasPowerups");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.sortOrder = 1;
    BuildLamps(scene, canvasObj);
    BuildBoostButtons(scene, canvasObj);

    // The controller must have set its Instance by now. Otherwise the effects and the swap button
    // are left out, and a later call would not add them, as it returns once it finds the canvas.
    if (mainscript* controller = mainscript::Instance.get()) {
        if (controller->gameObject().GetComponent<PowerupEffects>() == nullptr)
            controller->gameObject().AddComponent<PowerupEffects>();
        // The swap button is a world object that copies the second box's position once; it is not
        // parented to the box and would not follow if the box moved.
        if (controller->boxSecond) {
            GameObject& change = scene.CreateObject("Change");
            change.transform().SetPosition(controller->boxSecond->transform().position());
            change.AddComponent<ButtonMy>();
        }
    }
}

}  // namespace bobblimo
