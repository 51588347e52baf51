#pragma once
// The threads a software GL renderer (Mesa's llvmpipe, softpipe, swrast) starts to rasterise on
// the CPU. On a phone the GPU draws beside the CPU's cores; a software renderer draws on the
// same cores as the game and, at equal priority, preempts the main thread in the middle of its
// logic. Lowered, those threads still draw in every moment the main thread leaves them (while it
// prepares no frame or waits for the one before), so drawing and preparing stay overlapped.
// Where the program was given cores of its own (started confined to fewer cores than the machine
// has, as our two-core measurements are), the threads run at idle priority, each kept to one of
// those cores: threads that low weigh next to nothing to the system's balancing, which would
// pile them onto one core while the main thread holds the other. Elsewhere they are only
// lowered (nice 10) and left to the balancing, so none is ever held on a core that another
// program keeps busy.
//
//   const std::vector<int> before = ThreadIds();
//   ... make the GL context ...
//   if (SoftwareRenderer(rendererString)) YieldToOtherThreads(StartedThreads(before, ThreadIds()));
//
// Linux only (the threads of /proc/self/task); elsewhere there are none to list and nothing is done.
#include <vector>

namespace velvane {

/// The ids of this process's threads, ascending; empty where the system does not list them.
std::vector<int> ThreadIds();

/// The threads in `after` that are not in `before` (both ascending): those started in between.
std::vector<int> StartedThreads(const std::vector<int>& before, const std::vector<int>& after);

/// How the threads are lowered, for a program that may run on `ownCores` of the machine's
/// `machineCores` (see above).
enum class Yielding {
    Lowered,            // nice 10, cores left to the system
    IdleOnePerOwnCore,  // idle priority (nice 19 where refused), one to each own core in turn
};
Yielding YieldingFor(int ownCores, int machineCores);

/// Lowers each thread as YieldingFor says for this process, leaving the calling thread as it is.
/// Returns how many were lowered (a thread that ended meanwhile is skipped).
int YieldToOtherThreads(const std::vector<int>& threads);

}  // namespace velvane
