// Every turn ends, power-ups included: a lamp's power-up reaches its own cell on a Round field
// (which sits six rows below the level's rows) and below the level's rows, and a spent power-up
// bubble goes instead of holding the end-of-shot sweep.
#include <gtest/gtest.h>

#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/powerups/PowerupFixture.hpp"

namespace bobblimo::testing {
namespace {

class SpentPowerup : public PowerupFixture {
protected:
    /// Gives the launcher bubble a lamp's power, as a full lamp does.
    void LoadLauncher(Powerups p) {
        Ball* b = Controller().lauchingBall.get();
        ASSERT_NE(b, nullptr);
        PowerUp::SetLauncherPower(Controller(), p);
        ASSERT_EQ(b->powerUp, p);
    }
    /// Fires the launcher bubble at a world point and waits for the turn to end.
    void ShootAndEndTurn(engine::Vec2 at) {
        Shoot(at);
        ASSERT_TRUE(WaitForPlaying(1500)) << "the turn never ended; marked to go: "
                                          << engine_->FindObjectsOfType<WaitForDestroyComponent>(true).size();
    }
    [[nodiscard]] int StandingPowerups() const {
        int n = 0;
        for (const Ball* b : FieldBubbles())
            if (b->itemKind().itemType == ItemTypes::Extra && !b->falling && !b->destroyStarted) ++n;
        return n;
    }
    /// Where to shoot: at the metal above the empty row, or at the lowest plain bubble of a wheel.
    [[nodiscard]] engine::Vec2 Aim(int mode) const {
        if (mode == 0) return At(1, 5)->transform().position().xy();
        return LowestPlain().transform().position().xy();
    }
    [[nodiscard]] Ball& LowestPlain() const {
        Ball* low = nullptr;
        for (Ball* b : FieldBubbles())
            if (b->gameObject().layer() == 9 && b->itemKind().itemType == ItemTypes::Simple && !b->falling &&
                (low == nullptr || b->transform().position().y < low->transform().position().y))
                low = b;
        return *low;
    }
};

struct LampCase {
    const char* name;
    Powerups power;
    int mode;  // 0 a Top field of two rows, 1 a Round field around its wheel
};

class SpentPowerupShot : public SpentPowerup, public ::testing::WithParamInterface<LampCase> {};

TEST_P(SpentPowerupShot, ALampShotBlastsItsOwnCellAndTheNextShotBesideItEndsItsTurn) {
    const LampCase& c = GetParam();
    std::vector<std::vector<int>> rows;
    if (c.mode == 1) {
        // A wheel big enough that one blast does not clear it (which would win the level).
        rows = {{0, 0, 0, 1, 1, 3, 3, 0, 0, 0, 0}, {0, 0, 6, 1, 3, 3, 5, 6, 0, 0, 0},
                {0, 0, 5, 6, 1, 3, 5, 5, 6, 0, 0}, {0, 5, 6, 1, 3, kWheel, 3, 5, 6, 0, 0},
                {0, 0, 5, 6, 1, 3, 5, 5, 6, 0, 0}, {0, 0, 6, 1, 3, 3, 5, 6, 0, 0, 0},
                {0, 0, 0, 1, 1, 3, 3, 0, 0, 0, 0}};
    } else {
        // The shot settles in row 2, below the level's rows, under a row of metal that no blast
        // removes: whatever the blast leaves there still hangs.
        rows = Field(2);
        rows[1].assign(FieldGeometry::kColumns, kMetal);
    }
    PlayLevel(LevelText(c.mode, rows));
    Guide();
    LoadLauncher(c.power);
    ShootAndEndTurn(Aim(c.mode));
    EXPECT_EQ(StandingPowerups(), 0) << "the power-up bubble goes with its own blast";

    // A plain shot at the same place settles beside whatever is left there.
    ASSERT_TRUE(engine_->RunUntil([this] { return Controller().lauchingBall && Controller().lauchingBall->newBall; }, 300));
    ShootAndEndTurn(Aim(c.mode));
    EXPECT_TRUE(FieldConsistent(*engine_));
}

INSTANTIATE_TEST_SUITE_P(Lamps, SpentPowerupShot,
                         ::testing::Values(LampCase{"fire_on_a_round_field", Powerups::FIRE, 1},
                                           LampCase{"triple_on_a_round_field", Powerups::TRIPLE, 1},
                                           LampCase{"fire_below_the_level_rows", Powerups::FIRE, 0},
                                           LampCase{"triple_below_the_level_rows", Powerups::TRIPLE, 0}),
                         [](const ::testing::TestParamInfo<LampCase>& p) { return std::string(p.param.name); });

TEST_F(SpentPowerup, ASpentPowerupBesideAShotGoesAndTheTurnEnds) {
    auto rows = Field(3);
    rows[2][5] = kFire;
    PlayLevel(LevelText(0, rows));
    Guide();
    const engine::Ref<Ball> spent = At(2, 5);
    ASSERT_TRUE(spent);
    spent->executed = true;  // its power has run, yet the bubble is still there
    Ball* shot = Controller().lauchingBall.get();
    shot->gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::VIOLET);  // matches nothing

    ShootAndEndTurn(spent->transform().position().xy());
    EXPECT_TRUE(!spent || spent->destroyStarted) << "a spent power-up bubble must go";
    EXPECT_EQ(engine_->FindObjectsOfType<WaitForDestroyComponent>(true).size(), 0U);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

}  // namespace
}  // namespace bobblimo::testing
