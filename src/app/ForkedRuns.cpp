#include "app/ForkedRuns.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "app/RunProcess.h"
#include "app/RunState.h"
#include "app/SteeringText.h"

namespace velvane {
namespace {

int UsableCores() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace

ForkedRuns::ForkedRuns(const PlaySettings& s) : settings(s), cores(UsableCores()) {
    settings.steering.clear();
    HeadlessPlay play(settings);
    plan = std::make_unique<SteeringPlan>(FactsOf(play, settings.fps));
    // Long enough for any run to reach the finish and the win display; a level that does not
    // move the ball stops there.
    const TrackFacts& f = plan->Facts();
    settings.maxSeconds = (f.speed > 0 ? (f.finishZ + 12 - f.startZ) / f.speed : 0) + 30;
    const ButtonLog buttons(play);
    auto [mine, theirs] = RunChannel::Pair();
    std::fflush(nullptr);
    keeper = ::fork();
    if (keeper < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (keeper == 0) {
        mine.Close();
        KeepRunTree(RunTreeParts{play, buttons, *plan, settings.maxSeconds}, std::move(theirs));
    }
    ::setpgid(keeper, keeper);  // also here: the group must exist before the destructor ends it
    paused[Root()] = std::move(mine);
}

ForkedRuns::~ForkedRuns() {
    paused.clear();
    pending.clear();
    if (keeper > 0) {
        if (::kill(-keeper, SIGKILL) != 0) ::kill(keeper, SIGKILL);
        while (::waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void ForkedRuns::Branch(const Order& order, int ticket) {
    auto [mine, theirs] = RunChannel::Pair();
    RunOrderHead head;
    head.ticket = ticket;
    head.pauseZ = order.pauseZ;
    head.depth = order.depth;
    head.lane = order.place.lane;
    head.lastTurn = order.place.lastTurn;
    head.onward = order.onward ? 1 : 0;
    head.turns = std::int32_t(order.turns.size());
    head.deaths = std::int32_t(order.deaths.size());
    std::vector<RunCell> cells;
    for (const auto& [row, lane] : order.deaths) cells.push_back({row, lane});
    std::vector<std::byte> message;
    const auto append = [&message](std::span<const std::byte> bytes) { message.insert(message.end(), bytes.begin(), bytes.end()); };
    append(BytesOf(head));
    append(std::as_bytes(std::span(order.turns)));
    append(std::as_bytes(std::span(cells)));
    // An order that cannot be given leaves the branch's channel without a writer: Next()
    // reports the branch as one that could not be run.
    if (auto it = paused.find(order.from); it != paused.end()) it->second.Send(message, theirs.Descriptor());
    pending[ticket] = std::move(mine);
}

std::optional<BranchingRuns::Report> ForkedRuns::Next(double seconds) {
    std::vector<pollfd> fds;
    std::vector<int> tickets;
    for (auto& [ticket, channel] : pending) {
        fds.push_back({channel.Descriptor(), POLLIN, 0});
        tickets.push_back(ticket);
    }
    if (fds.empty()) return std::nullopt;
    const int ms = int(std::ceil(std::max(0.0, seconds) * 1000));
    if (::poll(fds.data(), fds.size(), ms) <= 0) return std::nullopt;
    for (std::size_t k = 0; k < fds.size(); ++k)
        if (fds[k].revents) return Collect(tickets[k]);
    return std::nullopt;
}

BranchingRuns::Report ForkedRuns::Collect(int ticket) {
    RunChannel& channel = pending.at(ticket);
    Report report;
    report.ticket = ticket;
    int passed = -1;
    const auto message = channel.Receive(&passed);
    RunChannel copy(passed);
    RunReportMessage m;
    if (message && message->size() == sizeof m) {
        std::memcpy(&m, message->data(), sizeof m);
        report.stop.kind = RunStop::Kind(m.kind);
        report.stop.z = m.z;
        report.stop.x = m.x;
        report.stop.key = m.key;
        if (m.cause != RunCause::none) report.stop.cause = m.cause == RunCause::hit ? "hit" : "fall";
        report.depth = m.depth;
        if (m.goesOn) report.next = SteerChoice{m.nextLane, m.nextTurn != 0, m.nextRow};
        report.last = m.last != 0;
    }  // else the branch ended without a word: it could not be run
    if (report.stop.kind == RunStop::Kind::paused) {
        // The paused run is the copy that came along, or (the last report) the branch itself.
        report.node = nextNode++;
        if (copy.Open()) paused[report.node] = std::move(copy);
        else if (report.last) paused[report.node] = std::move(channel);
        else report.node = -1;
    }
    if (report.last) pending.erase(ticket);
    return report;
}

bool ForkedRuns::WinsFromTheStart(const LaneSteering& steering) {
    PlaySettings s = settings;
    s.steering = SteerPointsOf(steering);
    confirmed = PlayHeadless(s);
    return confirmed.result == "win";
}

}  // namespace velvane
