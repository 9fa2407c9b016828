// Pots catching falling bubbles (score, splash, at most three pops at once), freed creatures and their idling.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/Cub.hpp"
#include "game/levels/LevelRulesFixture.hpp"
#include "game/hud/Pot.hpp"
#include "game/levels/cub_in_bubble.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bobblimo::testing {
namespace {

// One full row of 11 bubbles in three repeating colours.
const char* const kLevelText = "MODE 0\nSIZE 11/1\nLIMIT 0/20\n1 2 3 1 2 3 1 2 3 1 2\n";

class Pots : public LevelRulesFixture {
protected:
    // A bare object with a Ball is enough for Catch; it is not part of the field. The engine owns
    // the object, so the reference lasts only until the engine destroys it.
    engine::GameObject& FallingBall() {
        engine::GameObject& obj = engine_->CreateObject("ball");
        obj.AddComponent<Ball>();
        return obj;
    }
    // The name must belong to a scene object that carries a Pot, because both lookups are
    // dereferenced at once.
    [[nodiscard]] Pot& PotNamed(const char* name) const { return *engine_->Find(name)->GetComponent<Pot>(); }
};

TEST_F(Pots, ACaughtBubbleGoesAndScoresThePotsPointsTimesTheMultiplier) {
    StartSettled(kLevelText);
    Pot& pot = PotNamed("Pot2");
    mainscript::score = 0;
    mainscript::doubleScore = 2;
    // A Ref turns empty when its object is destroyed, which a plain pointer could not show.
    // Destruction takes effect in the Step after the catch, so the ball is checked only then.
    engine::Ref<engine::GameObject> ball = &FallingBall();
    pot.Catch(*ball);
    EXPECT_EQ(mainscript::Score(), pot.score * 2);
    engine_->Step();
    EXPECT_FALSE(ball);
    EXPECT_NE(engine_->Find("Splash"), nullptr);
    RunSeconds(2.1F);
    EXPECT_EQ(engine_->Find("Splash"), nullptr) << "the splash goes after two seconds";
}

TEST_F(Pots, AFallingFieldBubbleLandsInThePotBelowIt) {
    StartSettled(kLevelText);
    Pot& pot = PotNamed("Pot2");
    Ball* b = FieldBubbles().front();
    engine::Ref<engine::GameObject> ball = &b->gameObject();
    // Keeps the bubble's own depth and moves it straight above the pot, so that the fall needs no
    // sideways travel.
    b->transform().SetPosition({pot.transform().position().x, 0.0F, b->transform().position().z});
    b->StartFall();
    // This must follow StartFall, which sets the push that is being cancelled; done earlier, it
    // would be overwritten and the bubble could miss the pot.
    b->rb->SetVelocity({0.0F, 0.0F});  // straight down, without the fall's random push
    const int before = mainscript::Score();
    // Allows up to four seconds of 60 frames each for the fall and stops as soon as the bubble is
    // gone.
    ASSERT_TRUE(engine_->RunUntil([&ball] { return !ball; }, 60 * 4));
    EXPECT_EQ(mainscript::Score(), before + pot.score);
}

TEST_F(Pots, SomethingThatIsNoBubblePassesBy) {
    StartSettled(kLevelText);
    mainscript::score = 0;
    // This object has no Ball component, which is what sets it apart from a bubble. The Step gives
    // a wrongly requested destruction time to show.
    engine::Ref<engine::GameObject> other = &engine_->CreateObject("Leaf");
    PotNamed("Pot1").Catch(*other);
    engine_->Step();
    EXPECT_TRUE(other);
    EXPECT_EQ(mainscript::Score(), 0);
}

TEST_F(Pots, AtMostThreePopsSoundTogether) {
    StartSettled(kLevelText);
    // Sounds played while the level settled must not enter the counts below.
    Audio().ClearRecord();
    PotNamed("Pot1").Catch(FallingBall());
    PotNamed("Pot2").Catch(FallingBall());
    EXPECT_EQ(Played("pops"), 2) << "two pots within 0.2 s: two pops";
    engine_->Step();
    PotNamed("Pot3").Catch(FallingBall());
    PotNamed("Pot4").Catch(FallingBall());
    EXPECT_EQ(Played("pops"), 3) << "the fourth within 0.2 s is silent";
    // Goes just past the 0.2 s window, so the count of sounding pops is back at zero before the
    // next catch.
    RunSeconds(0.25F);
    EXPECT_EQ(Controller().potSounds, 0);
    PotNamed("Pot1").Catch(FallingBall());
    EXPECT_EQ(Played("pops"), 4) << "after 0.2 s a pop sounds again";
}

TEST_F(Pots, AFreedCreatureFloatsToItsSpotAndLands) {
    StartSettled(kLevelText);
    engine::GameObject* obj = engine_->Instantiate("Prefabs/Cub", {-1.0F, 4.0F, 0.0F});
    ASSERT_NE(obj, nullptr);
    auto* cub = obj->GetComponent<Cub>();
    // The landing spot is read only after the creature has had its first frame.
    engine_->Step();
    const engine::Vec3 spot = cub->targetPos;
    EXPECT_GE(spot.x, 0.9F);
    EXPECT_LE(spot.x, 3.08F);
    EXPECT_GE(spot.y, -3.5F);
    EXPECT_LE(spot.y, -2.7F);
    const int order = Cub::SortingOrderFor(spot);
    // The sprites hang under the first child, and each must share one sorting order, or parts of
    // one creature could be drawn among those of another.
    for (engine::Transform* part : obj->transform().GetChild(0)->children())
        EXPECT_EQ(part->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, order);
    RunSeconds(Cub::kDescentSeconds * 0.5F);
    EXPECT_FALSE(cub->landed);
    EXPECT_GT(obj->transform().position().y, spot.y);
    // Half the descent and then another 0.6 of it make 1.1 times its length, a small margin past
    // the landing.
    RunSeconds(Cub::kDescentSeconds * 0.6F);
    EXPECT_TRUE(cub->landed);
    EXPECT_EQ(cub->anim, "idle");
    EXPECT_FLOAT_EQ(obj->transform().position().x, spot.x);
    EXPECT_FLOAT_EQ(obj->transform().position().y, spot.y);
    EXPECT_TRUE(cub->shadow->activeSelf());
    EXPECT_FALSE(cub->parachute->activeSelf());
}

// The two fixed points are opposite corners of the landing area checked above, giving 46 and 59.
// At equal height, the creature further right gets the higher order.
TEST(CubOrder, LowerAndFurtherRightDrawsInFront) {
    EXPECT_EQ(Cub::SortingOrderFor({0.9F, -3.5F, 0.0F}), 46);
    EXPECT_EQ(Cub::SortingOrderFor({3.08F, -2.7F, 0.0F}), 59);
    EXPECT_LT(Cub::SortingOrderFor({1.0F, -3.0F, 0.0F}), Cub::SortingOrderFor({2.0F, -3.0F, 0.0F}));
}

TEST_F(Pots, ACreatureInItsBubbleIdlesEveryTenToNineteenSeconds) {
    StartSettled(kLevelText);
    auto& waiting = engine_->CreateObject("cub").AddComponent<cub_in_bubble>();
    RunSeconds(9.9F);
    EXPECT_EQ(waiting.idles, 0);
    // The total is now 19.9 s, beyond the longest wait of nineteen seconds, so at least one idle
    // is due whatever delay was drawn.
    RunSeconds(10.0F);
    EXPECT_GE(waiting.idles, 1);
    EXPECT_EQ(waiting.anim, "idle");
}

}  // namespace
}  // namespace bobblimo::testing
