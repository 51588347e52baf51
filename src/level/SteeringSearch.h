#pragma once
// The level verifier's search: a steering that wins a level, found by running the real game.
//
// The game is deterministic, so a run can be paused at a row and branched: each branch goes on
// with steering lines of its own. A branch runs on by itself, taking the first choice of the
// plan (SteeringPlan.h) at each decision row (the rows where lane choices matter) and reporting
// its state there; the search goes back to the deepest state with choices left whenever a branch
// dies, so the likeliest steering is followed first and every choice is tried in the end. Two
// states alike at one decision row (the runs judge that: lane, motion, maps ahead, buttons
// pressed, random numbers to come) are one: only the first goes on. When nothing is left the
// level is proven unbeatable for lane-centre steering; the furthest any run got says where and
// why.
//
// The runs themselves are behind BranchingRuns, which the program's top layer implements with
// the play scene (in processes of their own, spread over the cores); the editor and the level
// library reach the search through it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/SteeringPlan.h"

namespace velvane {

/// One steering line the search writes: from `row` on, the finger steers to the centre of track
/// column `lane` (world x = lane - 2). Before the first line it steers to the middle lane.
struct LaneTurn {
    float row = 0;
    int lane = 2;
    friend bool operator==(const LaneTurn&, const LaneTurn&) = default;
};
using LaneSteering = std::vector<LaneTurn>;

/// Where a branch of a run stopped or paused.
struct RunStop {
    enum class Kind {
        paused,   // the ball reached the pause z alive
        won,      // the ball crossed the finish line
        dead,     // the ball fell or was hit
        stalled,  // the simulated time ran out, or the branch could not be run
    };
    Kind kind = Kind::stalled;
    float z = 0, x = 0;     // the ball there
    std::string cause;      // dead: "fall" or "hit"
    std::uint64_t key = 0;  // paused: the run's state; equal keys at one decision row are one state
};

/// Runs of one level that can be paused and branched.
class BranchingRuns {
public:
    using Node = int;  // a paused run

    /// A branch: a copy of `from` with `turns` added to its steering (rows after its z) runs
    /// until the ball's z reaches `pauseZ`, the pause for decision `depth`. With `onward` it
    /// then goes on by itself, taking the plan's first choice (by `deaths`) at each decision
    /// row, reporting each pause (and keeping a paused copy at some of them) until the ball dies
    /// or the run is won; without, it stays paused there as a node of its own.
    struct Order {
        Node from = 0;
        std::vector<LaneTurn> turns;
        RunPlace place;  // the branch's place once the turns are added (its z is from's)
        int depth = 0;
        float pauseZ = 0;
        bool onward = false;
        DeathCells deaths;
    };
    struct Report {
        int ticket = 0;
        RunStop stop;
        int depth = 0;                     // paused: the decision it paused for
        Node node = -1;                    // paused: a paused run kept in this state, if any
        std::optional<SteerChoice> next;   // onward, paused: the choice it goes on with
        bool last = true;                  // nothing more comes for this ticket
    };

    virtual ~BranchingRuns() = default;
    /// The run as loaded, paused before its first frame of steering.
    virtual Node Root() = 0;
    /// Starts a branch; its reports come from Next() with `ticket`. `from` stays as it is.
    virtual void Branch(const Order& order, int ticket) = 0;
    /// The next report of a branch, waiting at most `seconds`; none in that time.
    virtual std::optional<Report> Next(double seconds) = 0;
    /// The branch of `ticket` is not wanted any more: it ends, and nothing more comes for it.
    virtual void Stop(int ticket) = 0;
    /// A paused run no longer needed.
    virtual void Release(Node node) = 0;
    /// How many branches run at once.
    virtual int Parallel() const = 0;
    /// Whether `steering` wins a run started afresh (as `velvane play --steer` starts it).
    virtual bool WinsFromTheStart(const LaneSteering& steering) = 0;
};

struct SearchLimits {
    double maxSeconds = 60;  // wall-clock time before the search gives up
    int maxPaused = 96;      // paused runs kept at once; others are rerun from one kept when needed
};

struct SearchResult {
    bool beatable = false;
    LaneSteering steering;   // beatable: it wins
    bool proven = false;     // not beatable: every choice at every state reached was tried
    int runs = 0;            // branches run
    double seconds = 0;      // wall-clock time of the search
    // Not beatable: the furthest any run got.
    int row = 0;             // the ball's row there
    int column = 0;          // its track column
    std::string reason;      // "fall", "hit" or "timeout"
    float z = 0;
};

/// Told the row of the furthest ball any branch has reported, each time it moves on.
using SearchProgress = std::function<void(int row)>;

/// Searches `runs` for a winning steering by `plan` (the plan the runs take their own choices
/// by) within `limits`.
SearchResult SearchSteering(const SteeringPlan& plan, BranchingRuns& runs, const SearchLimits& limits,
                            const SearchProgress& progress = {});

}  // namespace velvane
