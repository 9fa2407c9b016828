// Particle emission, motion, life, colour, auto-destroy, repeatability and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/particles/ColorGradient.hpp"
#include "engine/particles/ParticleLayer.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace engine {
namespace {

// The position is set before the component is added, so the system is at its place from the start.
// A life of exactly 1 s makes deaths predictable for tests that set no lifetime of their own. The
// returned reference belongs to an object in eng, so it must not be used once that object or the
// engine is gone.
ParticleSystem& MakeSystem(Engine& eng, Vec3 at = {}) {
    GameObject& o = eng.CreateObject("Effect");
    o.transform().SetPosition(at);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.startLifetime = {1.0F, 1.0F};
    return ps;
}

TEST(ParticleEmission, BurstsFireOnceAtTheirTime) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng);
    ps.duration = 1.0F;
    ps.startLifetime = {5.0F, 5.0F};
    ps.bursts = {{0.0F, 10}, {0.5F, 5}};
    // A step of zero still fires the burst due at time 0. The clock then reads 0.4, 0.6 and 1.2 s:
    // the burst at 0.5 falls in the third call, giving 10 + 5 = 15, and the last call passes the 1
    // s duration. Lives of 5 s mean no particle dies meanwhile, so the count is purely what was
    // emitted.
    ps.Simulate(0.0F);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Simulate(0.4F);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Simulate(0.2F);
    EXPECT_EQ(ps.particleCount(), 15);
    ps.Simulate(0.6F);
    EXPECT_EQ(ps.particleCount(), 15);
    EXPECT_FALSE(ps.isEmitting()) << "a cycle that does not loop ends after its duration";
    EXPECT_TRUE(ps.isAlive());
}

TEST(ParticleEmission, LoopingRepeatsBurstsAndRateCarriesFractions) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng);
    ps.looping = true;
    ps.duration = 1.0F;
    // Lives far longer than the 2.5 s run, and a cap well above 34, keep deaths and the limit out
    // of the expected sum.
    ps.startLifetime = {100.0F, 100.0F};
    ps.maxParticles = 1000;
    ps.bursts = {{0.0F, 3}};
    ps.rateOverTime = 10.0F;
    // Each step earns 10 × 0.025 = 0.25 of a particle, so without the carried fraction the rate
    // would add nothing.
    for (int i = 0; i < 100; ++i) ps.Simulate(0.025F);  // 2.5 s
    // Bursts at 0, 1 and 2; 25 from the rate (fractions of a particle carried between frames).
    EXPECT_EQ(ps.particleCount(), 9 + 25);
    EXPECT_TRUE(ps.isEmitting());
}

TEST(ParticleEmission, MaxParticlesCapsAndStopEnds) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng);
    ps.looping = true;
    ps.maxParticles = 7;
    ps.bursts = {{0.0F, 20}};
    ps.Simulate(0.0F);
    EXPECT_EQ(ps.particleCount(), 7);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    // A plain Stop() lets live particles finish, so it takes a step past their 1 s life to empty
    // the system. Play() then begins the cycle again, its burst cut from 20 to 7 as before, while
    // Stop(true) removes the particles without needing a step.
    ps.Simulate(1.01F);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    ps.Play();
    ps.Simulate(0.0F);
    EXPECT_EQ(ps.particleCount(), 7);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleMotion, SpeedDirectionGravityAndLife) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng, {1.0F, 2.0F, 0.0F});
    ps.startSpeed = {2.0F, 2.0F};
    ps.direction = 0.0F;  // +x
    ps.spread = 0.0F;
    ps.gravity = {0.0F, -10.0F};
    ps.startLifetime = {1.0F, 1.0F};
    ps.startSize = {0.4F, 0.4F};
    ps.sizeAtEnd = 0.0F;
    ps.colorOverLifetime = ColorGradient{{0.0F, {1, 0, 0, 1}}, {0.5F, {0, 1, 0, 1}}, {1.0F, {0, 0, 1, 0}}};
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    // Five steps of 0.1 s bring the particle to half its life: x is 1 + 2 × 0.5 = 2, the size is
    // halfway from 0.4 to 0, and the gradient stands on its green key. Free fall from y = 2 would
    // give 0.75, so the bounds on y leave room for the error of stepping.
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1F);
    const Particle& p = ps.particles().front();
    EXPECT_NEAR(p.position.x, 1.0F + 2.0F * 0.5F, 1e-4F);
    EXPECT_LT(p.position.y, 2.0F - 0.5F * 10.0F * 0.25F + 0.5F) << "falls under gravity";
    EXPECT_LT(p.position.y, 1.0F);
    EXPECT_NEAR(ps.SizeOf(p), 0.2F, 1e-4F);
    const Color mid = ps.ColorOf(p);
    EXPECT_NEAR(mid.g, 1.0F, 1e-4F);
    EXPECT_NEAR(mid.r, 0.0F, 1e-4F);
    // This brings the age to 1.0 s, the whole life; a particle is removed on reaching its
    // lifetime, not only after passing it.
    ps.Simulate(0.5F);
    EXPECT_EQ(ps.particleCount(), 0) << "gone when its life is over";
}

