// Frame-exact behaviour of routines: each kind of wait, stopping, nesting, ending with the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace velvane;

namespace {

// Adds nothing to Component; it is there to own the routines under test.
struct Host : Component {};

// Gives each test a fresh engine with frames of 0.1 s, so a wait in seconds turns into a known
// number of frames.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetFixedStep(0.1f); }
    Host& NewHost() { return engine.CreateObject("host").AddComponent<Host>(); }
    // Runs frames until `flag` is set; returns the frame number in which it happened.
    template <typename F> uint64_t FrameWhen(F&& flag, int limit = 100) {
        // The frame runs before the check, so a flag that is already set still costs one frame.
        for (int i = 0; i < limit; ++i) {
            engine.Frame();
            if (flag()) return Time::FrameCount();
        }
        // Not a possible frame number here, as at least one frame has run, so 0 means the limit
        // was reached.
        return 0;
    }
    Engine engine;
};

// The wait is taken by value and lives in the coroutine frame across the suspension. The flag is a
// reference, so the caller's bool must outlive the routine.
Routine SetAfter(detail::WaitAwaiter wait, bool& flag) {
    co_await std::move(wait);
    flag = true;
}

TEST_F(RoutineTest, StartRunsUpToFirstWait) {
    auto& h = NewHost();
    int step = 0;
    // Without captures the lambda may go away early: its parameter, the reference to step, is kept
    // in the coroutine frame.
    auto r = [](int& s) -> Routine {
        s = 1;
        co_await NextFrame();
        s = 2;
    };
    h.StartRoutine(r(step));
    EXPECT_EQ(step, 1);
    engine.Frame();
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, FrameCountOfEachWait) {
    struct Case {
        const char* name;
        detail::WaitAwaiter wait;
        uint64_t frame;  // the frame in which the routine goes on (started before frame 1)
    };
    bool always = true;
    std::vector<Case> cases;
    cases.push_back({"next frame", NextFrame(), 1});
    cases.push_back({"0.5 s at 0.1 s steps", Seconds(0.5f), 5});
    cases.push_back({"0 s still waits a frame", Seconds(0), 1});
    cases.push_back({"until already true", Until([&] { return always; }), 1});
    for (auto& c : cases) {
        // A new engine for each case starts the frame count at 0 again.
        Engine local;
        local.SetFixedStep(0.1f);
        auto& h = local.CreateObject("h").AddComponent<Host>();
        bool done = false;
        // The wait is moved out, so each case can be run once.
        h.StartRoutine(SetAfter(std::move(c.wait), done));
        uint64_t at = 0;
        // Stops at the first frame that sees the flag; a wait that does not end within 20 frames
        // leaves 0 and fails below.
        for (int i = 0; i < 20 && !at; ++i) {
            local.Frame();
            if (done) at = local.time.frameCount;
        }
        EXPECT_EQ(at, c.frame) << c.name;
    }
}

TEST_F(RoutineTest, SecondsFollowTimeScale) {
    auto& h = NewHost();
    bool done = false;
    engine.time.timeScale = 0.5f;
    h.StartRoutine(SetAfter(Seconds(0.5f), done));
    // At half speed a frame counts for 0.05 s, so 0.5 s takes 10 frames.
    EXPECT_EQ(FrameWhen([&] { return done; }), 10u);
}

TEST_F(RoutineTest, UntilChecksEveryFrame) {
    auto& h = NewHost();
    int frames = 0;
    bool done = false;
    // The condition counts its own calls. An extra call at the start, or two in one frame, would
    // reach 3 before frame 3.
    h.StartRoutine(SetAfter(Until([&] { return ++frames >= 3; }), done));
    EXPECT_EQ(FrameWhen([&] { return done; }), 3u);
}

TEST_F(RoutineTest, StartedInUpdateWaitsForNextFrame) {
    struct Starter : Component {
        std::vector<uint64_t> resumed;
        bool started = false;
        Routine R() {
            co_await NextFrame();
            resumed.push_back(Time::FrameCount());
        }
        void Update() override {
            // Started during frame 1, so going on within that same frame would record 1 instead of
            // 2.
            if (!started) StartRoutine(R());
            started = true;
        }
    };
    auto& s = engine.CreateObject("s").AddComponent<Starter>();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(s.resumed, std::vector<uint64_t>{2});
}

TEST_F(RoutineTest, StopThroughHandle) {
    auto& h = NewHost();
    bool done = false;
    RoutineHandle handle = h.StartRoutine(SetAfter(Seconds(1), done));
    EXPECT_TRUE(handle.Running());
    engine.Frame();
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    // Twenty frames make 2 s, well past the 1 s wait, so a routine that was still alive would have
    // set the flag.
    for (int i = 0; i < 20; ++i) engine.Frame();
    EXPECT_FALSE(done);
}

