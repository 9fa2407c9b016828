/*
 * Exercises the goal counter alone, without a level or a scene. A TargetManager is built for one
 * goal type, given a total, and then counted up or down, with completion asked after each change.
 * Completion follows the current count and is not remembered once reached.
 */
#include "game/levels/CubTarget.hpp"
#include "game/levels/TargetManager.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace bobblimo {
namespace {

TEST(TargetManager, TopAndRescuePetsStartAtZeroOfZeroAndCountToTheirTotal) {
    for (const TargetType type : {TargetType::Top, TargetType::RescuePets}) {
        TargetManager goal(type);
        // Both goal types are backed by the same CubTarget class, so one set of checks serves
        // them.
        ASSERT_NE(dynamic_cast<CubTarget*>(goal.target.get()), nullptr);
        EXPECT_EQ(goal.GetTarget(), type);
        EXPECT_EQ(goal.GetTargetCount(), 0);
        EXPECT_EQ(goal.GetTotalTargetCount(), 0);
        // Against a total of 6 the count goes 5, 8, 6, 5: reaching the total is enough, and
        // dropping below it makes the goal incomplete again.
        goal.SetTotalTargetCount(6);
        goal.AddTargetCount(5);
        EXPECT_FALSE(goal.CheckTargetComplete());
        goal.AddTargetCount(3);
        EXPECT_TRUE(goal.CheckTargetComplete()) << "the count may pass the total";
        EXPECT_EQ(goal.GetTargetCount(), 8);
        goal.subtracTargetCount(2);
        EXPECT_TRUE(goal.CheckTargetComplete());
        goal.subtracTargetCount(1);
        EXPECT_FALSE(goal.CheckTargetComplete());
    }
}

TEST(TargetManager, RoundHasARecordLikeTheOtherGoalsAndLogsNothing) {
    engine::Log log;
    log.SetEchoToStderr(false);
    // Capturing starts before the goal is built, so that a line logged during construction would
    // be noticed too.
    log.StartCapture();
    TargetManager goal(TargetType::Round);
    ASSERT_NE(goal.target, nullptr);
    goal.SetTotalTargetCount(4);
    goal.AddTargetCount(3);
    EXPECT_EQ(goal.GetTargetCount(), 3);
    EXPECT_EQ(goal.GetTotalTargetCount(), 4);
    EXPECT_FALSE(goal.CheckTargetComplete());
    goal.AddTargetCount(1);
    EXPECT_TRUE(goal.CheckTargetComplete());
    EXPECT_TRUE(log.Captured().empty());
}

}  // namespace
}  // namespace bobblimo
