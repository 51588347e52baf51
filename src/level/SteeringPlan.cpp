#include "level/SteeringPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "level/DecisionRows.h"
#include "platform/MathUtil.h"

namespace velvane {
namespace {

// At the game's usual speed of 8 rows a second the ball crosses one lane in about a third of a
// row and settles in well under two; faster levels need proportionally longer leads.
constexpr float kLeadsAtUsualSpeed[] = {1.5f, 1.0f, 0.75f, 0.5f, 0.25f};
constexpr float kUsualSpeed = 8;
// Rows after a turn at which the ball, at the usual speed, is over the next lane's edge.
constexpr float kCrossingAtUsualSpeed = 0.3f;
// Rows beyond a stretch that still weigh in when lanes are ordered.
constexpr int kLookBeyond = 6;

}  // namespace

SteeringPlan::SteeringPlan(const TrackFacts& f) : facts(f), decisions(DecisionRows(f)) {
    const float scale = Clamp(f.speed / kUsualSpeed, 0.5f, 4.0f);
    for (float lead : kLeadsAtUsualSpeed) leads.push_back(lead * scale);
    crossing = kCrossingAtUsualSpeed * scale;
}

std::vector<SteerChoice> SteeringPlan::ChoicesAt(int depth, const RunPlace& place, const DeathCells& deaths) const {
    if (depth >= Count()) return {SteerChoice{place.lane, false, 0}};
    const int row = decisions[std::size_t(depth)];
    const int next = depth + 1 < Count() ? decisions[std::size_t(depth) + 1] : int(std::ceil(facts.finishZ + 0.5f));
    const int span = std::max(1, next - row) + kLookBeyond;
    const float after = std::max(place.z, place.lastTurn);

    struct Lane {
        int lane;
        int reach;
        std::vector<SteerChoice> choices;  // safe ones first
        bool safe;                         // reached without crossing a row it does not carry
    };
    std::vector<Lane> lanes;
    for (int lane = 0; lane < LevelMemory::columns; ++lane) {
        Lane l{lane, LaneReach(facts, lane, row, span, deaths), {}, lane == place.lane};
        if (lane == place.lane) {
            l.choices.push_back({lane, false, 0});
        } else {
            std::vector<SteerChoice> risky;
            for (float lead : leads) {
                const float from = float(row) - lead;
                if (from <= after) continue;
                // The rows it is in the new lane before the decision row must carry it.
                bool carried = true;
                for (int r = RoundToInt(from + crossing); r < row && carried; ++r) carried = LaneCarries(facts, lane, r, deaths);
                (carried ? l.choices : risky).push_back({lane, true, from});
                l.safe = l.safe || carried;
            }
            l.choices.insert(l.choices.end(), risky.rbegin(), risky.rend());
        }
        lanes.push_back(std::move(l));
    }
    std::stable_sort(lanes.begin(), lanes.end(), [&](const Lane& a, const Lane& b) {
        if (a.reach != b.reach) return a.reach > b.reach;
        if (a.safe != b.safe) return a.safe;
        return std::abs(a.lane - place.lane) < std::abs(b.lane - place.lane);
    });
    std::vector<SteerChoice> choices;
    for (const Lane& l : lanes) choices.insert(choices.end(), l.choices.begin(), l.choices.end());
    return choices;
}

RunPlace SteeringPlan::After(const RunPlace& place, const SteerChoice& choice) {
    return {place.z, choice.lane, choice.turn ? choice.row : place.lastTurn};
}

float SteeringPlan::PauseFor(int depth, const RunPlace& place) const {
    if (depth >= Count()) return kNoPause;
    // A run stops at the first frame that reaches its pause, so the pause keeps a frame's
    // advance (and a margin) before the earliest turn. It does not wait for a turn of the run
    // still to come: so every run pauses for a decision row at the same moment, and states can
    // be compared.
    const float earliest = float(decisions[std::size_t(depth)]) - leads.front();
    return std::max(earliest - facts.RowsPerFrame() - 0.05f, place.z);
}

}  // namespace velvane
