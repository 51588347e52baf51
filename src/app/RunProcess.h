#pragma once
// The processes of the verifier's run tree (ForkedRuns.h) and what they say to it. A paused
// run waits for branch orders on its channel and forks a branch for each; a branch takes its
// steering lines, runs to its pause and reports there, and then either stays paused as a node of
// its own or (an onward branch) goes on by the plan's first choices, forking a paused copy of
// itself at some of its pauses and handing the copy's channel over with the report.
#include <cstdint>

#include "app/PlayCommand.h"
#include "app/RunChannel.h"
#include "app/RunState.h"
#include "level/SteeringSearch.h"

namespace velvane {

/// A branch order; its steering lines (LaneTurn records) and the deaths to steer clear of
/// (RunCell records) follow it in the same message.
struct RunOrderHead {
    std::int32_t ticket = 0;
    float pauseZ = 0;
    std::int32_t depth = 0;
    std::int32_t lane = 2;   // the branch's place once the lines are added
    float lastTurn = -1;
    std::int32_t onward = 0;
    std::int32_t turns = 0;
    std::int32_t deaths = 0;
};

struct RunCell {
    std::int32_t row = 0, lane = 0;
};

enum class RunCause : std::int32_t { none, fall, hit };

struct RunReportMessage {
    std::int32_t kind = 0;  // RunStop::Kind
    float z = 0, x = 0;
    RunCause cause = RunCause::none;
    std::uint64_t key = 0;
    std::int32_t depth = 0;
    std::int32_t goesOn = 0;  // an onward branch at a pause: it goes on with
    std::int32_t nextLane = 0, nextTurn = 0;
    float nextRow = 0;
    std::int32_t last = 0;    // the branch ends after this report
};

/// What every process of the tree works with: the loaded run (each process has its own copy).
struct RunTreeParts {
    HeadlessPlay& play;
    const ButtonLog& buttons;
    const SteeringPlan& plan;
    double maxSeconds;  // simulated seconds a run may last
};

/// The tree's first process: it adopts every process of the tree whose parent ended and
/// collects them as they end; the root run, paused on `root`, is its child. Never returns.
[[noreturn]] void KeepRunTree(const RunTreeParts& parts, RunChannel root);

}  // namespace velvane
