#include "level/SteeringSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>

#include "level/TrackRows.h"
#include "platform/MathUtil.h"

namespace velvane {
namespace {

using testutil::Rows;
using testutil::TrackOf;

/// Runs of a track in a toy game: the ball moves a quarter row a frame and one lane a frame
/// towards the lane it is steered to; it falls in a hole and wins at the finish. A branch runs
/// to its end at once, its reports queued.
class ToyRuns : public BranchingRuns {
public:
    ToyRuns(const SteeringPlan& plan, int parallel) : plan(plan), parallel(parallel) {}

    Node Root() override {
        kept[0] = Ball{{}, plan.Facts().startZ, 2};
        return 0;
    }
    void Branch(const Order& order, int ticket) override {
        ++branches;
        auto from = kept.find(order.from);
        if (from == kept.end()) {
            ADD_FAILURE() << "branched a run that was let go";
            queue.push_back(Report{ticket, {}, 0, -1, {}, true});
            return;
        }
        Ball ball = from->second;
        ball.steering.insert(ball.steering.end(), order.turns.begin(), order.turns.end());
        RunPlace place = order.place;
        float pause = order.pauseZ;
        for (int depth = order.depth;; ++depth) {
            Report r{ticket, RunTo(ball, pause), depth, -1, {}, true};
            if (r.stop.kind == RunStop::Kind::paused) r.node = Keep(ball);
            if (r.stop.kind != RunStop::Kind::paused || !order.onward) {
                queue.push_back(r);
                return;
            }
            place.z = r.stop.z;
            const SteerChoice next = plan.ChoicesAt(depth, place, order.deaths).front();
            r.next = next;
            r.last = false;
            queue.push_back(r);
            if (next.turn) ball.steering.push_back({next.row, next.lane});
            place = SteeringPlan::After(place, next);
            pause = plan.PauseFor(depth + 1, place);
        }
    }
    std::optional<Report> Next(double) override {
        while (!queue.empty()) {
            Report r = queue.front();
            queue.pop_front();
            if (!stopped.count(r.ticket)) return r;
            if (r.node >= 0) kept.erase(r.node);
        }
        return std::nullopt;
    }
    void Stop(int ticket) override { stopped.insert(ticket); }
    void Release(Node node) override { kept.erase(node); }
    int Parallel() const override { return parallel; }
    bool WinsFromTheStart(const LaneSteering& steering) override {
        Ball ball{steering, plan.Facts().startZ, 2};
        return RunTo(ball, SteeringPlan::kNoPause).kind == RunStop::Kind::won;
    }

    int branches = 0;
    std::size_t Kept() const { return kept.size(); }

private:
    struct Ball {
        LaneSteering steering;
        float z;
        int lane;
    };

    Node Keep(const Ball& ball) {
        kept[nextNode] = ball;
        return nextNode++;
    }
    static int SteeredLane(const Ball& ball) {
        int lane = 2;
        for (const LaneTurn& t : ball.steering)
            if (t.row <= ball.z) lane = t.lane;
        return lane;
    }
    RunStop RunTo(Ball& ball, float pauseZ) const {
        const TrackFacts& f = plan.Facts();
        for (;;) {
            RunStop stop;
            stop.z = ball.z;
            stop.x = float(ball.lane - 2);
            if (ball.z >= f.finishZ) {
                stop.kind = RunStop::Kind::won;
                return stop;
            }
            const int row = RoundToInt(ball.z);
            if (!f.ground.Contains(ball.lane + 1, row) || f.ground(ball.lane + 1, row) == 0) {
                stop.kind = RunStop::Kind::dead;
                stop.cause = "fall";
                return stop;
            }
            if (ball.z >= pauseZ) {
                stop.kind = RunStop::Kind::paused;
                // The ball's lane and z, and the steering still to come.
                stop.key = std::uint64_t(ball.lane) * 1000003 + std::uint64_t(std::lround(ball.z * 4));
                for (const LaneTurn& t : ball.steering)
                    if (t.row > ball.z) stop.key = stop.key * 31 + std::uint64_t(std::lround(t.row * 4)) * 7 + std::uint64_t(t.lane);
                stop.key = stop.key * 31 + std::uint64_t(SteeredLane(ball));
                return stop;
            }
            const int steered = SteeredLane(ball);
            ball.lane += steered > ball.lane ? 1 : steered < ball.lane ? -1 : 0;
            ball.z += 0.25f;
        }
    }

