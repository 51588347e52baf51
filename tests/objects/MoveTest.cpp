// Track pieces moved by the progress marker (moving tiles and sliders, rising and sinking roads,
// leaning rows), the pads' springs and the mover marker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "AnimationTrack.h"
#include "objects/JumpPad.h"
#include "objects/Leaning.h"
#include "objects/MoverVisual.h"
#include "objects/Move.h"
#include "objects/Road.h"
#include "platform/AudioClip.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"

using namespace velvane;
using velvane::testutil::ProgressTrack;

namespace {

// The z of the row under test. Cases give the progress as a distance before it, so a case with 4
// runs with the progress at 36.
constexpr float kRow = 40;
constexpr float kPi = glm::pi<float>();

class MoveTest : public ::testing::Test, protected ProgressTrack {
protected:
    // startPos is an offset from pos, not a place: {1, 0, 40} plus {-1, 0, 2} puts the start at
    // {0, 0, 42}. The tile is its own anim, so the Move shifts the very object it sits on.
    Move& MovingTile(bool slider) {
        tile = &engine.CreateObject("tile");
        auto& move = tile->AddComponent<Move>();
        move.anim = tile;
        move.pos = {1, 0, kRow};
        move.startPos = {-1, 0, 2};
        move.slider = slider;
        return move;
    }
    glm::vec3 TileAt(float progressZ) {
        FrameAt(progressZ);
        return tile->transform.position();
    }
    SceneObject* tile = nullptr;
};

void ExpectVec(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// The way is covered between 5.5 and 2.5 units before the row, so at 4 the share is (5.5 - 4) /
// (5.5 - 2.5) = 0.5 and the tile is at {0.5, 0, 41}. One tile runs through the cases in order, and
// the last steps back from beyond the row: the place follows from the current progress, not from
// what was reached before.
TEST_F(MoveTest, AMovingTileFliesInBetweenItsReactionDistanceAndItsFinishOffset) {
    MovingTile(false);
    const glm::vec3 place{1, 0, kRow}, start{0, 0, kRow + 2};
    struct Case {
        float before;  // progress this far before the row
        glm::vec3 expected;
        const char* what;
    };
    const Case cases[] = {
        {20, start, "far away: at its offset"},
        {5.5f, start, "at the reaction distance: still at its offset"},
        {4, (start + place) / 2.0f, "half way"},
        {2.5f, place, "at the finish offset: in place"},
        {0, place, "on the row"},
        {-3, place, "passed"},
        {4, (start + place) / 2.0f, "backwards again"},
    };
    for (const Case& c : cases) ExpectVec(TileAt(kRow - c.before), c.expected, c.what);

    curves[5] = AnimationCurve::Linear(0, 0, 1, 0.25f);  // the move's shape is the shared curve 5
    // The share is 1 here and the new curve yields 0.25 for it, so the tile stops a quarter of the
    // way, at {0.25, 0, 41.5}. The curve was replaced after the Move had already run, so it must
    // be looked up when used.
    ExpectVec(TileAt(kRow - 2.5f), start + (place - start) * 0.25f, "shaped by curve 5");
}

// With the divisor 1.5 a full swing takes 2 * pi * 1.5 = 3 * pi, about 9.42 units of progress; 6 *
// kPi below is two swings. A slider goes on swinging after its row is passed.
TEST_F(MoveTest, ASliderSwingsOnASineOfTheProgress) {
    MovingTile(true);
    const glm::vec3 place{1, 0, kRow}, start{0, 0, kRow + 2};
    // t = (sin((P - 1.1 - row) / -1.5) + 1) / 2
    const float inPlace = kRow + 1.1f - 1.5f * kPi / 2;  // sine at 1
    // The divisor is negative, so more progress makes the argument smaller: 1.5 * pi / 2 past the
    // middle gives -pi / 2 and t = 0, the same distance before it gives t = 1.
    const float atOffset = kRow + 1.1f + 1.5f * kPi / 2;  // sine at -1
    ExpectVec(TileAt(kRow + 1.1f), (start + place) / 2.0f, "sine 0: half way");
    ExpectVec(TileAt(inPlace), place, "sine 1: in place");
    ExpectVec(TileAt(atOffset), start, "sine -1: at the offset");
    ExpectVec(TileAt(inPlace + 3 * kPi), place, "one full swing later");
    ExpectVec(TileAt(inPlace - 6 * kPi), place, "and before");
}

TEST_F(MoveTest, AMoveWithoutAProgressMarkerWaitsForOne) {
    // Taken away before the Move is added, so that its creation cannot pick the marker up.
    GlobalValues::MainValues::levelProgress = nullptr;
    Move& move = MovingTile(false);
    // With the progress on the row, a Move that had the marker would put the tile at {1, 0, 40}.
    // Finding it at the origin shows it was not even set to its start offset.
    At(kRow);
    engine.Frame();
    ExpectVec(tile->transform.position(), {0, 0, 0}, "nothing moved");
    GlobalValues::MainValues::levelProgress = progress;
    engine.Frame();  // takes the marker
    engine.Frame();
    ExpectVec(tile->transform.position(), move.pos, "follows it once there is one");
}

// The component sits on the road, but its child tile is what moves, so heights are read from the
// child's local position. After each call of Road, road and inner point at the newest pair.
class RoadTest : public ::testing::Test, protected ProgressTrack {
protected:
    template <typename R>
    R& Road() {
        road = &engine.CreateObject("road");
        inner = &engine.CreateObject("tile", road);
        auto& r = road->AddComponent<R>();
        r.anim = inner;
        r.pos = kRow;
        return r;
    }
    float HeightAt(float progressZ) {
        FrameAt(progressZ);
        return inner->transform.localPosition.y;
    }
    SceneObject *road = nullptr, *inner = nullptr;
};

// The height changes between 7.5 and 1 units before the row. At 4.25 the share is (7.5 - 4.25) /
// 6.5 = 0.5, which leaves half of the 5 units to go.
TEST_F(RoadTest, RisingAndSinkingRoadsMoveBetweenTheirStartAndEndDistances) {
    // The sinking heights fit 5 * (v - 1) for a curve value v: 2 gives 5, 1.5 gives 2.5 and 1
    // gives 0.
    curves[6] = AnimationCurve::Linear(0, 2, 1, 1);  // sinking: from one height above to the place
    struct Case {
        bool up;
        float before, height;
    };
    const Case cases[] = {
        {true, 20, -5},   {true, 7.5f, -5}, {true, 4.25f, -2.5f}, {true, 1, 0}, {true, -2, 0},
        {false, 20, 5},   {false, 7.5f, 5}, {false, 4.25f, 2.5f}, {false, 1, 0},
    };
    for (const Case& c : cases) {
        if (c.up) Road<RoadUp>();
        else Road<RoadDown>();
        EXPECT_NEAR(HeightAt(kRow - c.before), c.height, 1e-4) << (c.up ? "up " : "down ") << c.before;
        EXPECT_FLOAT_EQ(inner->transform.localPosition.x, 0);
        // Destroyed objects go at the end of a frame, so one is run here to keep this road from
        // living on beside the next case's.
        engine.Destroy(road);
        engine.Frame();
    }
}

TEST_F(RoadTest, ARoadWhoseTileIsGoneRemovesItselfInTheNextFrame) {
    Road<RoadUp>();
    // A Ref turns false once its object is gone, while the raw pointer in road would dangle.
    const Ref<SceneObject> piece = road;
    engine.Destroy(inner);
    engine.Frame();  // the tile goes at the end of this frame
    ASSERT_TRUE(piece);
    engine.Frame();
    EXPECT_FALSE(piece);
}

TEST_F(RoadTest, ALeaningRowTurnsInBetweenSevenAndOneUnitsBeforeItsRow) {
    SceneObject& root = engine.CreateObject("row");
    root.transform.SetPosition({0, 0, kRow});
    engine.CreateObject("tile", &root);
    auto& lean = root.AddComponent<Leaning>();
    lean.angle = 40;
    // No frame has run yet: the position is taken as the component is added, so the row must be
    // placed before that.
    EXPECT_FLOAT_EQ(lean.startPos.z, kRow);
    // The angle falls evenly with the distance: at 4 it is 40 * (4 - 1) / (7 - 1) = 20.
    const std::pair<float, float> cases[] = {{10, 40}, {7, 40}, {4, 20}, {1, 0}, {-1, 0}};
    for (auto [before, angle] : cases) {
        FrameAt(kRow - before);
        EXPECT_NEAR(lean.AngleAt(kRow - before), angle, 1e-4) << before;
        const glm::quat expected = EulerToQuat({0, 0, angle});
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(root.transform.localRotation, expected)), 1, 1e-5) << before;
    }
    engine.Destroy(root.Child(0));
    engine.Frame();
    const Ref<SceneObject> gone = &root;
    engine.Frame();
    EXPECT_FALSE(gone);  // nothing left to lean
}

