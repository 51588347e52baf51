// Sliding rows: their swing against the progress, their phase by `steps`, their side, the
// rolling mode and the removal of an emptied row.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "AnimationTrack.h"
#include "objects/Sliding.h"

using namespace velvane;
using velvane::testutil::ProgressTrack;

namespace {

constexpr float kRow = 30;
constexpr float kPi = glm::pi<float>();

class SlidingTest : public ::testing::Test, protected ProgressTrack {
protected:
    Sliding& Row(std::uint8_t steps, bool r, float x = -2) {
        SceneObject& root = engine.CreateObject("rowGroup");
        root.transform.SetPosition({x, 0.5f, kRow});
        engine.CreateObject("tile", &root);
        auto& s = root.AddComponent<Sliding>();
        s.steps = steps;
        s.r = r;
        return s;
    }
    /// Progress at which the swing phase (offset + u) of a row equals `phase`.
    static float ProgressForPhase(const Sliding& s, float phase) {
        return (phase - s.offset) * -s.speed - 2.0f * float(s.steps) - 0.5f + kRow;
    }
};

TEST_F(SlidingTest, ARowSwingsBetweenItsStartAndFourColumnsAside) {
    for (bool r : {false, true}) {
        Sliding& s = Row(1, r);
        engine.Frame();  // takes its start
        EXPECT_EQ(s.startPos, glm::vec3(-2, 0.5f, kRow));
        const float side = r ? -1.0f : 1.0f;
        // w = sin(3 pi / 2 + phase * pi): -1 at phase 0 (start), 1 at phase 1 (4 aside).
        const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 2}, {1, 4}, {1.5f, 2}, {2, 0}, {-1, 4}};
        for (auto [phase, aside] : cases) {
            FrameAt(ProgressForPhase(s, phase));
            const glm::vec3 p = s.gameObject().transform.position();
            EXPECT_NEAR(p.x, -2 + side * aside, 1e-3) << "phase " << phase << (r ? " towards -x" : " towards +x");
            EXPECT_FLOAT_EQ(p.y, 0.5f);
            EXPECT_FLOAT_EQ(p.z, kRow);
        }
        engine.Destroy(&s.gameObject());
        engine.Frame();
    }
}

TEST_F(SlidingTest, RowsOneStepApartAreTwoUnitsOfProgressApartInTheirSwing) {
    Sliding& a = Row(0, false);
    Sliding& b = Row(1, false);
    Sliding& c = Row(3, false);
    engine.Frame();
    for (float P = kRow - 20; P < kRow + 10; P += 1.7f) {
        EXPECT_NEAR(a.PlainX(P + 2), b.PlainX(P), 1e-4) << P;
        EXPECT_NEAR(a.PlainX(P + 6), c.PlainX(P), 1e-4) << P;
    }
    // And the full cycle: there and back once per 2 * speed of progress.
    EXPECT_NEAR(a.PlainX(kRow), a.PlainX(kRow + 18), 1e-3);
    EXPECT_GT(std::abs(a.PlainX(kRow) - a.PlainX(kRow + 9)), 1.0f);
}

TEST_F(SlidingTest, AnEmptiedRowRemovesItself) {
    Sliding& s = Row(0, false);
    const Ref<SceneObject> row = &s.gameObject();
    engine.Destroy(row->Child(0));
    engine.Frame();
    ASSERT_TRUE(row);
    engine.Frame();
    EXPECT_FALSE(row);
}

TEST_F(SlidingTest, TheRollingModeTakesItsPlaceFromThreeLevelsUpAndRollsItsVisual) {
    SceneObject& top = engine.CreateObject("top");
    top.transform.localPosition = {1, 0, 0};
    SceneObject& middle = engine.CreateObject("middle", &top);
    SceneObject& holder = engine.CreateObject("holder", &middle);
    holder.transform.SetPosition({0, 0, 12});
    SceneObject& roller = engine.CreateObject("roller", &holder);
    SceneObject& visual = engine.CreateObject("visual", &roller);
    for (bool r : {false, true}) {
        auto& s = roller.AddComponent<Sliding>();
        s.rolling = &visual;
        s.r = r;
        engine.Frame();
        EXPECT_FLOAT_EQ(s.startPos.x, 1);
        EXPECT_FLOAT_EQ(s.startPos.z, 12);  // its own world z
        EXPECT_EQ(s.steps, r ? 1 : 3);       // 2 - x towards -x, x + 2 towards +x
        // u = (P + 2 steps + 0.5 - z) / -speed; w = sin(3 pi / 2 + u pi); x = -start.x +- 2 w.
        const float P = 5;
        FrameAt(P);
        const float u = (P + 2.0f * float(s.steps) + 0.5f - 12.0f) / -9.0f;
        const float w = std::sin(3 * kPi / 2 + u * kPi);
        const float x = r ? -1 - 2 * w : -1 + 2 * w;
        EXPECT_NEAR(roller.transform.localPosition.x, x, 1e-4);
        const glm::quat roll = EulerToQuat({0, 0, x * -25 * kPi});
        EXPECT_NEAR(std::abs(glm::dot(visual.transform.localRotation, roll)), 1, 1e-5);
        EXPECT_TRUE(roller.activeSelf());  // a roller has no tiles of its own and stays
        engine.Destroy(&s);
        engine.Frame();
    }
}

}  // namespace
