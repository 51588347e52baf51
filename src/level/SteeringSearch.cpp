#include "level/SteeringSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "platform/MathUtil.h"

namespace velvane {
namespace {

using Clock = std::chrono::steady_clock;

// Branching a process that was itself branched from a branch ... gets slower with every
// generation (the system keeps the ancestry of its memory), so a run more than this many
// generations deep is made again from an ancestor at most half as deep before it is branched.
constexpr int kDeepestGeneration = 16;
// Deaths handed to a branch for choosing its lanes: those nearest ahead of it.
constexpr std::size_t kDeathsHandedOn = 4096;

/// A state of the search: a run paused before decision `depth` (past the last one: going on
/// to the end), kept as a paused run or, without one, made again from an ancestor when needed.
struct TreeNode {
    int parent = -1;
    int depth = 0;
    RunPlace place;
    float pauseZ = 0;              // the pause that made it
    std::optional<LaneTurn> turn;  // the steering line added since its parent
    BranchingRuns::Node run = -1;  // its paused run; -1: none (released, or never kept)
    int generation = 0;            // of its run
    std::vector<SteerChoice> tried;
    std::size_t choices = 0;       // how many it has
    // Where the ball dies when no line is added from here on (known once a branch died before
    // its own turn): every later turn dies there too.
    float unturnedDeath = std::numeric_limits<float>::infinity();
};

/// A branch under way.
struct Task {
    int node = 0;        // onward: the state whose choice it runs (the last one it reported);
                         // a rerun: the state it makes again
    SteerChoice going;   // onward: that choice
    bool rerun = false;
    int generation = 0;  // of the branch's process
};

class Search {
public:
    Search(const SteeringPlan& plan, BranchingRuns& runs, const SearchLimits& limits, const SearchProgress& progress)
        : plan(plan), runs(runs), limits(limits), progress(progress), start(Clock::now()) {}

    SearchResult Run() {
        TreeNode root;
        root.place = {plan.Facts().startZ, kMiddleLane, -1};
        root.pauseZ = root.place.z;
        root.run = runs.Root();
        AddNode(std::move(root));
        while (!done) {
            Dispatch();
            if (tasks.empty()) {
                result.proven = !incomplete;  // every choice of every state was tried
                break;
            }
            const double left = limits.maxSeconds - Elapsed();
            if (left <= 0) break;
            if (auto report = runs.Next(std::min(left, 0.5))) Handle(*report);
        }
        for (const auto& entry : tasks) runs.Stop(entry.first);
        result.seconds = Elapsed();
        return result;
    }

private:
    static constexpr int kMiddleLane = 2;

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
    TreeNode& At(int id) { return nodes[std::size_t(id)]; }

    int AddNode(TreeNode n) {
        n.choices = plan.ChoicesAt(n.depth, n.place, deaths).size();
        const int id = int(nodes.size());
        nodes.push_back(std::move(n));
        if (At(id).run >= 0) kept.insert({At(id).depth, id});
        Queue(id);
        return id;
    }

    void Queue(int id) {
        if (At(id).tried.size() < At(id).choices) frontier.insert({-At(id).depth, -id});
    }

    /// The state's best choice not tried yet, by what is known now; none when all are done.
    std::optional<SteerChoice> NextChoice(TreeNode& n) {
        for (const SteerChoice& c : plan.ChoicesAt(n.depth, n.place, deaths)) {
            if (std::find(n.tried.begin(), n.tried.end(), c) != n.tried.end()) continue;
            n.tried.push_back(c);
            // Without a turn before the known death, the branch would die there unchanged.
            if (c.turn ? c.row > n.unturnedDeath : std::isfinite(n.unturnedDeath)) continue;
            return c;
        }
        return std::nullopt;
    }

