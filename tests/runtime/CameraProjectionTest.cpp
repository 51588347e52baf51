// Projection blending: MatrixLerp by hand, and the blend's timing in both directions.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "runtime/CameraProjection.h"

using namespace velvane;

namespace {

// Checks the blend between a camera's perspective and orthographic matrices, first as plain matrix
// arithmetic, then over time. The fixture puts a Camera and a CameraProjection on one object and
// records both target matrices before a blend starts. Tests raise the ChangeProjection flag, run
// frames of 0.125 s and compare the camera's matrix with a mix computed here. While a blend runs,
// the camera keeps its old orthographic flag; the flag flips on the last frame. Counting fills
// matrices with distinct values, so that a swapped element would show.
glm::mat4 Counting(float start) {
    glm::mat4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = start + float(4 * c + r);
    return m;
}

// Compares element by element with an absolute tolerance and names the column and row that differ.
void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5) << "[" << c << "][" << r << "]";
}

TEST(MatrixLerpTest, EveryElementMixesAndTIsClamped) {
    const glm::mat4 from = Counting(0);   // 0 .. 15
    const glm::mat4 to = Counting(0) * -2.0f;  // 0 .. -30
    // For each element e going to -2e, a quarter of the way is e * (1 - 0.75): 8 becomes 2.
    glm::mat4 quarter;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) quarter[c][r] = float(4 * c + r) * (1 - 0.25f * 3);  // e + (-2e - e) / 4
    ExpectNear(MatrixLerp(from, to, 0.25f), quarter);
    ExpectNear(MatrixLerp(from, to, 0), from);
    ExpectNear(MatrixLerp(from, to, 1), to);
    ExpectNear(MatrixLerp(from, to, -3), from);
    ExpectNear(MatrixLerp(from, to, 7), to);
    // The last elements are 1 + 15 = 16 and 3 + 15 = 18, so halfway is 17.
    EXPECT_FLOAT_EQ(MatrixLerp(Counting(1), Counting(3), 0.5f)[3][3], 17);
}

class CameraProjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(0.125f);  // a quarter of the default blend per frame
        SceneObject& o = engine.CreateObject("camera");
        camera = &o.AddComponent<Camera>();
        // Set before the two reference matrices are taken, because both must use the aspect that
        // the blend will use.
        camera->SetAspect(2);
        blend = &o.AddComponent<CameraProjection>();
        blend->camera = camera;
        perspective = Default(false);
        orthographic = Default(true);
    }
    // Reads the matrix for either mode by switching the flag for a moment and putting it back. It
    // has to run before a blend, whose override would hide the camera's own matrix.
    glm::mat4 Default(bool ortho) {
        const bool was = camera->orthographic;
        camera->orthographic = ortho;
        const glm::mat4 m = camera->projectionMatrix();
        camera->orthographic = was;
        return m;
    }
    Engine engine;
    Camera* camera = nullptr;
    CameraProjection* blend = nullptr;
    glm::mat4 perspective, orthographic;
};

// Progress grows by 0.125 / 0.5 = 0.25 a frame, and the mix uses its square root, so the matrix
// moves fastest at the start.
TEST_F(CameraProjectionTest, TowardsOrthographicByTheSquareRoot) {
    blend->ChangeProjection = true;
    engine.Frame();
    EXPECT_TRUE(blend->_changing);
    EXPECT_FALSE(blend->ChangeProjection);  // taken: it cannot start a second switch
    EXPECT_FLOAT_EQ(blend->_currentT, 0.25f);
    EXPECT_FALSE(camera->orthographic);
    ExpectNear(camera->projectionMatrix(), (perspective + orthographic) * 0.5f);  // √0.25 = 0.5

    engine.Frame();
    ExpectNear(camera->projectionMatrix(), MatrixLerp(perspective, orthographic, std::sqrt(0.5f)));
    engine.Frame();
    ExpectNear(camera->projectionMatrix(), MatrixLerp(perspective, orthographic, std::sqrt(0.75f)));
    engine.Frame();  // 0.5 s: the switch is complete
    EXPECT_FALSE(blend->_changing);
    EXPECT_TRUE(camera->orthographic);
    // The override has to go at the end, so that the camera computes its matrix from its own
    // settings again.
    EXPECT_FALSE(camera->hasProjectionOverride());
    ExpectNear(camera->projectionMatrix(), orthographic);
}

// In this direction progress is squared, for a slow start: 0.25 gives 0.0625 and 0.5 gives 0.25.
TEST_F(CameraProjectionTest, BackTowardsPerspectiveByTheSquare) {
    camera->orthographic = true;
    blend->ChangeProjection = true;
    engine.Frame();
    EXPECT_TRUE(camera->orthographic);
    ExpectNear(camera->projectionMatrix(), MatrixLerp(orthographic, perspective, 0.0625f));
    engine.Frame();
    ExpectNear(camera->projectionMatrix(), MatrixLerp(orthographic, perspective, 0.25f));
    engine.Frame();
    engine.Frame();
    EXPECT_FALSE(camera->orthographic);
    ExpectNear(camera->projectionMatrix(), perspective);
}

TEST_F(CameraProjectionTest, RequestsDuringABlendAreDropped) {
    blend->ChangeProjection = true;
    engine.Frame();
    blend->ChangeProjection = true;
    engine.Frame();
    EXPECT_FALSE(blend->ChangeProjection);
    // Progress went on from 0.25 to 0.5: the second request neither restarted the blend nor turned
    // it round.
    EXPECT_FLOAT_EQ(blend->_currentT, 0.5f);
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(camera->orthographic);
    // Six frames are more than the four a blend needs, so a request kept for later would have
    // switched the camera back by now.
    for (int k = 0; k < 6; ++k) engine.Frame();
    EXPECT_TRUE(camera->orthographic);  // the dropped request started nothing
    EXPECT_FALSE(blend->_changing);
}

TEST_F(CameraProjectionTest, OneRequestSwitchesOnceEvenWhenTheBlendFitsInAFrame) {
    // Shorter than one step of 0.125 s, so the blend starts and completes within the same frame.
    blend->ProjectionChangeTime = 0.1f;
    blend->ChangeProjection = true;
    engine.Frame();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FALSE(blend->_changing);
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FALSE(blend->_changing);
}

TEST_F(CameraProjectionTest, SlowerBlendTakesItsTime) {
    blend->ProjectionChangeTime = 1;
    blend->ChangeProjection = true;
    engine.Frame();
    ExpectNear(camera->projectionMatrix(), MatrixLerp(perspective, orthographic, std::sqrt(0.125f)));
    // With the first frame this makes seven, a progress of 0.875; the eighth reaches 1 and
    // completes the switch.
    for (int k = 0; k < 6; ++k) engine.Frame();
    EXPECT_TRUE(blend->_changing);
    engine.Frame();
    EXPECT_FALSE(blend->_changing);
    EXPECT_TRUE(camera->orthographic);
}

}  // namespace
