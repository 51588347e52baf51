// The camera shake: strongest request wins, weaker ones prolong it, the envelope decays over
// 0.4 s at fall-off 1; the offset return and its snap back on restart; shake requests of
// animated objects by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "look/Shake.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(0.1f);
        shake = &engine.CreateObject("camera").AddComponent<Shake>();
        shake->fallOffSetting = AnimationCurve::Linear(0, 1, 1, 0);  // full at the start, none at the end
        curves = {AnimationCurve(), AnimationCurve(), AnimationCurve(), AnimationCurve(),
                  AnimationCurve::Linear(0, 0, 1, 1)};
        MainValues::curves = &curves;
    }
    void TearDown() override { GlobalValues::Reset(); }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) engine.Frame();
    }
    glm::vec3 Position() const { return shake->transform().localPosition; }

    Engine engine;
    Shake* shake = nullptr;
    std::vector<AnimationCurve> curves;
};

TEST_F(ShakeTest, IdleUntilAsked) {
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(shake->point, glm::vec3(0, 4, 0));
    EXPECT_EQ(shake->progressTime, 1.0f);
    Frames(3);
    EXPECT_EQ(Position(), glm::vec3(0));
}

TEST_F(ShakeTest, FallOffOneLastsFourTenths) {
    shake->SetShake(3, 1, 1);
    EXPECT_TRUE(shake->enabled());
    Frames(1);
    // y = 4 + sin(t × speed × 100) × magnitude / 10 × envelope(progress), at t = 0.1, progress 0.25.
    EXPECT_NEAR(Position().y, 4 + std::sin(0.1f * 100) * 0.3f * 0.75f, 1e-5);
    EXPECT_EQ(Position().x, 0);
    EXPECT_EQ(Position().z, 0);
    Frames(2);
    EXPECT_TRUE(shake->enabled());
    Frames(1);
    EXPECT_FLOAT_EQ(shake->progressTime, 1);
    EXPECT_FALSE(shake->enabled());
    EXPECT_NEAR(Position().y, 4, 1e-6);  // the envelope has run out
}

TEST_F(ShakeTest, StrongerWinsWeakerProlongs) {
    struct Case {
        float first, second;
        float magnitude;  // after the second request
        float progress;
    } cases[] = {
        {4, 2, 4, 0.25f - 0.4f},  // a weaker shake moves the running one back by 2 / 5
        {2, 4, 4, 0},             // a stronger one starts anew
        {3, 3, 3, 0.25f - 0.6f},  // an equal one is not stronger
    };
    for (const Case& c : cases) {
        shake->progressTime = 1;
        shake->SetShake(c.first, 1, 1);
        Frames(1);
        shake->SetShake(c.second, 2, 0.5f);
        EXPECT_FLOAT_EQ(shake->magntude, c.magnitude) << c.first << " then " << c.second;
        EXPECT_NEAR(shake->progressTime, c.progress, 1e-6) << c.first << " then " << c.second;
        Frames(1);  // the negative progress is clamped back into range on the next frame
        EXPECT_GE(shake->progressTime, 0);
    }
}

TEST_F(ShakeTest, ResetRestartsTheEnvelope) {
    shake->SetShake(2, 1, 1);
    Frames(3);
    shake->reset = true;
    Frames(1);
    EXPECT_FALSE(shake->reset);
    EXPECT_NEAR(shake->progressTime, 0.25f, 1e-6);
}

TEST_F(ShakeTest, OffsetReturnAndSnapBack) {
    Frames(1);
    shake->ExecuteAction(1);  // the run starts (within a frame): one step at once
    EXPECT_NEAR(Position().y, 4.5f - 0.5f * 0.1f, 1e-5);
    Frames(4);
    EXPECT_NEAR(Position().y, 4.25f, 1e-5);
    EXPECT_NEAR(Position().z, 0.25f, 1e-5);

    shake->ExecuteAction(2);  // restart during the first second
    EXPECT_EQ(Position(), Shake::kStartOffset);
    EXPECT_FALSE(shake->offsetReturnRunning());
    Frames(10);
    EXPECT_EQ(Position(), Shake::kStartOffset);

    shake->ExecuteAction(1);
    Frames(9);
    EXPECT_TRUE(shake->offsetReturnRunning());
    EXPECT_NEAR(Position().y, 4, 1e-5);
    Frames(1);  // the routine ends the frame after reaching the rest offset
    EXPECT_FALSE(shake->offsetReturnRunning());
    EXPECT_NEAR(Position().z, 0, 1e-5);

    shake->ExecuteAction(0);
    shake->ExecuteAction(3);
    EXPECT_FALSE(shake->offsetReturnRunning());
}

TEST_F(ShakeTest, AnimatedObjectsShakeByDistance) {
    MainValues::camera = &shake->gameObject();
    GlobalValues::InvokeEvents::CameraShake = shake;
    ShakeSetup setup;
    setup.strength = 2;
    setup.distanceOffset = 0.45f;
    setup.speed = 3;
    struct Case {
        float distance, intensity;
    } cases[] = {{0, 2}, {1, 2}, {2, 1.55f}, {3, 1.1f}, {10, 0}};
    for (const Case& c : cases) EXPECT_NEAR(setup.Intensity(c.distance), c.intensity, 1e-6) << c.distance;

    setup.Request(2);
    EXPECT_TRUE(shake->enabled());
    EXPECT_FLOAT_EQ(shake->magntude, 1.55f);
    EXPECT_FLOAT_EQ(shake->shakeSpeed, 3);
    EXPECT_FLOAT_EQ(shake->shakeFallOff, 1);

    GlobalValues::InvokeEvents::CameraShake = nullptr;
    setup.Request(0);  // no camera shake in this scene: nothing happens
}

}  // namespace
