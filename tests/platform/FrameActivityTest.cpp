// What a frame did, for the statistics of window runs: the engine's counts of objects made and
// destroyed, its slowest component call when calls are timed, and the frame notes of the game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/FrameNotes.h"

using namespace velvane;

namespace {

struct Slow : Component {
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

struct Spawner : Component {
    void Update() override {
        SceneObject& child = engine().CreateObject("spark");
        engine().Destroy(&child);
    }
};

TEST(FrameActivity, CountsObjectsAndNamesTheSlowestCallWhenTimed) {
    Engine engine;
    engine.CreateTemplate("template");  // never takes part in a frame: not counted
    engine.CreateObject("slow").AddComponent<Slow>();
    engine.CreateObject("spawner").AddComponent<Spawner>();
    Engine::Activity a = engine.TakeActivity();
    EXPECT_EQ(a.objectsMade, 2u);

    engine.Frame(0.016f);
    a = engine.TakeActivity();
    EXPECT_EQ(a.objectsMade, 1u);
    EXPECT_EQ(a.objectsDestroyed, 1u);
    EXPECT_EQ(a.slowestCall, "") << "calls are timed only when asked for";

    engine.timeCalls = true;
    engine.Frame(0.016f);
    a = engine.TakeActivity();
    EXPECT_NE(a.slowestCall.find("Slow.Update on 'slow'"), std::string::npos) << a.slowestCall;
    EXPECT_GE(a.slowestCallMs, 3.0);
    EXPECT_EQ(engine.TakeActivity().objectsMade, 0u) << "taking the activity starts afresh";
}

TEST(FrameActivity, NotesAreKeptOnlyWhileCollectedAndTakenOnce) {
    FrameNotes::Collect(false);
    FrameNotes::Add("theme 1");
    EXPECT_TRUE(FrameNotes::Take().empty());

    FrameNotes::Collect(true);
    FrameNotes::Add("theme 2");
    FrameNotes::Add("restart");
    EXPECT_EQ(FrameNotes::Take(), (std::vector<std::string>{"theme 2", "restart"}));
    EXPECT_TRUE(FrameNotes::Take().empty());
    FrameNotes::Add("scene 1");
    FrameNotes::Collect(false);
    EXPECT_TRUE(FrameNotes::Take().empty()) << "stopping drops what was not taken";
}

}  // namespace
