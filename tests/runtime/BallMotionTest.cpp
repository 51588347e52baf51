// The ball's frame loop: percentage, finish line and glide, airborne motions with their height
// layers, the fly's camera, invisibility and the camera tilt, and what a death reports.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::GlobalValues::MainValues;
using velvane::testutil::RunScene;
using velvane::testutil::RunSceneOptions;

namespace {

/// A scene whose ball frame loop runs while a test moves the ball by hand.
class BallLoop : public ::testing::Test {
protected:
    BallLoop() { s.events->SetEnabled(true); }
    /// One frame with the ball at z (x 0, on the ground unless a motion lifts it).
    void At(float z, float x = 0) {
        s.PlaceBall(x, z, s.BallPos().y);
        s.engine.Frame();
    }
    RunScene s;
};

TEST_F(BallLoop, PercentageShowsTheWholePercentReached) {
    // L = 60: 0 % up to z = 1.5, 100 % from z = L - 1 = 59.
    struct Case {
        float z;
        const char* shown;
        float percent;
    };
    const Case cases[] = {{0, "0%", 0}, {1.5f, "0%", 0}, {2, "0%", 0.869565f}, {30.25f, "50%", 50},
                          {58.9f, "99%", 99.826087f}, {59, "100%", 100}};
    for (const Case& c : cases) {
        At(c.z);
        EXPECT_EQ(s.percentLabel->text(), c.shown) << c.z;
        EXPECT_NEAR(s.events->lastpercentage, c.percent, 1e-3f) << c.z;
    }
}

TEST_F(BallLoop, TheFinishLineIsCrossedOnceAtLMinusOne) {
    At(58.99f);
    EXPECT_FALSE(s.events->win);
    At(59, 0.8f);
    EXPECT_TRUE(s.events->win);
    EXPECT_TRUE(MainValues::win);
    EXPECT_TRUE(s.tracking->win);
    EXPECT_EQ(s.events->endPoses[0], glm::vec3(0.8f, 0, 59));
    s.events->endPoses[0].x = 5;  // a second crossing would record it again
    At(60);
    EXPECT_FLOAT_EQ(s.events->endPoses[0].x, 5);
}

TEST_F(BallLoop, AfterTheFinishTheBallGlidesToTheCentreAndVanishesWithABurst) {
    At(59, 1.8f);
    At(63.5f, 1.8f);  // halfway from L - 1 to L + 8
    EXPECT_NEAR(s.BallPos().x, 0.9f, 1e-4f);
    At(69.5f, 1.8f);
    EXPECT_NEAR(s.BallPos().x, 0, 1e-4f);
    EXPECT_EQ(s.display->Finishes(), 0);
    EXPECT_TRUE(s.events->rend->enabled());
    At(69.51f);
    EXPECT_FALSE(s.events->rend->enabled());
    EXPECT_FALSE(s.tracking->rolling);
    EXPECT_TRUE(s.pop->activeSelf());
    ASSERT_EQ(s.display->Finishes(), 1);
    EXPECT_FLOAT_EQ(s.display->LastFinish()->percent, 100);
    EXPECT_TRUE(s.shake->enabled());
    EXPECT_FLOAT_EQ(s.shake->magntude, 4);
    At(70);  // the body is gone: no second result
    EXPECT_EQ(s.display->Finishes(), 1);
}

struct MotionCase {
    const char* name;
    std::uint8_t kind;
    float start;
    float endZ;  // first z with progress 1
    std::vector<std::pair<float, std::uint8_t>> layers;  // z, layer
};

TEST_F(BallLoop, MotionsEndAtTheirStartRowPlusTheirLengthWithTheirLayers) {
    const MotionCase cases[] = {
        {"jump from 10.3", kJump, 10.3f, 14, {{10.3f, 1}, {11, 2}, {12, 2}, {13, 2}}},
        {"jump from 10.5 uses row 10", kJump, 10.5f, 14, {{10.5f, 1}, {11.2f, 2}, {13.4f, 2}}},
        {"super jump", kSuperJump, 20, 31, {{20, 1}, {21, 1}, {22, 2}, {26, 2}, {27, 1}, {28, 0}, {30.9f, 0}}},
        {"small jump keeps the layer", kSmallJump, 5, 7, {{5, 0}, {6, 0}}},
        {"fly", kFly, 10, 45, {{10, 1}, {11, 1}, {12, 2}, {43, 2}, {44, 0}}},
    };
    for (const MotionCase& c : cases) {
        s.events->isJumping = c.kind;
        s.events->jumpingHeight = 0;
        (c.kind == kSmallJump ? s.events->smalljumpStart : s.events->jumpStart) = c.start;
        for (auto [z, layer] : c.layers) {
            At(z);
            EXPECT_EQ(s.events->jumpingHeight, layer) << c.name << " at " << z;
        }
        At(c.endZ - 0.01f);
        EXPECT_EQ(s.events->isJumping, c.kind) << c.name;
        At(c.endZ);
        EXPECT_EQ(s.events->isJumping, kNoMotion) << c.name;
        EXPECT_EQ(s.events->jumpingHeight, 0) << c.name << ": the landing entry";
        EXPECT_NEAR(s.BallPos().y, 0, 1e-5f) << c.name << ": lands at the start height";
    }
}

TEST_F(BallLoop, HeightFollowsTheCurveTimesTheMultiplier) {
    s.events->isJumping = kJump;
    s.events->jumpStart = 10;
    At(12);  // halfway: the top of the curve, times jumpHeight 2
    EXPECT_NEAR(s.BallPos().y, 2, 1e-5f);
    s.events->isJumping = kSmallJump;
    s.events->smalljumpStart = 20;
    At(21);
    EXPECT_NEAR(s.BallPos().y, 1, 1e-5f);
}

TEST_F(BallLoop, TheFlyPitchesAndLowersTheCameraAndTheTrailGoesAtTheEnd) {
    s.flyEffect->SetActive(true);
    s.events->isJumping = kFly;
    s.events->jumpStart = 10;
    At(25);  // curve 1 in the middle of the fly
    const glm::vec3 euler = s.pivot->transform.eulerAngles();
    EXPECT_NEAR(euler.x, 350, 1e-3f);  // -10 degrees
    EXPECT_NEAR(s.pivot->transform.position().y, -0.5f, 1e-5f);
    EXPECT_NEAR(s.BallPos().y, 2, 1e-5f);
    EXPECT_TRUE(s.flyEffect->activeSelf());
    At(45);
    EXPECT_FALSE(s.flyEffect->activeSelf());
    EXPECT_NEAR(s.pivot->transform.position().y, 0, 1e-5f);  // the curve ends at 0: level again
}

struct EndInTheAirCase {
    const char* name;
    std::uint8_t kind;
    bool dies;  // else crosses the finish line
};

/// A run whose ball is in the middle of a motion started at row 40, with the trail shown; at
/// z = 50 the fly's camera curve is at 1.
void InTheAir(RunScene& s, std::uint8_t kind) {
    s.StartRun();
    s.flyEffect->SetActive(true);
    s.events->isJumping = kind;
    s.events->jumpStart = 40;
    s.PlaceBall(0, 50);
    s.engine.Frame();
}

bool CameraLevel(const RunScene& s, float tolerance) {
    return std::abs(s.pivot->transform.position().y) <= tolerance &&
           glm::length(s.pivot->transform.forward() - glm::vec3(0, 0, 1)) <= tolerance;
}

TEST(BallInTheAir, ARunThatEndsInTheAirTakesTheTrailAwayAndLevelsTheCameraOut) {
    const EndInTheAirCase cases[] = {
        {"death during a fly", kFly, true},
        {"finish during a fly", kFly, false},
        {"death during a super jump", kSuperJump, true},
        {"finish during a super jump", kSuperJump, false},
    };
    for (const EndInTheAirCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunScene s;
        InTheAir(s, c.kind);
        const float sunk = s.pivot->transform.position().y;
        if (c.dies) s.events->Safe = false;
        else s.PlaceBall(0, 59.01f, s.BallPos().y);
        s.engine.Frame();
        EXPECT_FALSE(s.flyEffect->activeSelf());
        // No jump: the camera starts from where the fly left it, and is level within a second.
        EXPECT_NEAR(s.pivot->transform.position().y, sunk, 0.1f);
        s.Frames(60);
        EXPECT_TRUE(CameraLevel(s, 1e-5f));
        EXPECT_FALSE(s.flyEffect->activeSelf());
    }
}

TEST(BallInTheAir, ARestartWhileTheCameraLevelsOutLeavesItLevel) {
    RunScene s;
    InTheAir(s, kFly);
    s.events->Safe = false;
    s.Frames(3);
    s.stats->Restart();
    s.Frames(60);
    EXPECT_TRUE(CameraLevel(s, 1e-6f));
}

TEST_F(BallLoop, PastTheFinishAndInPreviewNoMotionAdvances) {
    s.events->isJumping = kJump;
    s.events->jumpStart = 58.5f;
    At(59.5f);
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_FLOAT_EQ(s.BallPos().y, 0);
}

TEST_F(BallLoop, InvisibilityShrinksTheBallHidesTheShadowAndHoldsAFly) {
    s.events->isYinxing = 1;
    s.events->yinxingStart = 10.4f;  // runs from row 10 over 18 units, to z = 28
    At(19);
    EXPECT_NEAR(s.body->transform.localScale.x, 0.5f, 1e-5f);
    EXPECT_FALSE(s.shadow->activeSelf());
    // A super jump uses the invisibility table; a fly stands still.
    s.events->isJumping = kSuperJump;
    s.events->jumpStart = 20;
    At(26);
    EXPECT_EQ(s.events->jumpingHeight, 1);
    s.events->isJumping = kFly;
    s.events->jumpStart = 20;
    s.events->jumpingHeight = 2;
    At(27);
    EXPECT_EQ(s.events->isJumping, kFly);
    EXPECT_EQ(s.events->jumpingHeight, 2);
    s.events->isJumping = kNoMotion;
    At(28);
    EXPECT_EQ(s.events->isYinxing, 0);
    EXPECT_TRUE(s.shadow->activeSelf());
    EXPECT_NEAR(s.body->transform.localScale.x, 1, 1e-5f);
}

TEST_F(BallLoop, TheCameraTiltRollsByTheCurveAndEndsAfterItsLength) {
    s.events->qdeg = 20;
    s.events->isQingxieL = 1;
    s.events->qingxieLStart = 10;
    At(10);
    EXPECT_NEAR(std::fmod(s.pivot->transform.eulerAngles().z + 360.0f, 360.0f), 0, 1e-3f);  // curve 1: level
    At(35.5f);  // curve 0: a roll of (0 - 1) * 20
    EXPECT_NEAR(s.pivot->transform.eulerAngles().z, 340, 1e-3f);
    At(61);  // the level ends at 60 but the tilt would end at z > 61
    EXPECT_EQ(s.events->isQingxieL, 1);
}

TEST(BallDeath, ALossReportsAtMostNinetyNinePercentAndStopsTheLoop) {
    RunScene s;
    s.StartRun();
    s.events->isJumping = kJump;
    s.events->jumpStart = 3;
    s.events->Safe = false;  // as a check leaves it when the ball falls or is hit
    s.engine.Frame();
    ASSERT_EQ(s.display->Finishes(), 1);
    EXPECT_FALSE(s.events->enabled());
    EXPECT_EQ(s.events->isJumping, kNoMotion);
    EXPECT_EQ(s.events->jumpStart, 0);
    EXPECT_TRUE(MainValues::loose);
    EXPECT_TRUE(s.tracking->lose);

    RunScene late;
    late.StartRun();
    late.PlaceBall(0, 58.99f);
    late.events->Safe = false;
    late.engine.Frame();
    ASSERT_EQ(late.display->Finishes(), 1);
    EXPECT_FLOAT_EQ(late.display->LastFinish()->percent, 99);
}

}  // namespace
