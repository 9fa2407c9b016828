/*
 * Builds the objects the power-up effects show and hands the builders to the template registry.
 * Register passes plain functions, so nothing enters the scene until a template is used, while
 * RegisterFireDecoration passes a closure made for one picture name.
 */
#include "game/playfield/PowerupTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Templates.hpp"
#include "game/playfield/BeginLeafAnimation.hpp"
#include "game/playfield/fire.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;

GameObject& Leaf(Scene& scene) {
    GameObject& obj = scene.CreateObject("LeafEffect");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "leaf_grow";
    sprite.sortingOrder = 20;
    obj.AddComponent<BeginLeafAnimation>();
    return obj;
}

GameObject& Water(Scene& scene) {
    GameObject& obj = scene.CreateObject("WaterEffect");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "water_wave";
    sprite.sortingOrder = 20;
    return obj;
}

// One burst of 20 particles at time 0. They live at most 0.4 s, so all are gone before the 0.6 s
// duration ends. It does not play on waking, so whoever shows it must start it.
GameObject& Lightning(Scene& scene) {
    GameObject& obj = scene.CreateObject("Lightning");
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.6F;
    ps.playOnAwake = false;
    ps.startLifetime = {0.3F, 0.4F};
    ps.startSpeed = {6.0F, 8.0F};
    ps.spread = 10.0F;
    ps.bursts.push_back({0.0F, 20});
    ps.sprite = "lightning_particle";
    return obj;
}

}  // namespace

void PowerupTemplates::Register(engine::Templates& templates) {
    templates.Register(kLeafEffect, Leaf);
    templates.Register(kWaterEffect, Water);
    templates.Register(kLightning, Lightning);
}

}  // namespace bobblimo

namespace bobblimo {

void PowerupTemplates::RegisterFireDecoration(engine::Templates& templates, const std::string& prefab) {
    // A kind without a decoration has no key to register under.
    if (prefab.empty()) return;
    // The name is captured by copy, because the builder is kept after the caller's string may have
    // gone.
    templates.Register(prefab, [prefab](Scene& scene) -> GameObject& {
        GameObject& obj = scene.CreateObject(prefab);
        obj.AddComponent<engine::SpriteRenderer>().sprite = prefab;
        GameObject& flame = scene.CreateObject("Flame", &obj.transform());
        // The flame is a child, so it follows the bubble's picture from 0.35 below its centre.
        flame.transform().SetLocalPosition({0.0F, -0.35F, 0.0F});
        auto& picture = flame.AddComponent<engine::SpriteRenderer>();
        picture.sprite = "fire_glow";
        picture.sortingOrder = 25;
        flame.AddComponent<fire>();
        return obj;
    });
}

}  // namespace bobblimo
