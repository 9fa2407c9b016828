/*
 * Builds the particle effects and registers them as templates. Each factory creates an object in
 * the given scene, sets it up and returns it, and Register ties the factories to their template
 * names. One-shot bursts begin with Emitter and then adjust its result, while the two looping
 * effects configure a particle system directly. The Add methods put just the particles on an
 * object the caller owns, and the leaf, water and fire factories go through them too.
 */
#include "game/presentation/EffectTemplates.hpp"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/particles/ColorGradient.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Templates.hpp"

namespace bobblimo {

namespace {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;

// Effects sit over the settled bubbles and the launcher.
constexpr int kEffectOrder = 30;

// Common start of the one-shot effects: the whole burst leaves at time 0, and the cap equals the
// burst so that none of it is cut off. Callers change the returned system afterwards, so whatever
// they set wins over the values here. Pass false for autoDestroy when something else decides how
// long the object lives.
ParticleSystem& Emitter(GameObject& o, const char* sprite, int burst, bool autoDestroy) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = sprite;
    ps.bursts = {{0.0F, burst}};
    ps.maxParticles = burst;
    ps.duration = 0.1F;
    ps.autoDestroy = autoDestroy;
    ps.sortingOrder = kEffectOrder;
    return ps;
}

GameObject& BubbleExplosion(Scene& scene) {
    GameObject& o = scene.CreateObject("BubbleExplosion");
    ParticleSystem& ps = Emitter(o, "particle_soft", 14, true);
    ps.startLifetime = {0.3F, 0.55F};
    ps.startSpeed = {1.8F, 3.6F};
    ps.startSize = {0.14F, 0.26F};
    ps.sizeAtEnd = 0.2F;
    ps.gravity = {0.0F, -5.0F};
    ps.drag = 1.5F;
    ps.shapeRadius = 0.15F;
    // Opacity only drops from 1 to 0.9 in the first half of a particle's life and falls to 0 in
    // the second, so the burst stays readable before it vanishes.
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 1, 1, 1}}, {0.5F, {0.8F, 0.93F, 1, 0.9F}}, {1.0F, {0.7F, 0.85F, 1, 0}}};
    return o;
}

GameObject& FireworkBlue(Scene& scene) {
    GameObject& o = scene.CreateObject("FireworkBlue");
    ParticleSystem& ps = Emitter(o, "particle_spark", 48, true);
    ps.startLifetime = {0.9F, 1.5F};
    ps.startSpeed = {2.5F, 4.5F};
    ps.startSize = {0.12F, 0.2F};
    ps.sizeAtEnd = 0.3F;
    ps.gravity = {0.0F, -2.2F};
    ps.drag = 1.2F;
    // Replaces the order Emitter has just set (30), so fireworks draw over the other effects. It
    // has to come after the Emitter call.
    ps.sortingOrder = 40;
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 1, 1, 1}}, {0.35F, {0.35F, 0.7F, 1, 1}}, {1.0F, {0.15F, 0.3F, 1, 0}}};
    return o;
}

GameObject& Splash(Scene& scene) {
    GameObject& o = scene.CreateObject("Splash");
    ParticleSystem& ps = Emitter(o, "particle_drop", 16, true);
    ps.direction = 90.0F;
    ps.spread = 70.0F;
    ps.startLifetime = {0.45F, 0.8F};
    ps.startSpeed = {2.5F, 4.5F};
    ps.startSize = {0.1F, 0.18F};
    // Strong enough that drops rise and fall again within their life: even one going straight up
    // at 4.5 stops rising after 4.5 / 12 = 0.375 s, and the shortest life is 0.45 s.
    ps.gravity = {0.0F, -12.0F};
    ps.colorOverLifetime = ColorGradient{{0.0F, {0.75F, 0.92F, 1, 1}}, {1.0F, {0.4F, 0.7F, 1, 0}}};
    return o;
}

// Stays until the blast that made it destroys it.
GameObject& FireBlast(Scene& scene) {
    GameObject& o = scene.CreateObject("FireEffect");
    ParticleSystem& ps = Emitter(o, "particle_soft", 26, false);
    ps.startLifetime = {0.35F, 0.7F};
    ps.startSpeed = {0.8F, 3.0F};
    ps.startSize = {0.3F, 0.55F};
    ps.sizeAtEnd = 0.15F;
    // Gravity points up here, so the glow rises like hot air. The combo flame does the same.
    ps.gravity = {0.0F, 1.5F};
    ps.shapeRadius = 0.2F;
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 0.95F, 0.6F, 1}}, {0.4F, {1, 0.55F, 0.1F, 0.9F}}, {1.0F, {0.8F, 0.1F, 0.05F, 0}}};
    return o;
}

