#pragma once
// The threads a software GL renderer (Mesa's llvmpipe, softpipe, swrast) starts to rasterise on
// the CPU. On a phone the GPU draws beside the CPU's cores; a software renderer draws on the
// same cores as the game and, at equal priority, preempts the main thread in the middle of its
// logic. Lowered, those threads still draw in every moment the main thread leaves them (while it
// prepares no frame or waits for the one before), so drawing and preparing stay overlapped.
// Lowered threads weigh next to nothing to the system's balancing, which would pile them onto
// one core while the main thread holds the other; each is kept to a core of its own instead.
//
//   const std::vector<int> before = ThreadIds();
//   ... make the GL context ...
//   if (IsSoftwareRenderer(rendererString)) YieldToOtherThreads(StartedThreads(before, ThreadIds()));
//
// Linux only (the threads of /proc/self/task); elsewhere there are none to list and nothing is done.
#include <string_view>
#include <vector>

namespace velvane {

/// The ids of this process's threads, ascending; empty where the system does not list them.
std::vector<int> ThreadIds();

/// The threads in `after` that are not in `before` (both ascending): those started in between.
std::vector<int> StartedThreads(const std::vector<int>& before, const std::vector<int>& after);

/// Whether a GL_RENDERER string names one of Mesa's software renderers.
bool IsSoftwareRenderer(std::string_view renderer);

/// Gives each thread the idle priority (the lowest nice value where that is refused), so that
/// it runs only when no thread of normal priority wants its core, and keeps the threads to the
/// calling thread's cores one each, in turn. Returns how many were lowered (a thread that ended
/// meanwhile is skipped).
int YieldToOtherThreads(const std::vector<int>& threads);

}  // namespace velvane
