#include "level/DecisionRows.h"

#include <gtest/gtest.h>

#include "level/TrackRows.h"

namespace velvane {
namespace {

using testutil::Rows;
using testutil::TrackOf;

struct DecisionCase {
    const char* name;
    std::map<int, std::string> rows;
    std::vector<int> decisions;
};

// Lane choices matter where what the ball meets changes; looks, pickups and decoration do not
// count, track objects that act during the run do (with their argument texts), and so does the
// row where a jump from a pad comes down.
TEST(DecisionRows, AreTheRowsWhereWhatTheBallMeetsChanges) {
    const DecisionCase cases[] = {
        {"plain ground", {}, {}},
        {"a hole: its row and the row after", {{10, "1,1,0,1,1"}}, {10, 11}},
        {"a longer hole", Rows(10, 12, "0,1,1,1,1"), {10, 13}},
        {"another look of the floor", {{10, "2,4,1,2,1"}}, {}},
        {"a gem and decoration", {{10, "1:100,1,1:190,1,1"}}, {}},
        {"a block", {{10, "1,1,1:1,1,1"}}, {10, 11}},
        {"a bar in high air", {{10, "1,1:35,1,1,1"}}, {10, 11}},
        {"laser blocks, then the same with other channels",
         {{10, "1:66:Nan:0_ta/0_ta/0_ta,1,1:66:Nan:0_ta/0_ta/0_ta,1,1"},
          {11, "1:66:Nan:0_fa/0_ta/0_ta,1,1:66:Nan:0_ta/0_ta/0_ta,1,1"}},
         {10, 11, 12}},
        {"a jump pad: its row, the row after, and where the jump lands", {{10, "1,1,39,1,1"}}, {10, 11, 14}},
        {"a falling group", Rows(10, 11, "9,9,1,1,1"), {10, 12}},
        {"rows the ball is in at the start, or at the finish", {{2, "0,1,1,1,1"}, {29, "0,1,1,1,1"}}, {3, 29}},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecisionRows(TrackOf(30, c.rows)), c.decisions);
    }
}

TEST(DecisionRows, StartLaterAndEndAtTheFinishLine) {
    TrackFacts f = TrackOf(30, {{8, "0,1,1,1,1"}, {20, "0,1,1,1,1"}});
    f.startZ = 9;
    f.finishZ = 19.6f;  // row 20 is entered at 19.5, before the finish line
    EXPECT_EQ(DecisionRows(f), (std::vector<int>{20}));
}

TEST(LaneReach, CountsRowsToTheFirstHoleOrObstacleAndJumpsOverPads) {
    const TrackFacts f =
        TrackOf(40, {{10, "39,0,9,1:1,1:66:Nan:0_ta/0_ta/0_ta"}, {11, "0,1,1,1,1"}, {12, "0,0,0,1,1"}, {16, "1,1,1,1,0"}});
    struct Case {
        int lane, reach;
    } cases[] = {
        {0, 10},  // the pad's jump flies over the holes of rows 11 and 12, up to the end of the look
        {1, 0},   // a hole
        {2, 0},   // a falling group drops away
        {3, 0},   // a block
        {4, 0},   // a laser block
    };
    for (const Case& c : cases) EXPECT_EQ(LaneReach(f, c.lane, 10, 10, {}), c.reach) << "lane " << c.lane;
    EXPECT_EQ(LaneReach(f, 4, 11, 10, {}), 5);                 // up to the hole in row 16
    EXPECT_EQ(LaneReach(f, 3, 11, 10, {{14, 3}}), 3);          // a death seen in row 14
    EXPECT_FALSE(LaneCarries(f, 3, 14, {{14, 3}}));
    EXPECT_TRUE(LaneCarries(f, 3, 14, {{14, 2}}));
    // A door gate's posts stand beside its cell.
    const TrackFacts gate = TrackOf(20, {{10, "1,1,1:67:Nan:1_t,1,1"}});
    for (int lane : {1, 2, 3}) EXPECT_FALSE(LaneCarries(gate, lane, 10, {})) << lane;
    for (int lane : {0, 4}) EXPECT_TRUE(LaneCarries(gate, lane, 10, {})) << lane;
}

}  // namespace
}  // namespace velvane
