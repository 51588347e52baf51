// Forward motion, steering, camera follow and the slow-down after a win or a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempDataFolder.h"
#include "platform/Settings.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::testutil::RunScene;
using velvane::testutil::RunSceneOptions;
using velvane::GlobalValues::MainValues;

namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(ProgressTracking, StartPointsAreMovedForwardByTheStartRow) {
    RunSceneOptions o;
    o.startPos = 50;
    RunScene s(o);
    EXPECT_FLOAT_EQ(s.BallPos().z, 52);
    EXPECT_FLOAT_EQ(s.rig->transform.position().z, 50);
    EXPECT_FLOAT_EQ(s.progress->transform.position().z, 50);
    EXPECT_FLOAT_EQ(s.tracking->StartPoint[1].z, 52);
    EXPECT_TRUE(s.tracking->track);
}

TEST(ProgressTracking, NothingMovesBeforeTheRunStarts) {
    RunScene s;
    s.PointAt(0.9f);
    s.Frames(30);
    EXPECT_EQ(s.BallPos(), glm::vec3(0, 0, 2));
    EXPECT_FLOAT_EQ(s.progress->transform.position().z, 0);
}

TEST(ProgressTracking, AdvancesBallRigAndMarkerAtTheLevelSpeed) {
    RunScene s;
    s.tracking->levelSpeed = 10;  // as the level loader sets it, after creation
    s.StartRun();
    const float ballZ = s.BallPos().z, rigZ = s.rig->transform.position().z, markerZ = s.progress->transform.position().z;
    s.Frames(60);
    EXPECT_NEAR(s.BallPos().z, ballZ + 10.0f, 1e-3f);
    EXPECT_NEAR(s.rig->transform.position().z, rigZ + 10.0f, 1e-3f);
    EXPECT_NEAR(s.progress->transform.position().z, markerZ + 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.progress->transform.position().x, 0);
}

TEST(ProgressTracking, ThePointerAtTheScreenCentreSteersToTheMiddleColumn) {
    RunScene s;
    s.StartRun();
    s.PlaceBall(-1.7f, s.BallPos().z);
    glm::vec3 rig = s.rig->transform.position();
    s.rig->transform.SetPosition({1.2f, rig.y, rig.z});
    s.Frames(60);
    EXPECT_NEAR(s.BallPos().x, 0, 1e-3f);
    EXPECT_NEAR(s.rig->transform.position().x, 0, 1e-3f);

    // Off-centre the target is absolute: the same finger position, the same x.
    s.PointAt(0.75f);
    s.Frames(60);
    const float target = s.tracking->SteeringTarget({0.75f * 1280, 100, 0});
    EXPECT_GT(target, 0.5f);
    EXPECT_NEAR(s.BallPos().x, target, 1e-3f);
    // The rig follows the ball at a third (portrait) or half (landscape) of its x.
    EXPECT_FLOAT_EQ(s.tracking->cameraSet.divider, 2);
    EXPECT_NEAR(s.rig->transform.position().x, target / 2, 1e-2f);
}

struct ScreenCase {
    int width, height;
};

TEST(ProgressTracking, ThePointerAcrossTheScreenSpansTheSameLanesOnEveryScreenShape) {
    // Left edge, centre and right edge of the screen, at "Sensibility" 0 (the lowest gain).
    const std::vector<ScreenCase> screens = {{1280, 720}, {720, 1280}, {1080, 2340}, {2340, 1080}, {1024, 1024}, {800, 600}};
    const float fractions[] = {0.0f, 0.5f, 1.0f};
    std::vector<float> landscape;
    for (const ScreenCase& c : screens) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        RunSceneOptions o;
        o.screenWidth = c.width, o.screenHeight = c.height;
        RunScene s(o);
        ASSERT_FLOAT_EQ(s.tracking->sensePref, 0.5f);
        std::vector<float> targets;
        for (float f : fractions) targets.push_back(s.tracking->SteeringTarget({f * float(c.width), 0.5f * float(c.height), 0}));
        EXPECT_LE(targets[0], -2.0f);  // the outer lanes lie at x = -2 and 2
        EXPECT_NEAR(targets[1], 0.0f, 1e-5f);
        EXPECT_GE(targets[2], 2.0f);
        // The same feel everywhere: the same share of the width steers the same way.
        if (landscape.empty()) landscape = targets;
        for (size_t k = 0; k < targets.size(); ++k) EXPECT_NEAR(targets[k], landscape[k], 1e-4f);
        // And the steering gets the ball there.
        s.PointAt(0.0f);
        s.StartRun();
        s.Frames(60);
        EXPECT_NEAR(s.BallPos().x, targets[0], 1e-3f);
    }
}

TEST(ProgressTracking, APortraitScreenFollowsWithAThird) {
    RunScene s;
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.tracking->cameraSet.divider, 2);
    // The device turns (or the window is made tall) while the scene runs.
    Services::Of(s.engine).screen.width = 720;
    Services::Of(s.engine).screen.height = 1280;
    s.Frames(2);
    EXPECT_FLOAT_EQ(MainValues::widthSize, 0);
    EXPECT_FLOAT_EQ(s.tracking->cameraSet.divider, 3);
}