    void Dispatch() {
        while (int(tasks.size()) < std::max(1, runs.Parallel()) && !frontier.empty()) {
            const int id = -frontier.begin()->second;
            TreeNode& n = At(id);
            if (n.run < 0 || n.generation > kDeepestGeneration) {
                Remake(id);
                continue;
            }
            if (id == remade) remade = -1;
            const std::optional<SteerChoice> choice = NextChoice(n);
            if (n.tried.size() >= n.choices) frontier.erase(frontier.begin());
            if (choice) Branch(id, *choice);
            if (n.tried.size() >= n.choices && id != 0) ReleaseRun(id);  // a branch under way has its copy
        }
    }

    void Branch(int id, const SteerChoice& choice) {
        const TreeNode& n = At(id);
        BranchingRuns::Order order;
        order.from = n.run;
        if (choice.turn) order.turns.push_back({choice.row, choice.lane});
        order.place = SteeringPlan::After(n.place, choice);
        order.depth = n.depth + 1;
        order.pauseZ = plan.PauseFor(order.depth, order.place);
        order.onward = true;
        order.deaths = DeathsAhead(order.place.z);
        Start(order, Task{id, choice, false, n.generation + 1});
    }

    void Start(const BranchingRuns::Order& order, const Task& task) {
        const int ticket = nextTicket++;
        tasks[ticket] = task;
        ++result.runs;
        runs.Branch(order, ticket);
    }

    DeathCells DeathsAhead(float z) const {
        DeathCells ahead;
        for (auto it = deaths.lower_bound({RoundToInt(z) - 1, 0}); it != deaths.end() && ahead.size() < kDeathsHandedOn; ++it)
            ahead.insert(*it);
        return ahead;
    }

    /// Makes a state's run (again) from its nearest kept ancestor shallow enough to branch.
    void Remake(int id) {
        frontier.erase({-At(id).depth, -id});
        ReleaseRun(id);
        BranchingRuns::Order order;
        int from = id;
        while (At(from).run < 0 || At(from).generation > kDeepestGeneration / 2) {
            if (At(from).turn) order.turns.push_back(*At(from).turn);
            from = At(from).parent;
        }
        std::reverse(order.turns.begin(), order.turns.end());
        order.from = At(from).run;
        order.place = At(id).place;
        order.depth = At(id).depth;
        order.pauseZ = At(id).pauseZ;
        order.onward = false;
        Start(order, Task{id, {}, true, At(from).generation + 1});
    }

    void Handle(const BranchingRuns::Report& report) {
        auto it = tasks.find(report.ticket);
        if (it == tasks.end()) return;
        Reached(report.stop);
        Task& task = it->second;
        if (task.rerun) Remade(task, report);
        else if (report.stop.kind == RunStop::Kind::paused) Paused(report.ticket, task, report);
        else Ended(task, report);
        if (report.last) tasks.erase(report.ticket);
        KeepWithinLimit();
    }

    void Remade(const Task& task, const BranchingRuns::Report& report) {
        if (report.stop.kind != RunStop::Kind::paused || report.node < 0) {
            // It cannot be made again: its choices are given up, and nothing is proven.
            At(task.node).choices = At(task.node).tried.size();
            incomplete = true;
            return;
        }
        TreeNode& n = At(task.node);
        n.run = report.node;
        n.generation = task.generation;
        kept.insert({n.depth, task.node});
        remade = task.node;  // kept until it is branched, whatever the limit
        Queue(task.node);
    }

    void Paused(int ticket, Task& task, const BranchingRuns::Report& report) {
        if (!seen.insert(StateKey(report.depth, report.stop.key)).second || !report.next) {
            // The same state was reached before: one of them is enough.
            if (report.node >= 0) runs.Release(report.node);
            runs.Stop(ticket);
            tasks.erase(ticket);
            return;
        }
        TreeNode n;
        n.parent = task.node;
        n.depth = report.depth;
        n.place = SteeringPlan::After(At(task.node).place, task.going);
        n.place.z = report.stop.z;
        n.pauseZ = report.stop.z;
        if (task.going.turn) n.turn = LaneTurn{task.going.row, task.going.lane};
        n.run = report.node;
        n.generation = task.generation + 1;
        n.tried.push_back(*report.next);  // the branch goes on with it
        task.node = AddNode(std::move(n));
        task.going = *report.next;
    }

