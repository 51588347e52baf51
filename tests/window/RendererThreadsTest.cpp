// The software renderer's threads: which threads count as the driver's (those started while the
// context was made), how they are lowered, and that lowering a thread lowers that thread alone.
// The window case checks that a window under llvmpipe leaves its rasteriser threads below the
// main thread.
#include <gtest/gtest.h>

#include "window/WindowTests.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/backends/rendererThreads.h"
#include "platform/backends/sdlWindow.h"

using namespace velvane;

namespace {

TEST(RendererThreads, StartedThreadsAreThoseOnlyInTheLaterList) {
    struct Case {
        const char* what;
        std::vector<int> before, after, started;
    };
    const Case cases[] = {
        {"none started", {10, 11}, {10, 11}, {}},
        {"started around the old ones", {10, 20}, {5, 10, 15, 20, 25}, {5, 15, 25}},
        {"ended meanwhile: not ours to touch", {10, 11, 12}, {10, 13}, {13}},
        {"nothing listed before", {}, {3, 4}, {3, 4}},
        {"nothing listed after (no /proc)", {3, 4}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(StartedThreads(c.before, c.after), c.started) << c.what;
}

TEST(RendererThreads, OnlyAProgramGivenCoresOfItsOwnKeepsThemOneToACoreAtIdlePriority) {
    struct Case {
        int own, machine;
        Yielding expected;
    } cases[] = {
        {2, 15, Yielding::IdleOnePerOwnCore},  // taskset -c 0,1
        {1, 2, Yielding::IdleOnePerOwnCore},
        {2, 2, Yielding::Lowered},             // a two-core phone or laptop: its cores are shared
        {15, 15, Yielding::Lowered},
        {0, 15, Yielding::Lowered},            // the cores could not be read
        {4, 0, Yielding::Lowered},             // nor the machine's
    };
    for (const Case& c : cases) EXPECT_EQ(YieldingFor(c.own, c.machine), c.expected) << c.own << " of " << c.machine;
}

#if defined(__linux__)

int Nice(int thread) { return getpriority(PRIO_PROCESS, id_t(thread)); }

/// Below a thread of normal priority: the idle policy, or a higher nice value than `normal`'s.
bool Lowered(int thread, int normal) {
    return sched_getscheduler(thread) == SCHED_IDLE || Nice(thread) > Nice(normal);
}

cpu_set_t Cores(int thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(thread, sizeof set, &set);
    return set;
}

/// A thread that waits until it is let go, and says its id.
class WaitingThread {
public:
    WaitingThread()
        : thread([this] {
              std::unique_lock lock(mutex);
              id = int(gettid());
              changed.notify_all();
              changed.wait(lock, [this] { return go; });
          }) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return id != 0; });
    }
    ~WaitingThread() {
        {
            std::lock_guard lock(mutex);
            go = true;
        }
        changed.notify_all();
        thread.join();
    }
    int id = 0;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool go = false;
    std::thread thread;
};

TEST(RendererThreads, AThreadStartedInBetweenIsListedAndLoweredAlone) {
    const std::vector<int> before = ThreadIds();
    ASSERT_TRUE(std::is_sorted(before.begin(), before.end()));
    ASSERT_NE(std::find(before.begin(), before.end(), int(gettid())), before.end());
    WaitingThread driver;
    const std::vector<int> started = StartedThreads(before, ThreadIds());
    ASSERT_NE(std::find(started.begin(), started.end(), driver.id), started.end());
    EXPECT_EQ(std::find(started.begin(), started.end(), int(gettid())), started.end());

    const int me = int(gettid());
    const cpu_set_t mine = Cores(me);
    EXPECT_EQ(YieldToOtherThreads({driver.id}), 1);
    EXPECT_TRUE(Lowered(driver.id, me));
    EXPECT_EQ(sched_getscheduler(me), SCHED_OTHER) << "the calling thread keeps its priority";
    // Given cores of its own, the thread is kept to the first of them; else it keeps all of the
    // caller's. The caller keeps all of its own either way.
    const bool confined =
        YieldingFor(CPU_COUNT(&mine), int(sysconf(_SC_NPROCESSORS_ONLN))) == Yielding::IdleOnePerOwnCore;
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &mine)) {
            CPU_SET(core, &first);
            break;
        }
    cpu_set_t driverCores = Cores(driver.id);
    EXPECT_TRUE(CPU_EQUAL(&driverCores, confined ? &first : &mine));
    cpu_set_t myCores = Cores(me);
    EXPECT_TRUE(CPU_EQUAL(&myCores, &mine));
}

TEST(RendererThreads, ThreadsThatAreGoneOrNoThreadAreSkipped) {
    const int me = int(gettid());
    const cpu_set_t mine = Cores(me);
    // 0 would name the calling thread to the system: never lowered by mistake.
    EXPECT_EQ(YieldToOtherThreads({0, -1, 0x7ffffff0}), 0);
    EXPECT_EQ(sched_getscheduler(me), SCHED_OTHER);
    cpu_set_t myCores = Cores(me);
    EXPECT_TRUE(CPU_EQUAL(&myCores, &mine));
}

/// The name of a thread of this process ("llvmpipe-0"), without the line end.
std::string ThreadName(int thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

TEST(RendererThreads, AWindowUnderLlvmpipeLowersItsRasteriserThreads) {
    if (!velvane::testing::WindowTestsWanted()) GTEST_SKIP() << "window tests are off";
    WindowOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    std::string error;
    auto window = SdlWindow::Open(o, error);
    ASSERT_TRUE(window) << error;
    if (window->glRendererName().find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not llvmpipe: " << window->glRendererName();
    const int me = int(gettid());
    const cpu_set_t mine = Cores(me);
    const bool confined =
        YieldingFor(CPU_COUNT(&mine), int(sysconf(_SC_NPROCESSORS_ONLN))) == Yielding::IdleOnePerOwnCore;
    int rasterisers = 0;
    for (const int thread : ThreadIds()) {
        if (ThreadName(thread).rfind("llvmpipe", 0) != 0) continue;
        ++rasterisers;
        EXPECT_TRUE(Lowered(thread, me)) << ThreadName(thread);
        cpu_set_t cores = Cores(thread);
        EXPECT_EQ(CPU_COUNT(&cores), confined ? 1 : CPU_COUNT(&mine)) << ThreadName(thread);
    }
    EXPECT_GT(rasterisers, 0);
    EXPECT_EQ(sched_getscheduler(me), SCHED_OTHER);
}

#endif

}  // namespace