    const SteeringPlan& plan;
    const int parallel;
    std::map<Node, Ball> kept;
    Node nextNode = 1;
    std::deque<Report> queue;
    std::set<int> stopped;
};

/// Lane 0 and the middle lane are holes from row 8 on (high bars in lane 0 make every row a
/// decision row, so the lanes look alike a few rows ahead); lane 1 ends in a hole at row 31
/// and the ball cannot get across the middle to lane 3, which goes on to the finish.
std::map<int, std::string> TrapRows() {
    std::map<int, std::string> rows;
    for (int r = 8; r < 48; ++r) rows[r] = std::string(r % 2 ? "0" : "0:35") + (r < 31 ? ",1" : ",0") + ",0,1,0";
    return rows;
}

TEST(SteeringSearch, FindsASteeringThatWinsFromTheStart) {
    struct Case {
        const char* name;
        std::map<int, std::string> rows;
        int parallel;
        int maxPaused;
    } cases[] = {
        {"one open lane after another", {{10, "0,0,1,0,0"}, {11, "0,0,1,1,0"}, {12, "0,0,0,1,0"}, {14, "1,0,0,0,0"}}, 1, 96},
        {"back to the start of a lane that ends", TrapRows(), 1, 96},
        {"the same on two cores", TrapRows(), 2, 96},
        {"the same with one paused run kept", TrapRows(), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SteeringPlan plan(TrackOf(50, c.rows));
        ToyRuns runs(plan, c.parallel);
        SearchLimits limits;
        limits.maxPaused = c.maxPaused;
        const SearchResult result = SearchSteering(plan, runs, limits);
        ASSERT_TRUE(result.beatable);
        EXPECT_FALSE(result.proven);
        EXPECT_EQ(result.runs, runs.branches);
        ToyRuns fresh(plan, 1);
        EXPECT_TRUE(fresh.WinsFromTheStart(result.steering));
        for (std::size_t k = 1; k < result.steering.size(); ++k) EXPECT_GT(result.steering[k].row, result.steering[k - 1].row);
        EXPECT_LE(runs.Kept(), std::size_t(c.maxPaused) + std::size_t(c.parallel) + 1);
    }
}

TEST(SteeringSearch, ProvesALevelUnbeatableAndSaysWhere) {
    const SteeringPlan plan(TrackOf(50, {{12, "0,0,0,0,0"}}));
    ToyRuns runs(plan, 2);
    const SearchResult result = SearchSteering(plan, runs, {});
    EXPECT_FALSE(result.beatable);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.row, 12);
    EXPECT_EQ(result.reason, "fall");
    EXPECT_TRUE(result.steering.empty());
}

// Runs that reach a decision row in the same state are searched once, so a proof grows with
// the level where the steerings that lead to the blocking row multiply with every row.
TEST(SteeringSearch, MergedStatesKeepAProofInStepWithTheLevel) {
    int runs[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int blocked = 20 + 20 * k;
        std::map<int, std::string> rows;
        for (int r = 8; r < blocked; ++r) rows[r] = r % 2 ? "1,1,1,1,1" : "1:35,1,1,1,1";  // a decision every row
        rows[blocked] = "0,0,0,0,0";
        const SteeringPlan plan(TrackOf(blocked + 10, rows));
        ToyRuns toy(plan, 1);
        const SearchResult result = SearchSteering(plan, toy, {});
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(result.row, blocked);
        runs[k] = result.runs;
    }
    EXPECT_LT(runs[1], 3 * runs[0]) << runs[0] << " runs, then " << runs[1];
}

// The progress is the furthest row any branch reported, told each time it moves on: for a proof
// it ends at the blocking row, for a win at the finish.
TEST(SteeringSearch, TellsTheFurthestRowAsItMovesOn) {
    struct Case {
        const char* name;
        std::map<int, std::string> rows;
        bool beatable;
        int last;
    } cases[] = {
        {"blocked", {{12, "0,0,0,0,0"}}, false, 12},
        {"beatable", TrapRows(), true, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SteeringPlan plan(TrackOf(50, c.rows));
        ToyRuns runs(plan, 2);
        std::vector<int> told;
        const SearchResult result = SearchSteering(plan, runs, {}, [&](int row) { told.push_back(row); });
        EXPECT_EQ(result.beatable, c.beatable);
        ASSERT_FALSE(told.empty());
        for (std::size_t k = 1; k < told.size(); ++k) EXPECT_GT(told[k], told[k - 1]);
        EXPECT_EQ(told.back(), c.last);
    }
}

TEST(SteeringSearch, GivesUpAtItsTimeLimit) {
    const SteeringPlan plan(TrackOf(50, {{12, "0,0,0,0,0"}}));
    ToyRuns runs(plan, 1);
    SearchLimits limits;
    limits.maxSeconds = 0;
    const SearchResult result = SearchSteering(plan, runs, limits);
    EXPECT_FALSE(result.beatable);
    EXPECT_FALSE(result.proven);
}

}  // namespace
}  // namespace velvane