class PadTest : public ::testing::Test, protected ProgressTrack {
protected:
    template <typename P>
    P& Pad() {
        SceneObject& root = engine.CreateObject("pad");
        rest = &engine.CreateObject("rest", &root);
        rest->transform.localPosition = {0.25f, 0.5f, 0.75f};
        // Starts at the parent's origin, unlike the resting part, so coordinates that match later
        // show that it was put where the resting part is.
        out = &engine.CreateObject("stretched", &root);
        out->SetActive(false);
        auto& p = root.AddComponent<P>();
        p.part1 = rest;
        p.part2 = out;
        // Out to 1 at 0.25, back at 0.5, then resting.
        p.jumpAnimation = AnimationCurve({{0, 0, 4, 4}, {0.25f, 1, -4, -4}, {0.5f, 0, -4, 0}});
        return p;
    }
    SceneObject *rest = nullptr, *out = nullptr;
};

TEST_F(PadTest, AJumpPadSpringsAlongItsLocalZOnceTriggered) {
    JumpPad& pad = Pad<JumpPad>();
    Frames(5);
    EXPECT_FLOAT_EQ(pad.progress, 0);  // nothing until the ball jumps from it
    pad.Trigger();
    // Progress runs at twice the time: 2 * 0.0625 = 0.125.
    engine.SetFixedStep(0.0625f);  // progress 0.125 a frame
    engine.Frame();
    EXPECT_FLOAT_EQ(pad.progress, 0.125f);
    const float c = pad.jumpAnimation.Evaluate(0.125f);
    EXPECT_GT(c, 0);
    EXPECT_FLOAT_EQ(rest->transform.localPosition.z, c);
    EXPECT_FLOAT_EQ(out->transform.localPosition.z, c);
    EXPECT_FLOAT_EQ(out->transform.localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(out->transform.localPosition.y, 0.5f);
    EXPECT_FALSE(rest->activeSelf());
    EXPECT_TRUE(out->activeSelf());

    pad.Trigger();  // a second jump restarts nothing
    engine.Frame();
    // 0.125 + 0.125; a restart would read 0.125 once more.
    EXPECT_FLOAT_EQ(pad.progress, 0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(pad.progress, 0.5f);
    EXPECT_FLOAT_EQ(rest->transform.localPosition.z, 0);
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_FALSE(out->activeSelf());
    engine.Frame();
    EXPECT_FLOAT_EQ(pad.progress, 0.625f);  // keeps evaluating its curve
}

// The height is minus half the curve. At progress 0.2 the curve is -1, so y is 0.5 with the
// stretched part shown; at 0.4 it is 1, so y is -0.5 and the resting part is already back.
TEST_F(PadTest, ASmallJumpPadSpringsDownwardsAlongItsLocalYByHalfTheCurve) {
    SmallJump& pad = Pad<SmallJump>();
    pad.jumpAnimation = AnimationCurve({{0, 0, 0, 0}, {0.2f, -1, 0, 0}, {0.4f, 1, 0, 0}, {0.6f, 0, 0, 0}});
    pad.Trigger();
    engine.SetFixedStep(0.1f);  // progress 0.2 a frame
    struct Step {
        float y;
        bool resting;
    };
    const Step steps[] = {{0.5f, false}, {-0.5f, true}, {0, true}};
    for (const Step& s : steps) {
        engine.Frame();
        EXPECT_NEAR(rest->transform.localPosition.y, s.y, 1e-5) << pad.progress;
        EXPECT_FLOAT_EQ(out->transform.localPosition.z, 0.75f);
        EXPECT_EQ(rest->activeSelf(), s.resting) << pad.progress;
        EXPECT_EQ(out->activeSelf(), !s.resting) << pad.progress;
    }
}

TEST(MoverVisualTest, ActivatingShowsTheActiveLookAndSounds) {
    Engine engine;
    SceneObject& marker = engine.CreateObject("marker");
    SceneObject& idle = engine.CreateObject("idle", &marker);
    SceneObject& on = engine.CreateObject("on", &marker);
    on.SetActive(false);
    auto& inner = engine.CreateObject("arrow", &on).AddComponent<MeshRenderer>();
    auto& sound = marker.AddComponent<AudioSource>();
    // 800 samples at 8000 a second are a tenth of a second of silence, and no frame runs before
    // isPlaying is asked.
    sound.clip = std::make_shared<AudioClip>("click", 1, 8000, std::vector<float>(800, 0.0f));
    auto& visual = marker.AddComponent<MoverVisual>();
    visual.part1 = &idle;
    visual.part2 = &on;
    visual.sound = &sound;

    auto material = std::make_shared<Material>();
    visual.SetMaterial(material);
    EXPECT_EQ(inner.sharedMaterial, material);  // inactive looks are coloured too

    visual.Active();
    EXPECT_FALSE(idle.activeSelf());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_TRUE(sound.isPlaying());

    engine.CreateObject("bare marker").AddComponent<MoverVisual>().Active();  // without looks or sound: no failure
}

}  // namespace
