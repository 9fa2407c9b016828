// The game's effect templates: every name makes a live effect; bursts go by themselves.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/resources/Templates.hpp"
#include "game/presentation/EffectTemplates.hpp"

namespace bobblimo {
namespace {

// Creates each effect by its template name in a bare engine and follows it from first particles to
// its end. Effects marked as going by themselves must have destroyed their object after the wait,
// while the others must still be alive for their owner to remove. A separate test follows the
// leaf, whose animation reports the end of its growth through an event.
struct EffectCase {
    const char* name;
    bool goesByItself;
};

class Effects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effects, EmitsAndGoesWhenItShould) {
    const EffectCase& c = GetParam();
    engine::Engine eng;
    eng.log().SetEchoToStderr(false);
    RegisterEffectTemplates(eng);
    // Templates exist in an engine only after they have been registered there, so a missing name
    // is caught here before it is instantiated.
    ASSERT_TRUE(eng.templates().Has(c.name));
    engine::GameObject* obj = eng.Instantiate(c.name, {1.0F, 2.0F, 0.0F});
    ASSERT_NE(obj, nullptr);
    auto* ps = obj->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    eng.RunFrames(3);
    EXPECT_GT(ps->particleCount(), 0);
    // The handle is taken while the object lives, because the raw pointer may not be used once an
    // effect has destroyed itself.
    const engine::Ref<engine::GameObject> handle(obj);
    eng.RunFrames(5 * 60);
    EXPECT_EQ(handle.alive(), !c.goesByItself);
}

INSTANTIATE_TEST_SUITE_P(All, Effects,
                         ::testing::Values(EffectCase{EffectTemplates::kBubbleExplosion, true},
                                           EffectCase{EffectTemplates::kFireworkBlue, true},
                                           EffectCase{EffectTemplates::kSplash, true},
                                           EffectCase{EffectTemplates::kFireBlast, false},
                                           EffectCase{EffectTemplates::kLeaves, false},
                                           EffectCase{EffectTemplates::kWater, false},
                                           EffectCase{EffectTemplates::kRainbow, false},
                                           EffectCase{EffectTemplates::kFire, false}));

TEST(LeafEffect, ReportsTheEndOfItsGrowthOnce) {
    engine::Engine eng;
    RegisterEffectTemplates(eng);
    engine::GameObject* leaf = eng.Instantiate(EffectTemplates::kLeaves, {0.0F, 0.0F, 0.0F});
    ASSERT_NE(leaf, nullptr);
    auto* anim = leaf->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    int finished = 0;
    // The listener is added before a frame runs, so the event cannot be missed.
    anim->AddEventListener(EffectTemplates::kLeafFinishedEvent, [&] { ++finished; });
    eng.RunFrames(10);
    EXPECT_EQ(finished, 0);
    eng.RunFrames(60);
    // Seventy frames have run in all; a count of exactly one also rules out an animation that
    // repeats its event.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(leaf->transform().localScale().x, 1.0F);
}

}  // namespace
}  // namespace bobblimo