TEST_F(RoutineTest, NestedRoutineResumesParentInFrameChildEnds) {
    auto& h = NewHost();
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>& l) -> Routine {
        l.push_back("child start " + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        co_await NextFrame();
        l.push_back("child end " + std::to_string(Time::FrameCount()));
    };
    // The captures of a lambda coroutine live in the lambda object, not in the coroutine frame, so
    // parent has to stay in scope until the routine ends.
    auto parent = [&](std::vector<std::string>& l) -> Routine {
        l.push_back("parent start");
        co_await child(l);
        l.push_back("parent after " + std::to_string(Time::FrameCount()));
        co_await child(l);  // a second child
        l.push_back("parent end " + std::to_string(Time::FrameCount()));
    };
    h.StartRoutine(parent(log));
    for (int i = 0; i < 6; ++i) engine.Frame();
    // Two waits carry the first child from frame 0 to 2. The parent goes on in frame 2 and starts
    // the second child there, which ends in frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start 0", "child end 2", "parent after 2",
                                             "child start 2", "child end 4", "parent end 4"}));
}

TEST_F(RoutineTest, ChildThatEndsAtOnceDoesNotCostAFrame) {
    auto& h = NewHost();
    int after = -1;
    auto instant = []() -> Routine { co_return; };
    auto parent = [&]() -> Routine {
        co_await instant();
        after = int(Time::FrameCount());
    };
    h.StartRoutine(parent());
    // Checked before any frame has run: both routines finished inside StartRoutine.
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, AwaitHandleOfAnotherRoutine) {
    auto& h = NewHost();
    bool first = false;
    RoutineHandle a = h.StartRoutine(SetAfter(Seconds(0.3f), first));
    uint64_t resumedAt = 0;
    auto waiter = [&](RoutineHandle other) -> Routine {
        co_await other;
        resumedAt = Time::FrameCount();
    };
    h.StartRoutine(waiter(a));
    for (int i = 0; i < 6; ++i) engine.Frame();
    // The first routine ends after 0.3 s, in frame 3, and the waiter goes on in that same frame.
    EXPECT_EQ(resumedAt, 3u);
    // Waiting for a finished routine goes on at once.
    bool atOnce = false;
    auto late = [&](RoutineHandle other) -> Routine {
        co_await other;
        atOnce = true;
    };
    h.StartRoutine(late(a));
    EXPECT_TRUE(atOnce);
}

TEST_F(RoutineTest, EndsWhenObjectDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        Engine local;
        local.SetFixedStep(0.1f);
        auto& o = local.CreateObject("o");
        auto& h = o.AddComponent<Host>();
        bool done = false;
        RoutineHandle handle = h.StartRoutine(SetAfter(Seconds(0.3f), done));
        local.Frame();
        // One frame has passed, so about 0.2 s of the wait are left when the object goes.
        if (destroy) local.Destroy(&o);
        else o.SetActive(false);
        local.Frame();
        EXPECT_FALSE(handle.Running()) << destroy;
        // Activating the object again must not bring the routine back.
        if (!destroy) o.SetActive(true);
        for (int i = 0; i < 10; ++i) local.Frame();
        EXPECT_FALSE(done) << destroy;
    }
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    auto& h = NewHost();
    bool done = false;
    h.StartRoutine(SetAfter(NextFrame(), done));
    // Disabling the component, unlike deactivating its object, leaves the wait running.
    h.SetEnabled(false);
    engine.Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NotStartedOnInactiveObject) {
    auto& o = engine.CreateObject("o");
    auto& h = o.AddComponent<Host>();
    o.SetActive(false);
    bool done = false;
    Log::SetEcho(Log::Echo::None);
    RoutineHandle handle = h.StartRoutine(SetAfter(NextFrame(), done));
    // The echo setting is not tied to this engine, so it is put back for the tests that follow.
    Log::SetEcho(Log::Echo::Errors);
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, RoutineStoppingItself) {
    auto& h = NewHost();
    int steps = 0;
    RoutineHandle self;
    auto r = [&]() -> Routine {
        // This wait lets StartRoutine return and fill in self before Stop is called through it.
        co_await NextFrame();
        ++steps;
        self.Stop();  // ends at its next wait
        co_await NextFrame();
        ++steps;
    };
    self = h.StartRoutine(r());
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(self.Running());
}

TEST_F(RoutineTest, ExceptionEndsRoutineAndIsLogged) {
    auto& h = NewHost();
    int exceptions = 0;
    auto sub = Log::MessageReceived().Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Exception) ++exceptions;
    });
    auto r = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad level");
    };
    Log::SetEcho(Log::Echo::None);
    RoutineHandle handle = h.StartRoutine(r());
    // The throw happens inside this call; if it escaped the frame, the test would end here.
    engine.Frame();
    Log::SetEcho(Log::Echo::Errors);
    EXPECT_EQ(exceptions, 1);
    EXPECT_FALSE(handle.Running());
}

}  // namespace
