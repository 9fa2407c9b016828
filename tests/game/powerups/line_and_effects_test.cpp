// The light bubble's line, the flame decoration that trails a flying bubble, the lamp's
// lightning, and boosts bought where there is no play controller.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/powerups/LightContainerLamp.hpp"
#include "game/powerups/PowerupFixture.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/playfield/fire.hpp"

namespace bobblimo::testing {
namespace {

// Checks the effects around power-ups: a row cleared by the light line, a flame lagging behind its
// bubble, lightning that turns to the launcher and switches itself off, and a boost bought with no
// play controller. Field tests call StartField first and then pick bubbles by row and column. The
// effect tests build loose objects by hand and step the engine until the component has acted.
// DestroyLine reports its end through a callback, which RunUntilDone waits for.
class LineAndEffects : public PowerupFixture {};

TEST_F(LineAndEffects, GetLineStartsWithTheBubbleThenTheRowFromTheLeft) {
    StartField(Field(3));
    Ball* middle = At(1, 5);
    const std::vector<Ball*> line = PowerupEffects::Of(*engine_)->GetLine(middle);
    // Eleven and not twelve: the start bubble moves to the front and is skipped at its own place.
    // Index 5 therefore holds column 4 and index 6 holds column 6.
    ASSERT_EQ(line.size(), 11U);
    EXPECT_EQ(line[0], middle);
    EXPECT_EQ(line[1], At(1, 0));
    EXPECT_EQ(line[10], At(1, 10));
    // A null bubble yields an empty line, so callers need no check of their own.
    EXPECT_TRUE(PowerupEffects::Of(*engine_)->GetLine(nullptr).empty());
}

TEST_F(LineAndEffects, TheLightLineDestroysItsRowAsAGroupAndCountsACombo) {
    StartField(Field(3));
    Controller().SetComboCount(0);
    // Combo and score are zeroed first because exact figures are expected below: one combo and a
    // total of 770.
    mainscript::score = 0;
    bool done = false;
    PowerupEffects::Of(*engine_)->DestroyLine(At(1, 5), false, [&done] { done = true; });
    // Read before any frame has run: the combo is counted in the call itself, once for the whole
    // row and not per bubble.
    EXPECT_EQ(Controller().ComboCount(), 1);
    ASSERT_TRUE(RunUntilDone(done));
    engine_->Step();
    for (int c = 0; c < FieldGeometry::kColumns; ++c) {
        EXPECT_FALSE(Standing(1, c)) << c;
        EXPECT_TRUE(Standing(0, c)) << c;
    }
    // Eleven bubbles of score 10 with steps 2 to 12.
    EXPECT_EQ(mainscript::score, 10 * (2 + 12) * 11 / 2);
}

TEST_F(LineAndEffects, TheFlameTrailsBehindTheFlyingBubble) {
    StartField(Field(2));
    engine::GameObject& bubble = engine_->CreateObject("ballFlying");
    bubble.transform().SetPosition({0.0F, 0.0F, 0.0F});
    bubble.AddComponent<Ball>();
    auto& body = bubble.AddComponent<engine::Rigidbody2D>();
    // Without gravity the velocity set below is the bubble's sole motion, so the flame's direction
    // depends on nothing else.
    body.SetGravityScale(0.0F);
    engine::GameObject& decoration = engine_->CreateObject("fire_glow", &bubble.transform());
    engine::GameObject& flame = engine_->CreateObject("flame", &decoration.transform());
    flame.transform().SetLocalPosition({0.0F, -0.4F, 0.0F});
    flame.AddComponent<fire>();
    // A step at rest comes first, so the flame starts with its offset of 0.4 before the bubble is
    // set moving.
    engine_->Step();
    body.SetVelocity({0.0F, 50.0F});
    engine_->Step();
    const engine::Vec2 offset = (flame.transform().position() - bubble.transform().position()).xy();
    EXPECT_NEAR(offset.Length(), 0.4F, 1e-3F) << "it keeps its distance";
    EXPECT_LT(offset.y, 0.0F) << "a bubble flying up drags its flame below it";
}

TEST_F(LineAndEffects, TheLightningAimsAtTheLauncherAndGoesWhenPlayed) {
    StartField(Field(2));
    engine::GameObject& obj = engine_->CreateObject("Lightning");
    obj.transform().SetPosition({-3.0F, -5.0F, 0.0F});
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    // Emission of 0.2 s plus a particle life of 0.1 s makes about 0.3 s, or 18 frames at 60 per
    // second, well within the limit of 120 below.
    ps.duration = 0.2F;
    ps.startLifetime = {0.1F, 0.1F};
    ps.bursts.push_back({0.0F, 5});
    obj.AddComponent<LightContainerLamp>();
    engine_->Step();
    const engine::Vec3 launcher = engine_->Find("boxCatapult")->transform().position();
    EXPECT_NEAR(obj.transform().rotation(), 0.0F, 1.0F) << "the launcher is straight to the right";
    // Aiming at a point needs some distance to it; with equal x the near-zero angle above would
    // not mean "to the right".
    EXPECT_NE(launcher.x, obj.transform().position().x);
    EXPECT_TRUE(engine_->RunUntil([&obj] { return !obj.activeSelf(); }, 120));
}

TEST_F(LineAndEffects, AColourBoostBoughtWithoutAPlayControllerSpendsItsGemsOnly) {
    engine::GameObject& profile = engine_->CreateObject("Profile");
    profile.AddComponent<InitScriptName::InitScript>();
    engine::GameObject& panel = engine_->CreateObject("MenuBoostShop");
    auto& shop = panel.AddComponent<BoostShop>();
    // The middle price belongs to ColorBallBoost: 100 gems less 40 leaves the 60 expected below.
    shop.prices = {30, 40, 35};
    // Closed before the tap, so an open panel afterwards must come from OnClickBoost.
    panel.SetActive(false);
    engine::GameObject& button = engine_->CreateObject("BoostColor");
    auto& boost = button.AddComponent<Boost>();
    boost.boostType = BoostType::ColorBallBoost;
    engine_->Step();
    // Gems are set after the step in which the new components start, so the purchase begins from a
    // known 100.
    InitScriptName::InitScript::Instance->SetGems(100);

    boost.OnClickBoost();
    ASSERT_TRUE(panel.activeSelf()) << "outside the game scene the shop opens in any phase";
    shop.BuyBoost();

    EXPECT_EQ(InitScriptName::InitScript::Gems, 60);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(InitScriptName::InitScript::Instance->BoostActivated);
}

}  // namespace
}  // namespace bobblimo::testing