TEST(ParticleMotion, SpreadStaysInsideTheCone) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng);
    ps.direction = 90.0F;
    ps.spread = 60.0F;
    ps.startSpeed = {1.0F, 3.0F};
    ps.maxParticles = 200;
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
        // The spread is the full width of the cone, so 60 degrees around 90 allows 60 to 120.
        // Velocities are read before any step, so neither gravity nor drag can have bent them.
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * math::kRadToDeg;
        EXPECT_GE(angle, 60.0F - 1e-3F);
        EXPECT_LE(angle, 120.0F + 1e-3F);
        EXPECT_GE(p.velocity.Length(), 1.0F - 1e-4F);
        EXPECT_LE(p.velocity.Length(), 3.0F + 1e-4F);
    }
}

TEST(ColorGradientTest, TwoAndThreeKeysAndEdges) {
    const ColorGradient two = ColorGradient::FadeOut({1, 0.5F, 0, 1});
    EXPECT_FLOAT_EQ(two.Evaluate(0.5F).a, 0.5F);
    EXPECT_FLOAT_EQ(two.Evaluate(-1.0F).a, 1.0F);
    EXPECT_FLOAT_EQ(two.Evaluate(2.0F).a, 0.0F);
    // Sorted by time the keys are red at 0, green at 0.25 and blue at 1. So 0.125 is midway from
    // red to green, and 0.625 is midway from green to blue, each giving 0.5.
    const ColorGradient three{{1.0F, {0, 0, 1, 1}}, {0.0F, {1, 0, 0, 1}}, {0.25F, {0, 1, 0, 1}}};  // unsorted
    EXPECT_FLOAT_EQ(three.Evaluate(0.125F).r, 0.5F);
    EXPECT_FLOAT_EQ(three.Evaluate(0.625F).b, 0.5F);
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3F), Color::White());
}

TEST(ParticleLifetime, AutoDestroyRemovesTheObjectWhenDone) {
    Engine eng;
    ParticleSystem& ps = MakeSystem(eng);
    ps.autoDestroy = true;
    ps.duration = 0.1F;
    ps.startLifetime = {0.3F, 0.3F};
    ps.bursts = {{0.0F, 4}};
    // The Ref can still be asked once the object is destroyed, when ps may no longer be touched.
    // At 60 frames a second, 10 frames are about 0.17 s, within the 0.3 s life; 40 frames are
    // about 0.67 s, past both emission and life.
    const Ref<GameObject> obj(ps.gameObject());
    eng.RunFrames(10);
    EXPECT_TRUE(obj.alive());
    eng.RunFrames(30);
    EXPECT_FALSE(obj.alive());
}

// Random speeds and a start radius make the positions depend on the seed. They are copied out
// because the engine, and the particles with it, ends with this function.
std::vector<Vec2> RunEffect(std::uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine eng(std::move(config));
    ParticleSystem& ps = MakeSystem(eng);
    ps.startSpeed = {0.0F, 5.0F};
    ps.shapeRadius = 1.0F;
    ps.bursts = {{0.0F, 20}};
    ps.startLifetime = {5.0F, 5.0F};
    eng.RunFrames(5);
    std::vector<Vec2> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleRandomness, SameSeedSameParticlesAndTheGameSequenceIsUntouched) {
    EXPECT_EQ(RunEffect(7), RunEffect(7));
    EXPECT_NE(RunEffect(7), RunEffect(8));

    Engine plain;
    Engine withEffect;
    ParticleSystem& ps = MakeSystem(withEffect);
    ps.bursts = {{0.0F, 50}};
    withEffect.RunFrames(3);
    // Both engines start from the same default seed, so equal next values show that emitting 50
    // particles drew nothing from the game's own random sequence.
    EXPECT_EQ(plain.random().NextU64(), withEffect.random().NextU64());
}

