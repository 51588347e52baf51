// Input: what Update sees frame by frame from a scripted source, press edges, keys, the
// "Vertical" axis, and the pointer mapped into the world through a camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"

using namespace velvane;

namespace {

struct Seen {
    glm::vec3 pointer;
    bool held, down, up, escape, escapeHeld;
    float vertical;
};

struct Watcher : Component {
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::mousePosition(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                          Input::GetMouseButtonUp(0), Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                          Input::GetAxis("Vertical")});
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(0.5f);
        Services::Of(engine).SetInputSource(script);
        watcher = &engine.CreateObject("watcher").AddComponent<Watcher>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    Watcher* watcher = nullptr;
};

TEST_F(InputTest, ScriptedPositionsArriveInTheirFrames) {
    // Frames run at 0.5, 1.0, 1.5, 2.0 s; steps are added out of order on purpose.
    script->MoveTo(1.2, {300, 40}).MoveTo(0.5, {100, 20}).MoveTo(1.0, {200, 30}).MoveTo(1.0, {250, 35});
    Frames(4);
    ASSERT_EQ(watcher->frames.size(), 4u);
    EXPECT_EQ(watcher->frames[0].pointer, glm::vec3(100, 20, 0));
    EXPECT_EQ(watcher->frames[1].pointer, glm::vec3(250, 35, 0));  // the later step of one time wins
    EXPECT_EQ(watcher->frames[2].pointer, glm::vec3(300, 40, 0));
    EXPECT_EQ(watcher->frames[3].pointer, glm::vec3(300, 40, 0));  // stays put
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputTest, PressEdgesLastOneFrame) {
    script->Tap(0.5, {10, 10}).Press(1.5).Release(2.5).Press(3.0).Release(3.0);
    Frames(6);
    const auto& f = watcher->frames;
    struct Want {
        bool held, down, up;
    };
    const std::vector<Want> want{
        {true, true, false},   // 0.5 tap
        {false, false, true},  // 1.0 tap released
        {true, true, false},   // 1.5 press
        {true, false, false},  // 2.0 held
        {false, false, true},  // 2.5 release
        {false, true, true},   // 3.0 pressed and released within one frame: still a press
    };
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        EXPECT_EQ(f[i].held, want[i].held);
        EXPECT_EQ(f[i].down, want[i].down);
        EXPECT_EQ(f[i].up, want[i].up);
    }
}

TEST_F(InputTest, KeyPressIsDownForOneFrame) {
    script->KeyPress(1.0, KeyCode::Escape);
    Frames(3);
    EXPECT_FALSE(watcher->frames[0].escape);
    EXPECT_TRUE(watcher->frames[1].escape);
    EXPECT_TRUE(watcher->frames[1].escapeHeld);
    EXPECT_FALSE(watcher->frames[2].escape);
    EXPECT_FALSE(watcher->frames[2].escapeHeld);
}

TEST_F(InputTest, VerticalAxisFromKeysAndValues) {
    script->HoldKey(0.5, KeyCode::W, true)
        .HoldKey(1.0, KeyCode::DownArrow, true)   // W and down cancel out
        .HoldKey(1.5, KeyCode::W, false)
        .HoldKey(2.0, KeyCode::DownArrow, false)
        .SetAxis(2.0, "Vertical", 0.25f)
        .SetAxis(2.5, "Vertical", 7)              // clamped
        .HoldKey(3.0, KeyCode::S, true);          // -1 + 1
    Frames(6);
    std::vector<float> axis;
    for (const Seen& s : watcher->frames) axis.push_back(s.vertical);
    EXPECT_EQ(axis, (std::vector<float>{1, 0, -1, 0.25f, 1, 0}));

    std::vector<std::string> errors;
    Subscription sub = Log::MessageReceived().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(errors, std::vector<std::string>{"Input axis Jump is not set up"});
}

TEST_F(InputTest, TouchesAndTheirCount) {
    InputState& state = Services::Of(engine).input;
    state.SetTouches({{3, {5, 6}, TouchPhase::Began}, {4, {7, 8}, TouchPhase::Moved}});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(7, 8));
    EXPECT_EQ(Input::GetTouch(9).fingerId, 0);  // out of range reads as no touch
}

TEST_F(InputTest, PointerThroughTheCameraAtTheNearPlane) {
    // Steering: the pointer on the near plane of a camera looking along the track.
    auto& cam = engine.CreateObject("camera").AddComponent<Camera>();
    cam.transform().localPosition = {0.7f, 4, -3};
    script->MoveTo(0.5, {640, 100});
    Frames(1);
    glm::vec3 p = Input::mousePosition();
    p.z = cam.nearClipPlane;
    const glm::vec3 world = cam.ScreenToWorldPoint(p);
    EXPECT_NEAR(world.x - cam.transform().position().x, 0.0f, 1e-5f);
    EXPECT_LT(world.y, 4.0f);  // below the screen centre
}

}  // namespace
