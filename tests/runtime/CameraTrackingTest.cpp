// The two simple camera movers: following the ball with a scroll, and the input-driven tracker.
#include <gtest/gtest.h>

#include <memory>

#include "core/NumberFormat.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "runtime/CameraTracking.h"

using namespace velvane;

namespace {

class CameraMoversTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(0.05f);
        ball = &engine.CreateObject("ball");
        cam = &engine.CreateObject("camera");
    }
    Engine engine;
    SceneObject* ball = nullptr;
    SceneObject* cam = nullptr;
};

TEST_F(CameraMoversTest, TrackingFollowsTheBallAmplifiedAndScrolls) {
    auto& tracking = cam->AddComponent<CameraTracking>();
    tracking.ballTransform = ball;
    tracking.scrollingSpeed = 4;
    cam->transform.localPosition = {0, 3, 1};
    ball->transform.localPosition = {1, 0, 0};
    engine.Frame();
    // x moves half way (dt × 10 = 0.5) towards 1 × 3; y stays; z scrolls by dt × 4.
    EXPECT_NEAR(cam->transform.position().x, 1.5f, 1e-6);
    EXPECT_NEAR(cam->transform.position().y, 3, 1e-6);
    EXPECT_NEAR(cam->transform.position().z, 1.2f, 1e-6);
    engine.Frame();
    EXPECT_NEAR(cam->transform.position().x, 2.25f, 1e-6);

    engine.SetFixedStep(0.5f);  // a long frame does not overshoot the target
    engine.Frame();
    EXPECT_NEAR(cam->transform.position().x, 3, 1e-6);

    Engine::Current().DestroyImmediate(ball);  // without a ball only the scroll goes on
    engine.Frame();
    EXPECT_NEAR(cam->transform.position().x, 3, 1e-6);
    EXPECT_NEAR(cam->transform.position().z, 1.2f + 0.2f + 2 + 2, 1e-5);
}

TEST_F(CameraMoversTest, TrackerMovesWithTheVerticalAxisButNotBehindTheStart) {
    auto& tracker = cam->AddComponent<Camera_Tracker>();
    auto input = std::make_shared<ScriptedInput>();
    input->SetAxis(0, "Vertical", 1).SetAxis(0.225, "Vertical", -1);
    Services::Of(engine).SetInputSource(input);

    cam->transform.localPosition = {0.5f, 1, 0};
    engine.Frame();  // dt × 10 × speed × v = 0.05 × 10 × 3
    EXPECT_NEAR(cam->transform.position().z, 1.5f, 1e-5);
    EXPECT_NEAR(cam->transform.position().x, 0.5f, 1e-6);
    for (int k = 0; k < 3; ++k) engine.Frame();
    EXPECT_NEAR(cam->transform.position().z, 6, 1e-5);
    for (int k = 0; k < 4; ++k) engine.Frame();  // backwards
    EXPECT_NEAR(cam->transform.position().z, 0, 1e-5);
    engine.Frame();  // one more step back would pass 0: the tracker goes to the origin
    EXPECT_EQ(cam->transform.position(), glm::vec3(0));

    tracker.SetSpeed("1.5");
    EXPECT_FLOAT_EQ(tracker.speed, 1.5f);
    EXPECT_THROW(tracker.SetSpeed("fast"), FormatError);
    EXPECT_FLOAT_EQ(tracker.speed, 1.5f);
}

}  // namespace
