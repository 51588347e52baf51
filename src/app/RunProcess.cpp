#include "app/RunProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/SteeringText.h"
#include "platform/Log.h"

namespace velvane {
namespace {

/// An onward branch keeps a paused copy at its 1st, 2nd, 4th, ... 32nd pause and then at every
/// 32nd: densely where the search is likely to come back (just after it went astray), sparsely
/// further on, where a state is made again from the copy before it when needed.
bool KeepsCopyAt(int pause) { return pause <= 32 ? (pause & (pause - 1)) == 0 : pause % 32 == 0; }

/// The process's steering so far (every process of the tree has its own).
std::vector<SteerPoint>& Steering() {
    static std::vector<SteerPoint> steering;
    return steering;
}

/// Frames until the ball reaches `pauseZ`, the run is won or lost, or the clock runs out.
RunReportMessage RunTo(const RunTreeParts& parts, float pauseZ) {
    HeadlessPlay& play = parts.play;
    const PlayScene& s = play.scene();
    RunReportMessage r;
    for (;;) {
        const glm::vec3 p = s.ball->transform().position();
        r.z = p.z;
        r.x = p.x;
        if (s.ball->win) {
            r.kind = int(RunStop::Kind::won);
            return r;
        }
        if (play.Ended()) {
            r.kind = int(RunStop::Kind::dead);
            r.cause = s.result->cause == RunResult::Cause::hit ? RunCause::hit : RunCause::fall;
            return r;
        }
        if (p.z >= pauseZ) {
            r.kind = int(RunStop::Kind::paused);
            r.key = StateFingerprint(play, parts.buttons, Steering());
            return r;
        }
        if (play.engine().time.time >= parts.maxSeconds) {
            r.kind = int(RunStop::Kind::stalled);
            return r;
        }
        play.Frame();
    }
}

void AddTurn(HeadlessPlay& play, const LaneTurn& turn) {
    Steering().push_back(PointOf(turn));
    play.SetSteering(Steering());
}

/// The deaths the process's branch steers clear of.
DeathCells& Deaths() {
    static DeathCells deaths;
    return deaths;
}

/// Runs an ordered branch. Returns the channel on which this process then waits as a paused
/// run (its own, or a paused copy's); ends the process when the branch ends.
RunChannel RunBranch(const RunTreeParts& parts, RunChannel channel, const RunOrderHead& order) {
    RunPlace place{0, order.lane, order.lastTurn};
    int depth = order.depth;
    float pause = order.pauseZ;
    for (int pauses = 1;; ++pauses) {
        RunReportMessage report = RunTo(parts, pause);
        report.depth = depth;
        if (report.kind != int(RunStop::Kind::paused) || !order.onward) {
            report.last = 1;
            if (!channel.Send(BytesOf(report)) || report.kind != int(RunStop::Kind::paused)) ::_exit(0);
            return channel;
        }
        place.z = report.z;
        const SteerChoice choice = parts.plan.ChoicesAt(depth, place, Deaths()).front();
        report.goesOn = 1;
        report.nextLane = choice.lane;
        report.nextTurn = choice.turn;
        report.nextRow = choice.row;
        RunChannel copy;
        if (KeepsCopyAt(pauses)) {
            auto [mine, theirs] = RunChannel::Pair();
            const pid_t child = ::fork();
            if (child == 0) return std::move(theirs);  // the copy: paused here
            if (child > 0) copy = std::move(mine);
        }
        if (!channel.Send(BytesOf(report), copy.Descriptor())) ::_exit(0);
        if (choice.turn) AddTurn(parts.play, {choice.row, choice.lane});
        place = SteeringPlan::After(place, choice);
        pause = parts.plan.PauseFor(++depth, place);
    }
}

/// The records of type T at `offset` in a message.
template <typename T>
T RecordAt(const std::vector<std::byte>& message, std::size_t offset) {
    T record;
    std::memcpy(&record, message.data() + offset, sizeof record);
    return record;
}

/// A paused run: forks a branch for each order; ends when its channel does.
[[noreturn]] void ServeRuns(const RunTreeParts& parts, RunChannel channel) {
    for (;;) {
        int passed = -1;
        const auto message = channel.Receive(&passed);
        if (!message) ::_exit(0);
        RunChannel branch(passed);
        if (message->size() < sizeof(RunOrderHead) || !branch.Open()) continue;
        const auto order = RecordAt<RunOrderHead>(*message, 0);
        const std::size_t turnsAt = sizeof order, deathsAt = turnsAt + std::size_t(std::max(0, order.turns)) * sizeof(LaneTurn);
        if (order.turns < 0 || order.deaths < 0 || message->size() != deathsAt + std::size_t(order.deaths) * sizeof(RunCell))
            continue;
        if (::fork() != 0) continue;  // here, or when there is no fork, the branch's channel just closes
        for (std::int32_t k = 0; k < order.turns; ++k)
            AddTurn(parts.play, RecordAt<LaneTurn>(*message, turnsAt + std::size_t(k) * sizeof(LaneTurn)));
        Deaths().clear();
        for (std::int32_t k = 0; k < order.deaths; ++k) {
            const auto cell = RecordAt<RunCell>(*message, deathsAt + std::size_t(k) * sizeof(RunCell));
            Deaths().insert({cell.row, cell.lane});
        }
        channel = RunBranch(parts, std::move(branch), order);
    }
}

}  // namespace

void KeepRunTree(const RunTreeParts& parts, RunChannel root) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::fork() == 0) {
        ::signal(SIGCHLD, SIG_IGN);  // a run's own branches and copies are collected as they end
        Log::SetEcho(Log::Echo::None);
        ServeRuns(parts, std::move(root));
    }
    root.Close();
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    ::_exit(0);
}

}  // namespace velvane
