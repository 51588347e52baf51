/*
 * Tells which threads appeared between two listings of the process and makes them give way to the
 * others. The ids come from the entry names under /proc/self/task and are sorted, because
 * StartedThreads subtracts one ordered list from the other. YieldToOtherThreads then picks one
 * policy for the whole batch, from the cores the calling thread may use against those online.
 */
#include "platform/backends/rendererThreads.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <system_error>

#if defined(__linux__)
#include <filesystem>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace velvane {
namespace {

#if defined(__linux__)
/// A thread id from a /proc/self/task entry; -1 for anything else.
int TaskId(const std::string& name) {
    // At most nine digits keeps the value below one billion, so stoi can neither overflow an int
    // nor throw; all_of alone would accept an empty name.
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(name);
}

bool Lower(int thread, Yielding how) {
    if (how == Yielding::Lowered) return setpriority(PRIO_PROCESS, id_t(thread), 10) == 0;
    const sched_param none{};
    // SCHED_IDLE takes only static priority 0, which the zeroed struct supplies.
    return sched_setscheduler(thread, SCHED_IDLE, &none) == 0 || setpriority(PRIO_PROCESS, id_t(thread), 19) == 0;
}

/// The cores the calling thread may run on, ascending.
std::vector<int> OwnCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}

void KeepToCore(int thread, int core) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(thread, sizeof one, &one);  // a thread that ended meanwhile needs none
}
#endif

}  // namespace

std::vector<int> ThreadIds() {
    std::vector<int> ids;
#if defined(__linux__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        if (const int id = TaskId(entry.path().filename().string()); id >= 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
#endif
    return ids;
}

std::vector<int> StartedThreads(const std::vector<int>& before, const std::vector<int>& after) {
    std::vector<int> started;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(started));
    return started;
}

Yielding YieldingFor(int ownCores, int machineCores) {
    // Zero own cores means the affinity query failed; that must give Lowered, since the other
    // policy takes a remainder by the core count. 2 of 8 gives IdleOnePerOwnCore, 8 of 8 Lowered.
    return ownCores > 0 && ownCores < machineCores ? Yielding::IdleOnePerOwnCore : Yielding::Lowered;
}

int YieldToOtherThreads(const std::vector<int>& threads) {
    int lowered = 0;
#if defined(__linux__)
    const std::vector<int> cores = OwnCores();
    const Yielding how = YieldingFor(int(cores.size()), int(sysconf(_SC_NPROCESSORS_ONLN)));
    for (const int thread : threads) {
        if (thread <= 0) continue;  // 0 names the calling thread to the system
        if (!Lower(thread, how)) continue;
        // Counting only lowered threads deals the cores out without gaps: with cores 2 and 5,
        // three threads go to 2, 5 and 2.
        if (how == Yielding::IdleOnePerOwnCore) KeepToCore(thread, cores[size_t(lowered) % cores.size()]);
        ++lowered;
    }
#else
    (void)threads;
#endif
    return lowered;
}

}  // namespace velvane