// Particles are moved when read: read after every step or only now and then (with drag and gravity
// changed on the way, frames of different lengths, particles dying and being born between reads),
// they are the same to the last bit.
TEST(ParticleMotion, ReadingRarelyGivesTheSameParticlesAsReadingEveryStep) {
    struct Run {
        Engine eng;
        ParticleSystem* ps = nullptr;
        Run() {
            ps = &MakeSystem(eng, {1.0F, 2.0F, 0.0F});
            ps->looping = true;
            ps->duration = 0.7F;
            ps->rateOverTime = 40.0F;
            ps->bursts = {{0.0F, 6}};
            // Lives of at most 0.6 s are far shorter than the gaps between the rare reads, so
            // whole generations are born and die unread.
            ps->startLifetime = {0.1F, 0.6F};
            ps->startSpeed = {0.5F, 4.0F};
            ps->rotationSpeed = {-90.0F, 200.0F};
            ps->gravity = {0.3F, -9.0F};
            ps->drag = 0.4F;
            ps->maxParticles = 500;
        }
    };
    Run every;
    Run rarely;
    for (int frame = 0; frame < 240; ++frame) {
        const float dt = (frame % 5 == 0) ? 0.05F : 1.0F / 60.0F;
        // The change falls between the rare reads at frames 30 and 150. Motion still owed from
        // before it must be worked out with the old drag and gravity, or the two runs part here.
        if (frame == 90) {
            for (Run* r : {&every, &rarely}) {
                r->ps->drag = 0.0F;
                r->ps->gravity = {-1.0F, 2.5F};
            }
        }
        every.eng.Step(dt);
        rarely.eng.Step(dt);
        (void)every.ps->particles();
        if (frame != 30 && frame != 150 && frame != 239) continue;
        const auto& a = every.ps->particles();
        const auto& b = rarely.ps->particles();
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << "frame " << frame << " particle " << i;
            EXPECT_EQ(a[i].velocity, b[i].velocity) << "frame " << frame << " particle " << i;
            EXPECT_EQ(a[i].rotation, b[i].rotation) << "frame " << frame << " particle " << i;
            EXPECT_EQ(a[i].age, b[i].age) << "frame " << frame << " particle " << i;
        }
    }
}

class ParticleDrawing : public testing::RenderFixture {};

TEST_F(ParticleDrawing, DrawnAfterSpritesInSortingOrderWithTheirPicture) {
    AddSolid("back", {255, 255, 255, 255});
    AddSolid("dot", {255, 255, 255, 255});
    AddSprite("Back", "back");
    ParticleSystem& high = MakeSystem(eng, {1.0F, 0.0F, 0.0F});
    high.sprite = "dot";
    high.sortingOrder = 5;
    high.startSpeed = {0.0F, 0.0F};
    high.startSize = {0.5F, 0.5F};
    high.Emit(1);
    ParticleSystem& low = MakeSystem(eng, {-1.0F, 0.0F, 0.0F});
    low.sortingOrder = 1;  // no picture: a plain square
    low.startSpeed = {0.0F, 0.0F};
    low.Emit(1);
    // The particle already exists when this is set, yet it is expected to be drawn red: the start
    // colour is not fixed at birth.
    low.startColor = {1, 0, 0, 1};

    eng.Step();
    const auto& calls = backend->calls();
    // The system with order 5 was made first, so drawing in creation order would swap the last two
    // calls. The screen's middle is at 50 px, which puts x = 1 at 50 + 20 = 70, and a size of 0.5
    // units becomes 10 px.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].sprite, "back");
    EXPECT_EQ(calls[1].kind, OffscreenBackend::Call::Kind::Rect);
    EXPECT_FLOAT_EQ(calls[1].center.x, 30.0F);  // 20 px per unit, x −1 on a 100 px screen
    EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(calls[2].sprite, "dot");
    EXPECT_FLOAT_EQ(calls[2].center.x, 70.0F);
    EXPECT_FLOAT_EQ(calls[2].size.x, 10.0F);

    high.gameObject().SetActive(false);
    // The count is 2, not 5, because the recorded calls are those of the latest frame: the sprite
    // and the plain square.
    eng.Step();
    EXPECT_EQ(backend->calls().size(), 2U) << "a disabled system is not drawn";
}

}  // namespace
}  // namespace engine
