#pragma once
// The choices of a steering search, worked out from the level and the deaths seen so far alone,
// so that every process of the search works them out alike. At each decision row
// (DecisionRows.h) a run keeps its lane or turns to another lane's centre a little before the
// row: the ball's sideways smoothing needs a fraction of a row per lane, so a turn is tried at a
// few leads. Lanes come in the order of how far they carry the ball from the decision row, those
// that can be reached safely before it first, the nearest first among equals, the kept lane
// first of all; a lane's safe leads come earliest first, then the others latest first. The first
// choice is the one a run takes on its own.
#include <limits>
#include <vector>

#include "level/DecisionRows.h"
#include "level/TrackFacts.h"

namespace velvane {

struct SteerChoice {
    int lane = 2;
    bool turn = false;  // false: the lane is kept and no steering line is added
    float row = 0;      // a turn: the row from which the finger steers to the lane's centre
    friend bool operator==(const SteerChoice&, const SteerChoice&) = default;
};

/// Where a paused run stands.
struct RunPlace {
    float z = 0;          // the ball's z
    int lane = 2;         // the lane the finger steers to
    float lastTurn = -1;  // the row of its last steering line (-1: none yet)
};

class SteeringPlan {
public:
    static constexpr float kNoPause = std::numeric_limits<float>::infinity();

    explicit SteeringPlan(const TrackFacts& facts);

    const TrackFacts& Facts() const { return facts; }
    /// The decision rows, in order; decision `depth` is the depth-th of them.
    const std::vector<int>& Decisions() const { return decisions; }
    int Count() const { return int(decisions.size()); }

    /// The choices at decision `depth` for a run paused at `place` (past the last decision: keep
    /// the lane to the end). Turns lie after the ball's z and after the run's last turn, so that
    /// the steering lines keep their order and a run resumed with them is the run a fresh start
    /// with the whole steering makes.
    std::vector<SteerChoice> ChoicesAt(int depth, const RunPlace& place, const DeathCells& deaths) const;
    /// The place of a run that took `choice` (its z is the z it was paused at).
    static RunPlace After(const RunPlace& place, const SteerChoice& choice);
    /// The ball's z at which a run at `place` pauses for decision `depth`: before the earliest
    /// turn of that row, and not before its z; a turn of its own may still be ahead of it then.
    /// Every run pauses for one decision row in the same frame. kNoPause past the last decision:
    /// the run goes on to its end.
    float PauseFor(int depth, const RunPlace& place) const;
    /// The leads (rows before a decision row) at which turns are tried, earliest first.
    const std::vector<float>& TurnLeads() const { return leads; }

private:
    TrackFacts facts;
    std::vector<int> decisions;
    std::vector<float> leads;
    float crossing = 0;  // rows from a turn to the next lane
};

}  // namespace velvane
