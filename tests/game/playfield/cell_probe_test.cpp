// The grid sweep's overlap search skips the cells no bubble can reach: each answer must be what
// a search of its own around that cell finds, on a real field and after bubbles move or grow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/CellProbe.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Rows with gaps, so that there are empty cells inside the field as well as below it.
const char* const kGappedRows =
    "MODE 0\nSIZE 11/6\nLIMIT 0/20\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 0 2 0 1 2 0 1 0 3 1\n"
    "1 2 0 0 2 3 1 0 0 1 2\n"
    "0 1 2 3 0 0 3 1 2 0 0\n"
    "1 0 0 0 0 2 0 0 0 0 1\n"
    "0 0 0 0 0 0 0 0 0 0 3\n";

constexpr int kMask = FieldLayers::Mask(FieldLayers::kBall);

class CellProbeTest : public GameSceneFixture {
protected:
    /// Every cell's answer from a probe made now, against a search per cell; `between` runs
    /// after the probe is made and before the cells are asked (it may change a bubble).
    template <class Between>
    void ExpectSameAnswers(float radius, Between&& between) {
        CellProbe probe(*engine_, radius, kMask);
        between(probe);
        int found = 0;
        for (const CellProbe::Cell& cell : probe.cells()) {
            probe.Begin();
            const auto expected = engine_->physics().OverlapCircleAll(cell.position, radius, kMask);
            EXPECT_EQ(probe.Find(cell), expected) << "cell " << cell.square->row << "/" << cell.square->col;
            found += static_cast<int>(expected.size());
        }
        EXPECT_GT(found, 0) << "the field was found at all";
    }
};

TEST_F(CellProbeTest, EveryCellGetsTheAnswerOfItsOwnSearch) {
    StartLevel(kGappedRows);
    for (const float radius : {0.1F, 0.2F, 0.45F}) {
        SCOPED_TRACE(radius);
        ExpectSameAnswers(radius, [](CellProbe&) {});
    }
}

TEST_F(CellProbeTest, BubblesBetweenCellsAndOneGrownAfterTheProbeAreFound) {
    StartLevel(kGappedRows);
    // Half-way between cells, as a falling or a shaken bubble is.
    std::vector<Ball*> field = FieldBubbles();
    ASSERT_GE(field.size(), 3U);
    field[0]->transform().Translate({FieldGeometry::kCellWidth * 0.5F, -0.2F, 0.0F});
    field[1]->transform().Translate({0.0F, -FieldGeometry::kCellHeight * 0.5F, 0.0F});
    ExpectSameAnswers(0.1F, [](CellProbe&) {});

    // Grown and moved after the probe listed it, as a bubble's collider is when a cell takes it.
    Ball* grown = field[2];
    ExpectSameAnswers(0.1F, [grown](CellProbe& probe) {
        auto* box = grown->gameObject().GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        box->SetSize({2.5F, 2.5F});
        box->SetOffset({0.6F, -0.6F});
        probe.Changed(grown->gameObject());
    });
}

}  // namespace
}  // namespace bobblimo::testing