namespace bobblimo::testing {
namespace {

TEST_F(LineAndEffects, AFireBubbleCarriesTheTrailingFlame) {
    StartField(Field(2));
    Ball* b = At(1, 2);
    PowerUp::SetPower(*b, Powerups::FIRE);
    ASSERT_FALSE(b->prefabList.empty());
    // SetPower appends its decoration to prefabList, so the newest entry is the one to search; the
    // flame may sit on a child of it.
    EXPECT_NE(b->prefabList.back()->GetComponentInChildren<fire>(), nullptr);
}

}  // namespace
}  // namespace bobblimo::testing

namespace bobblimo::testing {
namespace {

TEST_F(LineAndEffects, TheLightningPlaysAgainEachTimeItIsShown) {
    StartField(Field(2));
    engine::GameObject& obj = engine_->CreateObject("Lightning");
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.1F;
    ps.startLifetime = {0.05F, 0.05F};
    ps.bursts.push_back({0.0F, 3});
    obj.AddComponent<LightContainerLamp>();
    // The second pass is the point: the object has switched itself off once, and showing it again
    // must restart the burst instead of finding a finished system.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        obj.SetActive(true);
        engine_->Step();
        // Still active after the first step; a particle system left in its finished state would
        // let the object go at once.
        EXPECT_TRUE(obj.activeSelf());
        EXPECT_TRUE(engine_->RunUntil([&obj] { return !obj.activeSelf(); }, 60));
    }
}

}  // namespace
}  // namespace bobblimo::testing
