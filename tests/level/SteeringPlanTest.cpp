#include "level/SteeringPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "level/TrackRows.h"

namespace velvane {
namespace {

using testutil::Rows;
using testutil::TrackOf;

int LaneOfFirst(const std::vector<SteerChoice>& choices) { return choices.front().lane; }

TEST(SteeringPlan, KeepsACarryingLaneFirstAndTurnsAwayFromHoles) {
    const SteeringPlan plan(TrackOf(40, Rows(10, 20, "1,1,0,1,1")));  // decisions 10 and 21
    ASSERT_EQ(plan.Decisions(), (std::vector<int>{10, 21}));
    const RunPlace middle{7, 2, -1};
    const auto choices = plan.ChoicesAt(0, middle, {});
    // The middle lane holds a hole: the nearest lanes come first, every lane and lead is there.
    EXPECT_NE(LaneOfFirst(choices), 2);
    EXPECT_EQ(std::abs(LaneOfFirst(choices) - 2), 1);
    EXPECT_EQ(choices.size(), 1 + 4 * plan.TurnLeads().size());
    const auto kept = std::find_if(choices.begin(), choices.end(), [](const SteerChoice& c) { return !c.turn; });
    ASSERT_NE(kept, choices.end());
    EXPECT_EQ(kept->lane, 2);
    // From lane 1 the lane is kept.
    const auto fromOne = plan.ChoicesAt(0, {7, 1, 5}, {});
    EXPECT_FALSE(fromOne.front().turn);
    EXPECT_EQ(fromOne.front().lane, 1);
    // Deaths seen in lanes 0 and 1 send the run to lane 3 first.
    EXPECT_EQ(LaneOfFirst(plan.ChoicesAt(0, {7, 1, 5}, {{12, 1}, {15, 0}})), 3);
}

TEST(SteeringPlan, TurnsComeAfterTheBallAndTheLastTurnWithSafeLeadsFirst) {
    // Lane 1 is a hole in the row before the decision row: the lead that gets there over it
    // comes first, those that would cross the hole last.
    const SteeringPlan plan(TrackOf(40, {{9, "1,0,1,1,1"}, {10, "0,1,0,0,0"}}));
    ASSERT_EQ(plan.Decisions().front(), 9);
    const RunPlace place{8.55f, 2, 8.6f};  // paused before decision 10 (depth 1)
    const auto choices = plan.ChoicesAt(1, place, {});
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front().lane, 1);
    EXPECT_TRUE(choices.front().turn);
    for (const SteerChoice& c : choices) EXPECT_TRUE(!c.turn || c.row > 8.6f) << c.row;
    // Over lane 1's hole only from row 9.5 on: turns from 9.25 on lead, 9 comes last.
    std::vector<float> rows;
    for (const SteerChoice& c : choices)
        if (c.lane == 1) rows.push_back(c.row);
    EXPECT_EQ(rows, (std::vector<float>{9.25f, 9.5f, 9.75f, 9.0f}));
}

TEST(SteeringPlan, PausesBeforeTheEarliestTurnAndGoesOnPastTheLastDecision) {
    const SteeringPlan plan(TrackOf(40, {{20, "0,1,1,1,1"}}));
    ASSERT_EQ(plan.Decisions(), (std::vector<int>{20, 21}));
    const float earliest = 20 - plan.TurnLeads().front();
    const float pause = plan.PauseFor(0, {2, 2, -1});
    EXPECT_LT(pause + plan.Facts().RowsPerFrame(), earliest);
    EXPECT_GT(pause, earliest - 1);
    EXPECT_EQ(plan.PauseFor(1, {2, 2, 20.25f}), plan.PauseFor(1, {2, 2, -1}));  // a turn may be ahead
    EXPECT_EQ(plan.PauseFor(1, {20.5f, 2, -1}), 20.5f);                         // not before its z
    EXPECT_EQ(plan.PauseFor(2, {2, 2, -1}), SteeringPlan::kNoPause);
    const auto end = plan.ChoicesAt(2, {21, 3, 19}, {});
    ASSERT_EQ(end.size(), 1u);
    EXPECT_FALSE(end.front().turn);
    EXPECT_EQ(end.front().lane, 3);
}

}  // namespace
}  // namespace velvane