// The growing leaf: a picture that grows in 0.25 s, says so through its animator, and sheds leaves.
GameObject& Leaves(Scene& scene) {
    GameObject& o = scene.CreateObject("LeafEffect");
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.sprite = "leaf_sprout";
    picture.sortingOrder = kEffectOrder;
    auto grow = std::make_shared<engine::AnimationClip>("Grow");
    // Only the scale is keyed. Position and rotation stay unset, so the leaf keeps the place and
    // turn it was given.
    grow->keys = {{0.0F, std::nullopt, engine::Vec3{0.2F, 0.2F, 1.0F}, std::nullopt},
                  {0.25F, std::nullopt, engine::Vec3{1.0F, 1.0F, 1.0F}, std::nullopt}};
    // The event time equals the time of the last key, so listeners hear it when the leaf reaches
    // full size. Change both together, or the event comes early or late.
    grow->events = {{0.25F, EffectTemplates::kLeafFinishedEvent}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Grow", grow);
    o.AddComponent<engine::Animator>().SetController(controller);
    // These particles do not destroy their object when they end, which matters because the object
    // also carries the leaf picture.
    EffectTemplates::AddLeafParticles(o);
    return o;
}

// A still ripple picture with a spray on top. Unlike the leaf it has no animator and raises no
// event, so nothing here signals its end.
GameObject& Water(Scene& scene) {
    GameObject& o = scene.CreateObject("WaterEffect");
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.sprite = "water_ripple";
    picture.sortingOrder = kEffectOrder;
    EffectTemplates::AddWaterParticles(o);
    return o;
}

// Trails the colour bubble it is attached to; goes with that bubble.
GameObject& Rainbow(Scene& scene) {
    GameObject& o = scene.CreateObject("Rainbow");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = "particle_star";
    ps.looping = true;
    ps.rateOverTime = 24.0F;
    // Room to spare: 24 particles a second living at most 0.7 s gives about 17 at once. Raising
    // the rate or the lifetime past this cap would thin the trail.
    ps.maxParticles = 40;
    ps.shapeRadius = 0.3F;
    ps.startLifetime = {0.4F, 0.7F};
    ps.startSpeed = {0.1F, 0.5F};
    ps.startSize = {0.12F, 0.2F};
    ps.sizeAtEnd = 0.0F;
    ps.rotationSpeed = {-90.0F, 90.0F};
    ps.sortingOrder = kEffectOrder;
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 0.35F, 0.35F, 1}}, {0.5F, {0.4F, 1, 0.45F, 1}}, {1.0F, {0.6F, 0.45F, 1, 0}}};
    return o;
}

GameObject& Fire(Scene& scene) {
    GameObject& o = scene.CreateObject("Fire");
    EffectTemplates::AddComboFire(o);
    return o;
}

}  // namespace

ParticleSystem& EffectTemplates::AddLeafParticles(GameObject& object) {
    ParticleSystem& ps = Emitter(object, "particle_leaf", 8, false);
    ps.startLifetime = {0.5F, 0.9F};
    ps.startSpeed = {0.6F, 1.6F};
    ps.startSize = {0.16F, 0.26F};
    // Any starting angle and a spin in either direction keep the eight leaves from turning in
    // step.
    ps.startRotation = {0.0F, 360.0F};
    ps.rotationSpeed = {-180.0F, 180.0F};
    ps.gravity = {0.0F, -2.0F};
    ps.colorOverLifetime = ColorGradient{{0.0F, {0.55F, 0.9F, 0.35F, 1}}, {1.0F, {0.3F, 0.7F, 0.2F, 0}}};
    return ps;
}

ParticleSystem& EffectTemplates::AddWaterParticles(GameObject& object) {
    ParticleSystem& ps = Emitter(object, "particle_drop", 10, false);
    ps.direction = 90.0F;
    // A wider and slower fan than Splash. The fastest drop still turns downward after 3 / 9 = 0.33
    // s, before the shortest life of 0.4 s ends.
    ps.spread = 120.0F;
    ps.startLifetime = {0.4F, 0.7F};
    ps.startSpeed = {1.5F, 3.0F};
    ps.startSize = {0.1F, 0.16F};
    ps.gravity = {0.0F, -9.0F};
    ps.colorOverLifetime = ColorGradient{{0.0F, {0.6F, 0.85F, 1, 1}}, {1.0F, {0.3F, 0.55F, 1, 0}}};
    return ps;
}

// Adds a new particle system on each call and sets no end, so the flame burns until its object or
// the component goes.
ParticleSystem& EffectTemplates::AddComboFire(GameObject& object) {
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.sprite = "particle_soft";
    ps.looping = true;
    ps.rateOverTime = 36.0F;
    // At 36 a second and at most 0.8 s of life about 29 particles are alive, so the cap does not
    // choke the flame.
    ps.maxParticles = 60;
    ps.shapeRadius = 0.25F;
    ps.direction = 90.0F;
    ps.spread = 30.0F;
    ps.startLifetime = {0.4F, 0.8F};
    ps.startSpeed = {0.8F, 1.8F};
    ps.startSize = {0.3F, 0.45F};
    ps.sizeAtEnd = 0.1F;
    ps.gravity = {0.0F, 1.2F};
    ps.sortingOrder = kEffectOrder;
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 0.9F, 0.4F, 0.9F}}, {0.45F, {1, 0.5F, 0.1F, 0.8F}}, {1.0F, {0.7F, 0.1F, 0.05F, 0}}};
    return ps;
}

// The factories are handed over uncalled: no effect object is created here. A new effect needs its
// name in the header, its factory above and a line here.
void EffectTemplates::Register(engine::Engine& engine) {
    engine::Templates& t = engine.templates();
    t.Register(kBubbleExplosion, BubbleExplosion);
    t.Register(kFireworkBlue, FireworkBlue);
    t.Register(kSplash, Splash);
    t.Register(kFireBlast, FireBlast);
    t.Register(kLeaves, Leaves);
    t.Register(kWater, Water);
    t.Register(kRainbow, Rainbow);
    t.Register(kFire, Fire);
}

void RegisterEffectTemplates(engine::Engine& engine) { EffectTemplates::Register(engine); }

}  // namespace bobblimo