    void Ended(const Task& task, const BranchingRuns::Report& report) {
        const RunStop& stop = report.stop;
        if (stop.kind == RunStop::Kind::won) {
            LaneSteering steering = PathOf(task.node);
            if (task.going.turn) steering.push_back({task.going.row, task.going.lane});
            if (runs.WinsFromTheStart(steering)) {
                result.beatable = true;
                result.steering = std::move(steering);
                done = true;
            }
            return;
        }
        NoteFurthest(stop);
        if (stop.kind != RunStop::Kind::dead) return;
        deaths.insert({RoundToInt(stop.z), RoundToInt(stop.x + float(kMiddleLane))});
        TreeNode& n = At(task.node);
        if (!task.going.turn || stop.z < task.going.row) n.unturnedDeath = std::min(n.unturnedDeath, stop.z);
    }

    static std::uint64_t StateKey(int depth, std::uint64_t key) {
        std::uint64_t h = key ^ (std::uint64_t(depth) * 0x9E3779B97F4A7C15ull);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    }

    LaneSteering PathOf(int id) const {
        LaneSteering path;
        for (int n = id; n >= 0; n = nodes[std::size_t(n)].parent)
            if (nodes[std::size_t(n)].turn) path.push_back(*nodes[std::size_t(n)].turn);
        std::reverse(path.begin(), path.end());
        return path;
    }

    /// Tells the progress when a branch got further than any before it.
    void Reached(const RunStop& stop) {
        const int row = RoundToInt(stop.z);
        if (!progress || stop.kind == RunStop::Kind::stalled || row <= furthestRow) return;
        furthestRow = row;
        progress(row);
    }

    /// The furthest death (at one z, the leftmost column, whatever order the branches end in).
    void NoteFurthest(const RunStop& stop) {
        const int column = RoundToInt(stop.x + float(kMiddleLane));
        if (haveFurthest && (stop.z < result.z || (stop.z == result.z && column >= result.column))) return;
        haveFurthest = true;
        result.z = stop.z;
        result.row = RoundToInt(stop.z);
        result.column = column;
        result.reason = stop.kind == RunStop::Kind::dead ? stop.cause : "timeout";
    }

    void ReleaseRun(int id) {
        TreeNode& n = At(id);
        if (n.run < 0) return;
        runs.Release(n.run);
        kept.erase({n.depth, id});
        n.run = -1;
    }

    /// Past the limit the shallowest kept runs go first: the search comes back to them last.
    /// The root stays, as every state can be made again from it.
    void KeepWithinLimit() {
        for (auto it = kept.begin(); int(kept.size()) > std::max(1, limits.maxPaused) && it != kept.end();) {
            const int id = (it++)->second;
            if (id != 0 && id != remade) ReleaseRun(id);
        }
    }

    const SteeringPlan& plan;
    BranchingRuns& runs;
    const SearchLimits limits;
    const SearchProgress& progress;
    const Clock::time_point start;

    std::vector<TreeNode> nodes;
    std::set<std::pair<int, int>> frontier;  // (-depth, -id): the deepest, then the newest first
    std::set<std::pair<int, int>> kept;      // (depth, id) of states that hold a paused run
    std::map<int, Task> tasks;               // by ticket
    std::unordered_set<std::uint64_t> seen;
    DeathCells deaths;
    int nextTicket = 0;
    int remade = -1;  // a state just made again, not yet branched
    bool done = false;
    bool incomplete = false;  // choices were given up
    bool haveFurthest = false;
    int furthestRow = std::numeric_limits<int>::min();
    SearchResult result;
};

}  // namespace

SearchResult SearchSteering(const SteeringPlan& plan, BranchingRuns& runs, const SearchLimits& limits,
                            const SearchProgress& progress) {
    return Search(plan, runs, limits, progress).Run();
}

}  // namespace velvane