TEST(ProgressTracking, PreviewRunsDoNotSteer) {
    RunSceneOptions o;
    o.preview = true;
    RunScene s(o);
    EXPECT_FALSE(s.tracking->track);
    s.PointAt(0.9f);
    s.StartRun();
    s.Frames(30);
    EXPECT_FLOAT_EQ(s.BallPos().x, 0);
    EXPECT_GT(s.BallPos().z, 5);
}

TEST(ProgressTracking, AfterALossTheBallStopsAndTheRigSlowsByFivePerSecond) {
    RunScene s;
    s.StartRun();
    s.Frames(9);
    s.tracking->ProcessLevel(2);
    const float ballZ = s.BallPos().z;
    const float markerZ = s.progress->transform.position().z;
    s.Frames(60);
    EXPECT_FLOAT_EQ(s.BallPos().z, ballZ);
    EXPECT_NEAR(s.tracking->cameraSpeed, 3, 1e-3f);
    EXPECT_NEAR(s.progress->transform.position().z, markerZ + 8, 1e-3f);
    s.Frames(60);
    EXPECT_EQ(s.tracking->cameraSpeed, 0);
}

TEST(ProgressTracking, AfterAWinTheRigStopsWithinFourThirdsOfASecond) {
    RunScene s;
    s.StartRun();
    s.tracking->ProcessLevel(4);
    s.Frames(79);
    EXPECT_FLOAT_EQ(s.tracking->speed, 8);
    EXPECT_GT(s.tracking->cameraSpeed, 0);
    s.Frames(2);
    EXPECT_EQ(s.tracking->cameraSpeed, 0);
    // The ball keeps rolling towards the finish sequence and is not steered any more.
    s.PointAt(0.9f);
    const glm::vec3 before = s.BallPos();
    s.Frames(10);
    EXPECT_FLOAT_EQ(s.BallPos().x, before.x);
    EXPECT_NEAR(s.BallPos().z, before.z + 80 * kStep, 1e-3f);
}

TEST(ProgressTracking, ResetPosesAndProcessLevel) {
    RunScene s;
    s.StartRun();
    s.Frames(30);
    s.tracking->ProcessLevel(2);
    s.Frames(10);
    s.tracking->ProcessLevel(7);  // nothing
    EXPECT_TRUE(s.tracking->lose);
    s.tracking->ProcessLevel(3);
    EXPECT_EQ(s.BallPos(), glm::vec3(0, 0, 2));
    EXPECT_FLOAT_EQ(s.rig->transform.position().z, 0);
    EXPECT_FLOAT_EQ(s.progress->transform.position().z, 0);
    EXPECT_FALSE(s.tracking->run || s.tracking->lose || s.tracking->win);
    EXPECT_FLOAT_EQ(s.tracking->cameraSpeed, 8);
    s.tracking->ProcessLevel(1);
    EXPECT_TRUE(s.tracking->run);
}

TEST(ProgressTracking, TheFirstFingerDownSteersAndASecondOneDoesNotTakeOver) {
    RunScene s;
    s.StartRun();
    const float w = float(Services::Of(s.engine).screen.width), h = float(Services::Of(s.engine).screen.height);
    const auto finger = [&](int id, float fraction, TouchPhase phase) { return Touch{id, {fraction * w, 0.5f * h}, phase}; };
    const float left = s.tracking->SteeringTarget({0.3f * w, 0.5f * h, 0}), right = s.tracking->SteeringTarget({0.9f * w, 0.5f * h, 0});
    s.input().SetTouches({finger(0, 0.3f, TouchPhase::Began)});
    s.Frames(60);
    EXPECT_NEAR(s.BallPos().x, left, 1e-3f);
    // A thumb resting on the other side of the screen leaves the ball where the first finger has it.
    s.input().SetTouches({finger(0, 0.3f, TouchPhase::Stationary), finger(1, 0.9f, TouchPhase::Began)});
    s.Frames(60);
    EXPECT_NEAR(s.BallPos().x, left, 1e-3f);
    // Once the first finger is lifted, the one still down steers.
    s.input().SetTouches({finger(1, 0.9f, TouchPhase::Stationary)});
    s.Frames(60);
    EXPECT_NEAR(s.BallPos().x, right, 1e-3f);
}

class SteeringPreference : public velvane::testutil::TempDataFolder {};

TEST_F(SteeringPreference, SensibilityZeroHalvesTheGainOfSensibilityOne) {
    float targets[2];
    for (int k = 0; k < 2; ++k) {
        Settings::SetFloat("Sensibility", float(k));
        RunScene s;
        EXPECT_FLOAT_EQ(s.tracking->sensePref, 0.5f + 0.5f * float(k));
        targets[k] = s.tracking->SteeringTarget({1000, 360, 0});
    }
    EXPECT_NE(targets[1], 0);
    EXPECT_NEAR(targets[0], targets[1] / 2, 1e-5f);
}

TEST_F(SteeringPreference, AMissingSettingCountsAsZero) {
    RunScene s;
    EXPECT_FLOAT_EQ(s.tracking->sensePref, 0.5f);
}

}  // namespace
