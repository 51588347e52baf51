// A small scene played frame by frame in fixed-step mode: a mover, a routine that spawns a
// child after half a second, and a Ref that empties when its target is destroyed.
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace velvane;

namespace {

struct Mover : Component {
    float speed = 6;  // units per second along z
    void Update() override { transform().Translate({0, 0, speed * Time::DeltaTime()}); }
};

struct Spawner : Component {
    uint64_t spawnedAt = 0;
    void Start() override { StartRoutine(SpawnLater()); }
    Routine SpawnLater() {
        co_await Seconds(0.5f);
        auto& child = engine().CreateObject("child", &gameObject());
        child.transform.localPosition = {0, 1, 0};
        spawnedAt = Time::FrameCount();
    }
};

struct Watcher : Component {
    Ref<SceneObject> target;
    int framesSeenAlive = 0;
    void Update() override {
        if (target) ++framesSeenAlive;
    }
};

TEST(ExampleScene, BehavesExactlyFrameByFrame) {
    Engine engine;
    engine.SetFixedStep(1.0f / 60);
    auto& ball = engine.CreateObject("ball");
    ball.AddComponent<Mover>();
    auto& spawner = ball.AddComponent<Spawner>();
    auto& doomed = engine.CreateObject("doomed");
    auto& watcher = engine.CreateObject("watcher").AddComponent<Watcher>();
    watcher.target = &doomed;

    for (int frame = 1; frame <= 60; ++frame) {
        if (frame == 10) engine.Destroy(&doomed);
        engine.Frame();
        EXPECT_NEAR(ball.transform.position().z, 6.0f * frame / 60, 1e-4f) << frame;
        const bool hasChild = ball.ChildCount() == 1;
        // Start runs in frame 1, so the half second is over in frame 31.
        EXPECT_EQ(hasChild, frame >= 31) << frame;
        EXPECT_EQ(bool(watcher.target), frame < 10) << frame;
    }
    EXPECT_EQ(spawner.spawnedAt, 31u);
    EXPECT_EQ(watcher.framesSeenAlive, 10);  // frame 10 still sees it: it goes at the end of that frame
    EXPECT_NEAR(ball.Child(0)->transform.position().z, 6.0f, 1e-4f);
    EXPECT_NEAR(Time::SinceStart(), 1.0f, 1e-5f);
}

TEST(ExampleScene, FixedStepIgnoresWallClockAndTimeScaleScalesIt) {
    Engine engine;
    engine.SetFixedStep(0.02f);
    engine.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    Time::SetScale(0.5f);
    engine.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::SinceStart(), 0.03f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 2u);

    Engine measured;  // without a fixed step the measured time is used, but never a huge jump
    measured.Frame(0.016f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.016f);
    measured.Frame(3.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
}

}  // namespace
