#pragma once
// The verifier's runs of a level, each paused run a process of its own. The level is loaded
// once; the loaded run is forked into a process tree of its own (RunProcess.h: a keeper that
// collects the tree's ended processes, and under it the root run). A paused run branches by
// forking itself; the copy takes its own steering lines and runs on. The game's process-wide
// state is each process's own and a fork copies it whole, so a branch goes on exactly as a
// fresh run with the same steering would; branches run side by side on all the cores the
// process may use.
//
// The runs talk to this object over one packet channel each (RunChannel.h). Letting go of a
// paused run closes its channel, at which the process ends; the destructor ends the tree.
#include <sys/types.h>

#include <map>
#include <memory>

#include "app/PlayCommand.h"
#include "app/RunChannel.h"
#include "level/SteeringSearch.h"

namespace velvane {

class ForkedRuns : public BranchingRuns {
public:
    /// Loads the level (PlayLoadError when it does not load) and starts the process tree.
    explicit ForkedRuns(const PlaySettings& settings);
    ~ForkedRuns() override;
    ForkedRuns(const ForkedRuns&) = delete;

    /// The plan the runs take their own choices by.
    const SteeringPlan& Plan() const { return *plan; }
    /// The fresh run of the last WinsFromTheStart.
    const PlayOutcome& Confirmed() const { return confirmed; }

    Node Root() override { return 0; }
    void Branch(const Order& order, int ticket) override;
    std::optional<Report> Next(double seconds) override;
    void Stop(int ticket) override { pending.erase(ticket); }
    void Release(Node node) override { paused.erase(node); }
    int Parallel() const override { return cores; }
    bool WinsFromTheStart(const LaneSteering& steering) override;

private:
    Report Collect(int ticket);

    PlaySettings settings;
    std::unique_ptr<SteeringPlan> plan;
    int cores = 1;
    pid_t keeper = -1;
    std::map<Node, RunChannel> paused;
    std::map<int, RunChannel> pending;  // the channels of branches under way, by ticket
    Node nextNode = 1;
    PlayOutcome confirmed;
};

}  // namespace velvane
