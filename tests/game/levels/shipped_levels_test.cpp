/*
 * Checks the game's own level texts against its own item settings, both read from the assets
 * directory. SetUp loads the settings and clears the shared LevelData record, then each test loads
 * levels through the loader and inspects that record. One test walks the numbered pack and gathers
 * which goals and item kinds it uses; the other looks closely at the first level.
 */
#include "game/ShippedSettings.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/common/LevelEditorBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bobblimo {
namespace {

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEchoToStderr(false);
        log.StartCapture();
        LevelData::Reset();
        // A fatal failure here keeps the test body from running, so no level is loaded against
        // missing settings.
        ASSERT_TRUE(testing::LoadShippedSettings(resources, settings));
    }
    void TearDown() override { LevelData::Reset(); }

    engine::Log log;
    engine::Resources resources{BOBBLIMO_ASSETS_DIR};
    engine::Random random{1};
    LevelEditorBase settings;
};

// The pack brings kinds in one at a time, so only the whole pack has them all.
TEST_F(ShippedLevels, EveryLevelLoadsAndThePackUsesEveryGoalAndEveryKind) {
    std::set<TargetType> goals;
    std::set<int> codes;
    // Counting stops at the first missing number, so a gap in the numbering hides the levels after
    // it.
    int levels = 0;
    while (resources.HasText("Levels/" + std::to_string(levels + 1))) ++levels;
    ASSERT_GE(levels, 12);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Lines missing from a text keep the previous load's values, so without this a level
        // lacking, say, STARS would pass on its predecessor's numbers.
        LevelData::Reset();
        const auto r = LevelData::LoadDataFromLocal(level, LevelData::SourceOf(resources), settings.items, random);
        ASSERT_TRUE(r.ok) << r.Describe();
        EXPECT_EQ(LevelData::maxCols, 11);
        EXPECT_EQ(LevelData::maxRows, r.gridRows) << "SIZE names the rows the text lists";
        EXPECT_GT(LevelData::LimitAmount(), 0.0F);
        EXPECT_LT(LevelData::star1, LevelData::star2);
        EXPECT_LT(LevelData::star2, LevelData::star3);
        goals.insert(LevelData::GetTarget());
        for (const int code : LevelData::map) codes.insert(code);
        if (LevelData::IsTargetTop()) {
            // Top levels count empty cells in the first row, which is the first 11 cells of the
            // map. With a total of 6, five gaps are still allowed while six would complete the
            // goal at the start.
            int empty = 0;
            for (int c = 0; c < FieldGeometry::kColumns; ++c) empty += LevelData::map[static_cast<std::size_t>(c)] == 0 ? 1 : 0;
            EXPECT_LT(empty, LevelData::GetTotalTargetCount()) << "the goal is not met before the first shot";
        }
        if (LevelData::IsTargetCubs()) {
            EXPECT_GT(LevelData::GetTotalTargetCount(), 0);
        }
        for (const auto& [key, color] : LevelData::colorsDict)
            EXPECT_NE(settings.GetItemKindByColor(color), nullptr) << ToString(color);
        // Every lamp a level switches on has bubbles of its colour to charge it.
        for (const std::string& warning : LampColours::Warnings()) ADD_FAILURE() << warning;
    }
    EXPECT_EQ(goals, (std::set{TargetType::Top, TargetType::Round, TargetType::RescuePets}));
    // A cell code is an index into the settings' item list, so a new item there fails this check
    // until some level uses it.
    for (int code = 0; code < static_cast<int>(settings.items.size()); ++code)
        EXPECT_TRUE(codes.count(code)) << "kind " << code << " (" << settings.items[static_cast<std::size_t>(code)].sprite
                                       << ") is used by no level";
}

TEST_F(ShippedLevels, LevelOneIsSmallAndTwoColoured) {
    ASSERT_TRUE(LevelData::LoadDataFromLocal(1, LevelData::SourceOf(resources), settings.items, random).ok);
    EXPECT_TRUE(LevelData::IsTargetTop());
    EXPECT_LE(LevelData::maxRows, 4);
    EXPECT_EQ(LevelData::colorsDict.size(), 2U);
    int empty = 0;
    for (int c = 0; c < FieldGeometry::kColumns; ++c) empty += LevelData::map[static_cast<std::size_t>(c)] == 0 ? 1 : 0;
    // Level 1 has a Top total of 6, so three cells already empty leave at most three more to
    // clear.
    EXPECT_GE(empty, 3) << "only a few top bubbles to bring down";
}

}  // namespace
}  // namespace bobblimo
