// Decoration components: the ToCurve easing, the group flying into its pose, parameters set by
// clip events, the portal rings, the speaker, the small timed motions, mirroring by side and
// the view lock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects/AnimatorTrigger.h"
#include "objects/AsymetricShuffle.h"
#include "objects/DecorMotion.h"
#include "objects/LeanControl.h"
#include "objects/PortalAnimation.h"
#include "objects/SpeakerObj.h"
#include "objects/ToCurve.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using namespace velvane;

namespace {

// The expected values come from the formula worked out by hand. a sets the steepness k = e^a, b
// the point m where the lower and upper halves meet, and c how much of a second curve is mixed
// into f, with weight c squared: 0.9 gives 0.81 and 0.3 gives 0.09.
TEST(ToCurveTest, MatchesHandComputedValues) {
    struct Case {
        float x, a, b, c, expected;
        const char* what;
    };
    // The small eps in the divisor shows in the first case: 0.125 / 0.50001 is 0.249995, not 0.25.
    // For c 0.3, f is 0.1 / (0.2 + 2.71828 * 0.3) = 0.0985, and the mix brings it down to 0.0973.
    const Case cases[] = {
        // k = 1, m = 0.5: f = 0.25 * 0.5 / (0.25 + 0.25 + eps), a straight line.
        {0.25f, 0, 0.5f, 0, 0.249995f, "k 1: linear"},
        // k = e^0.8 = 2.22554, below m: f = 0.15 / (0.3 + 2.22554 * 0.2) = 0.201310.
        {0.3f, 0.8f, 0.5f, 0, 0.201310f, "c 0: f alone"},
        // k = e^-0.6 = 0.548812, m = 1: f = 0.3 / (0.3 + 0.548812 * 0.7) = 0.438482;
        // s = 1 - 0.7^(1/k) = 0.477908; 0.81 s + 0.19 f = 0.470417.
        {0.3f, -0.6f, 1, -0.9f, 0.470417f, "c -0.9: 0.81 s + 0.19 f"},
        // k = e^0.5, above m = 0.4: f = 1 - 0.18 / (0.3 + 1.648721 * 0.3) = 0.773478;
        // e = 1 - (1 / 0.6)^(k - 1) * 0.3^k = 0.808648; 0.81 e + 0.19 f = 0.801966.
        {0.7f, 0.5f, 0.4f, 0.9f, 0.801966f, "c 0.9: 0.81 e + 0.19 f"},
        // b below 0 counts as 0: f = 1 - 0.4 / (0.4 + 0.548812 * 0.6) = 0.451527.
        {0.6f, -0.6f, -0.9f, 0, 0.451527f, "m clamped to 0"},
        // c = 0.3 is below 0.5: p = -0.09, 0.09 s + 0.91 f.
        {0.2f, 1, 0.5f, 0.3f, 0.097320f, "c 0.3 softens"},
        {-1, 0.8f, 0.5f, 0, 0, "x below 0 counts as 0"},
        {2, 0.8f, 0.5f, 0, 1, "x above 1 counts as 1"},
    };
    for (const Case& c : cases) EXPECT_NEAR(ToCurve::TorCurve(c.x, c.a, c.b, c.c), c.expected, 2e-5) << c.what;
    // Comparisons with a NaN are false, so a plain range clamp can let it through. The result must
    // be exactly 0, or the NaN would spread into the positions computed from the curve.
    EXPECT_EQ(ToCurve::TorCurve(std::nanf(""), 0, 0.5f, 0), 0.0f);  // not a number: 0
}

class LeanControlTest : public ::testing::Test {
protected:
    // Builds three pieces at x 0, 1 and 2, height 1, turned 0, 30 and 60 degrees about the
    // vertical. Their order in objs is the index that the overrides and the staggered start times
    // refer to. The fixed seed makes the drawn poses repeatable.
    LeanControlTest() {
        engine.SetFixedStep(0.05f);
        Random::Seed(7);
        SceneObject& root = engine.CreateObject("group");
        lean = &root.AddComponent<LeanControl>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = engine.CreateObject("piece" + std::to_string(i), &root);
            o.transform.localPosition = {float(i), 1, 0};
            o.transform.SetLocalEulerAngles({0, 30.0f * float(i), 0});
            objs.push_back(&o);
            lean->objs.push_back(&o);
        }
        // These fields must be set before the first frame, since that frame draws the start poses
        // from them.
        lean->startPoint = {0, -2, 0};
        lean->randomRange = {0.5f, 1, 2};
        lean->randomRotationRange = {0.1f, 0.2f, 0.3f};
        // The first override fixes piece 1. The second names index 7, past the three pieces, and
        // must do no harm.
        lean->overrides = {{1, {3, 3, 3}, {0.5f, 0, 0}}, {7, {9, 9, 9}, {}}};
        engine.Frame();  // creation: resting states and the first pose
    }
    Engine engine;
    LeanControl* lean = nullptr;
    std::vector<SceneObject*> objs;
};

// The drawn offsets lie on both sides of zero: a range of 0.5 allows -0.5 to 0.5. Piece 1 is left
// out of the range check because its override of 3 lies outside the ranges on purpose.
TEST_F(LeanControlTest, ADrawnPoseKeepsToItsRangesAndTheOverrides) {
    ASSERT_EQ(lean->startState.size(), 3u);
    EXPECT_EQ(lean->startState[2], glm::vec3(2, 1, 0));
    EXPECT_NEAR(lean->startRotationState[1].y, 30, 1e-4);
    // The first round checks the pose drawn at creation, the second the one drawn by repose.
    for (int round = 0; round < 2; ++round) {
        for (size_t i : {0u, 2u}) {
            const glm::vec3 p = lean->randomStartPos[i], r = lean->randomStartRot[i];
            for (int a = 0; a < 3; ++a) {
                EXPECT_LE(std::abs(p[a]), lean->randomRange[a]);
                EXPECT_LE(std::abs(r[a]), lean->randomRotationRange[a]);
            }
        }
        EXPECT_EQ(lean->randomStartPos[1], glm::vec3(3, 3, 3));  // the override, also after a new draw
        EXPECT_EQ(lean->randomStartRot[1], glm::vec3(0.5f, 0, 0));
        const glm::vec3 before = lean->randomStartPos[0];
        // repose is a one-shot command: the next frame draws again and clears the flag.
        lean->repose = true;
        engine.Frame();
        EXPECT_FALSE(lean->repose);
        EXPECT_NE(lean->randomStartPos[0], before);
    }
}

// Calls Animate directly with a chosen timeStep, so no frame moves the clock between setting the
// time and checking the pose. The motion runs over u = (T - 0.5) / 0.5, held at 0 before the start
// and at 1 after the end.
TEST_F(LeanControlTest, ObjectsFlyFromTheirStartPoseToRestObjOffsetApart) {
    lean->objStartMotion = 0.5f;
    lean->objOffset = 0.1f;
    // Object i runs from T = 0.5 to T = 1 of its own time T = timeStep + 0.1 * (2 - i).
    lean->timeStep = 0.3f;  // object 0 at T 0.5: just starting; the others not yet
    lean->Animate();
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec3 start = lean->startPoint + lean->randomStartPos[i];
        const glm::vec3 p = objs[i]->transform.localPosition;
        EXPECT_NEAR(p.x, start.x, 1e-3) << i;
        EXPECT_NEAR(p.y, start.y, 1e-3) << i;
        EXPECT_NEAR(p.z, start.z, 1e-3) << i;
    }
    // Drawn rotations are in half turns, so the override's 0.5 is 90 degrees about x. The resting
    // 30 degrees have no share in the start pose. A quaternion and its negative are the same
    // rotation, hence the absolute value of the dot product.
    const glm::quat turned = EulerToQuat(180.0f * lean->randomStartRot[1]);
    EXPECT_NEAR(std::abs(glm::dot(objs[1]->transform.localRotation, turned)), 1, 1e-4);

    lean->timeStep = 0.55f;  // object 0 at T 0.75, object 2 at T 0.55
    lean->Animate();
    // u follows from T: (0.75 - 0.5) / 0.5 = 0.5 for object 0 and (0.55 - 0.5) / 0.5 = 0.1 for
    // object 2.
    const float u0 = 0.5f, u2 = 0.1f;
    const float base0 = ToCurve::TorCurve(u0, 0.8f, 0.5f, 0), across0 = ToCurve::TorCurve(u0, -0.6f, 1, -0.9f);
    // Each axis adds two parts: the way from startPoint to rest, eased by the base curve, and the
    // drawn offset fading out by a curve of its own. Object 0 rests at x 0 and startPoint.x is 0,
    // so here the fading offset is what remains.
    EXPECT_NEAR(objs[0]->transform.localPosition.x, 0 + (0 - lean->startPoint.x) * base0 + lean->randomStartPos[0].x * (1 - across0), 1e-4);
    // The height fades its offset by a different curve than x does, with m clamped to 0 and
    // nothing mixed in. Its base part covers 3 units, from startPoint.y -2 to the resting height
    // 1.
    const float along2 = ToCurve::TorCurve(u2, -0.6f, -0.9f, 0);
    const float base2 = ToCurve::TorCurve(u2, 0.8f, 0.5f, 0);
    EXPECT_NEAR(objs[2]->transform.localPosition.y, -2 + 3 * base2 + lean->randomStartPos[2].y * (1 - along2), 1e-4);

    // Object 0 is at T 1.2 by now, past its end, and must stay at rest instead of overshooting.
    lean->timeStep = 1;  // the last object ends its motion at T 1, the others before
    lean->Animate();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(objs[i]->transform.localPosition - lean->startState[i]), 0, 1e-4) << i;
        EXPECT_NEAR(std::abs(glm::dot(objs[i]->transform.localRotation, EulerToQuat(lean->startRotationState[i]))), 1, 1e-4) << i;
    }
}

// reset puts timeStep back to startTimeStep before the frame adds its step of 0.05. recordPose
// stores the pieces' current local pose as the start pose: the position as it stands, without
// taking startPoint off, and the rotation in half turns, so 90 degrees becomes 0.5.
TEST_F(LeanControlTest, CommandsRestartAndRecord) {
    lean->timeStep = 5;
    lean->startTimeStep = -1;
    lean->reset = true;
    engine.Frame();
    EXPECT_FALSE(lean->reset);
    EXPECT_NEAR(lean->timeStep, -0.95f, 1e-5);  // restarted, then one frame on

    // Moved after the reset frame and recorded in the next one, so no animation step comes between
    // to overwrite the pose.
    objs[0]->transform.localPosition = {4, 5, 6};
    objs[0]->transform.SetLocalEulerAngles({0, 90, 0});
    lean->recordPose = true;
    // Kept to show that a recording frame leaves the clock standing.
    const float time = lean->timeStep;
    engine.Frame();
    EXPECT_EQ(lean->randomStartPos[0], glm::vec3(4, 5, 6));
    EXPECT_NEAR(lean->randomStartRot[0].y, 0.5f, 1e-5);
    EXPECT_EQ(objs[0]->transform.localPosition, glm::vec3(4, 5, 6));  // nothing else happens
    EXPECT_FLOAT_EQ(lean->timeStep, time);
}

// Clip events pass an integer that picks an entry of the trigger's list. The entry names the
// parameter and holds the value to set. The test first calls Trigger by hand, then lets the
// playing clip call it.
TEST(AnimatorTriggerTest, ClipEventsSetTheStateMachinesParameters) {
    Engine engine;
    SceneObject& o = engine.CreateObject("door");
    auto clip = std::make_shared<AnimationClip>("open", 1.0f, 10.0f);
    // The event named "Other" lies between the two that matter, so playback has to pass it without
    // disturbing the entries.
    clip->Event(0.2f, "Trigger", 1).Event(0.4f, "Other", 0).Event(0.6f, "Trigger", 3);
    auto c = std::make_shared<AnimatorController>("door");
    c->AddParameter({"go", AnimatorParameterType::Trigger})
        .AddParameter({"lit", AnimatorParameterType::Bool})
        .AddParameter({"count", AnimatorParameterType::Int})
        .AddParameter({"weight", AnimatorParameterType::Float});
    c->AddState(0, "open", clip);
    auto& animator = o.AddComponent<Animator>();
    animator.SetController(c);
    auto& trigger = o.AddComponent<AnimatorTrigger>();
    using T = AnimatorTrigger::Type;
    // After the name come the bool, int and float values in that order; an entry uses the one that
    // fits its type. The position in the list is the index the events pass.
    trigger.events = {{T::Trigger, "go"}, {T::Bool, "lit", true}, {T::Int, "count", false, 4}, {T::Float, "weight", false, 0, 2.5f}};

    trigger.Trigger(0);
    trigger.Trigger(2);
    trigger.Trigger(4);   // out of range: nothing
    trigger.Trigger(-1);
    EXPECT_TRUE(animator.GetBool("go"));
    EXPECT_EQ(animator.GetInteger("count"), 4);
    EXPECT_FALSE(animator.GetBool("lit"));

    // Playback goes to 0.3 s, past the event at 0.2 but short of the one at 0.6, so weight still
    // holds 0. The next advance ends at 0.8 s and reaches it.
    animator.Advance(0.3f);  // passes the event of entry 1
    EXPECT_TRUE(animator.GetBool("lit"));
    EXPECT_FLOAT_EQ(animator.GetFloat("weight"), 0);
    animator.Advance(0.5f);  // "Other" is not for it; entry 3 is
    EXPECT_FLOAT_EQ(animator.GetFloat("weight"), 2.5f);
}

// Checks one unit of one ring against the wave formula, both through HeightAt and on the moved
// object. As w is at most 1, the term (w - 1) can only lower a unit: ring 4 stays between -0.5 and
// -0.2 here.
TEST(PortalAnimationTest, RingUnitsWaveByTimeRingAndUnit) {
    Engine engine;
    engine.SetFixedStep(0.25f);
    SceneObject& portal = engine.CreateObject("portal");
    auto& p = portal.AddComponent<PortalAnimation>();
    p.magntude = 0.3f;
    p.speed = 1;
    p.ringDistance = 0.2f;
    p.ringOffset = 0.5f;
    p.distanceLevel = 2;
    p.animationSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
    p.distanceCurve = AnimationCurve::Linear(0, 0, 1, 2);
    // Rings 0 to 3 have no units and must be passed over without trouble.
    p.Rings.resize(5);
    for (int j = 0; j < 4; ++j) {
        SceneObject& u = engine.CreateObject("unit", &portal);
        // The height 9 is far from any wave value, so it shows that y is overwritten, while x and
        // z must come through unchanged.
        u.transform.localPosition = {float(j), 9, -1};
        p.Rings[4].Units.push_back(&u);
    }
    for (int i = 0; i < 4; ++i) engine.Frame();  // one second
    // w = sin(2 * 0.2 * 3 + 1 * 1 + 0.5 * 4) = sin(4.2); y = (w - 1) * 0.3 * 0.5 + 0.2 * 4 - 1.
    const float expected = (std::sin(4.2f) - 1) * 0.3f * 0.5f + 0.8f - 1.0f;
    // sin(4.2) is -0.8716, so the height is -1.8716 * 0.15 + 0.8 - 1 = -0.4807.
    EXPECT_NEAR(p.HeightAt(4, 3, 1), expected, 1e-5);
    const glm::vec3 unit = p.Rings[4].Units[3]->transform.localPosition;
    EXPECT_NEAR(unit.y, expected, 1e-5);
    EXPECT_FLOAT_EQ(unit.x, 3);
    EXPECT_FLOAT_EQ(unit.z, -1);
}

// Loudness drives the cone's size and position and the head's jitter, while the lights change with
// time alone. The frames are counted across the whole test, as the light check at the end
// continues from the four frames run for the loudness.
TEST(SpeakerObjTest, ShakesWithTheLoudnessAndCyclesItsLights) {
    Engine engine;
    engine.SetFixedStep(0.25f);
    SceneObject& root = engine.CreateObject("speaker");
    auto& s = root.AddComponent<SpeakerObj>();
    SceneObject& speaker = engine.CreateObject("cone", &root);
    SceneObject& head = engine.CreateObject("head", &root);
    head.transform.localPosition = {0, 2, 0};
    SceneObject* lights[3];
    for (int i = 0; i < 3; ++i) lights[i] = &engine.CreateObject("light", &root);
    s.speaker = &speaker;
    s.head = &head;
    s.lightA = lights[0];
    s.lightB = lights[1];
    s.lightC = lights[2];
    s.shakeAmplitude = 0.1f;
    // The jitter is added to headStart, so it has to match the head's resting position.
    s.headStart = head.transform.localPosition;

    float loudness = 0;
    // The loudness is read through a static pointer, here to a local variable. It must be set back
    // to null before the test ends, or later speakers would read a variable that no longer exists.
    SpeakerObj::musicLoudness = &loudness;
    engine.Frame();
    EXPECT_EQ(head.transform.localPosition, glm::vec3(0, 2, 0));  // silence: no jitter
    EXPECT_EQ(head.transform.localScale, glm::vec3(1));
    // Silence gives the cone's smallest values, 0.715 across and 0.28 forward; full loudness gives
    // 0.8 and 0.35.
    EXPECT_NEAR(speaker.transform.localScale.x, 0.715f, 1e-6);
    EXPECT_NEAR(speaker.transform.localPosition.z, 0.28f, 1e-6);
    loudness = 1;
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        const glm::vec3 d = head.transform.localPosition - glm::vec3(0, 2, 0);
        for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(d[a]), 0.1f + 1e-6);
        // The same random offset goes into position and scale: a head moved by d has the scale 1 +
        // d.
        EXPECT_NEAR(glm::length(head.transform.localScale - glm::vec3(1) - d), 0, 1e-5);
    }
    EXPECT_NEAR(speaker.transform.localScale.y, 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(speaker.transform.localScale.z, 0.7f);
    EXPECT_NEAR(speaker.transform.localPosition.z, 0.35f, 1e-6);
    SpeakerObj::musicLoudness = nullptr;

    // Four frames so far (1 s, not yet past it): light A. Then one per second: B, C, A.
    EXPECT_TRUE(lights[0]->activeSelf());
    EXPECT_FALSE(lights[1]->activeSelf());
    const int shown[] = {1, 2, 0};
    for (int expected : shown) {
        // Four frames of 0.25 s make one second, so each round holds one change of light, and
        // exactly one light is on after it.
        for (int i = 0; i < 4; ++i) engine.Frame();
        for (int l = 0; l < 3; ++l) EXPECT_EQ(lights[l]->activeSelf(), l == expected) << "state " << s.state;
    }
}

class TimedMotion : public ::testing::Test {
protected:
    TimedMotion() { engine.SetFixedStep(0.5f); }
    Engine engine;
};

// Half a second turns the fan by 50 degrees. Seven frames make 350, still below a full turn; the
// eighth makes 400, which wraps to 40. The tilt of 10 degrees about x must survive the turning.
TEST_F(TimedMotion, RotateTurnsAndWrapsAboveAFullTurn) {
    SceneObject& o = engine.CreateObject("fan");
    o.transform.SetLocalEulerAngles({10, 0, 0});
    auto& r = o.AddComponent<Rotate>();
    for (int i = 0; i < 7; ++i) engine.Frame();  // 50 degrees a frame
    EXPECT_FLOAT_EQ(r.rotation, 350);
    engine.Frame();
    EXPECT_FLOAT_EQ(r.rotation, 40);
    EXPECT_NEAR(std::abs(glm::dot(o.transform.localRotation, EulerToQuat({10, 40, 0}))), 1, 1e-5);

    SceneObject& dial = engine.CreateObject("dial");
    auto& u = dial.AddComponent<Rotate>();
    // With ui set the object turns about z instead of y. At speed 0.5 one frame gives 25 degrees.
    u.ui = true;
    u.rotationSpeed = 0.5f;
    engine.Frame();
    EXPECT_NEAR(std::abs(glm::dot(dial.transform.localRotation, EulerToQuat({0, 0, 25}))), 1, 1e-5);
}

// The two components count time differently: the wave from its own creation, the shake from the
// start of the run. The frame run beforehand sets the two clocks 0.5 s apart, so a mix-up would
// show.
TEST_F(TimedMotion, WaveAndShakeFollowTheClock) {
    engine.Frame();  // the wave is created half a second into the run
    SceneObject& sway = engine.CreateObject("sway");
    sway.transform.SetLocalEulerAngles({20, 0, 0});
    auto& wave = sway.AddComponent<RotationalWave>();
    // The start time is already taken when the component is added, before any further frame.
    EXPECT_FLOAT_EQ(wave.startTime, 0.5f);
    SceneObject& shaker = engine.CreateObject("shaker");
    // The shake replaces the local position instead of adding to it: none of the 5s remains, and
    // the axes not chosen end at 0.
    shaker.transform.localPosition = {5, 5, 5};
    auto& shake = shaker.AddComponent<ShakeObject>();
    shake.Axis = ShakeObject::Dimension::Y;
    shake.speed = 2;
    shake.magntude = 0.5f;
    for (int i = 0; i < 3; ++i) engine.Frame();  // 2 s since start, 1.5 s since the wave's creation
    // sin(2.25) * 35 is about 27.2 degrees about z, on top of the kept tilt of 20 about x.
    EXPECT_NEAR(std::abs(glm::dot(sway.transform.localRotation, EulerToQuat({20, 0, std::sin(2.25f) * 35}))), 1, 1e-5);
    // Speed 2 over 2 s gives sin(4) * 0.5, about -0.378.
    EXPECT_NEAR(shaker.transform.localPosition.y, std::sin(4.0f) * 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(shaker.transform.localPosition.x, 0);
    EXPECT_FLOAT_EQ(shaker.transform.localPosition.z, 0);
}

// The middle type shifts the point where mirroring begins. With Right, x -0.5 is already mirrored
// and -0.6 is not; with Left, 0.2 is not yet mirrored and 1.4 is.
TEST(AsymetricShuffleTest, AlignMirrorsByTheSideOfTheTrack) {
    using S = AsymetricShuffle;
    struct Case {
        float x;
        S::middleType mid;
        bool mirrored;
    };
    const Case cases[] = {
        {1.4f, S::middleType::Left, true},  {2.5f, S::middleType::Left, true},   {-0.6f, S::middleType::Right, false},
        {0.4f, S::middleType::Right, true}, {-0.5f, S::middleType::Right, true}, {0.2f, S::middleType::Left, false},
        {0, S::middleType::Grid, false},
    };
    Engine engine;
    for (const Case& c : cases) {
        SceneObject& o = engine.CreateObject("decor");
        o.transform.SetPosition({c.x, 0, 3});
        // A width other than 1 shows that mirroring flips the sign and keeps the size: 2 becomes
        // -2.
        o.transform.localScale = {2, 1, 1};
        auto& shuffle = o.AddComponent<S>();
        shuffle.PosType = S::shuffleType::Align;
        shuffle.MidType = c.mid;
        engine.Frame();
        EXPECT_FLOAT_EQ(o.transform.localScale.x, c.mirrored ? -2 : 2) << c.x;
        // In Align mode the component stays on the object, unlike in the random mode tested next.
        EXPECT_NE(o.GetComponent<S>(), nullptr);
    }
}

// The type is left at its default, which mirrors at random. Of 40 objects about 20 should be
// mirrored; the limits accept 9 to 31, and the fixed seed makes the outcome repeatable.
TEST(AsymetricShuffleTest, RandomMirrorsAboutHalfAndLeaves) {
    Engine engine;
    Random::Seed(3);
    std::vector<SceneObject*> made;
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = engine.CreateObject("decor");
        o.AddComponent<AsymetricShuffle>();
        made.push_back(&o);
    }
    // Two frames are run so that the component has acted and its removal is complete before the
    // check.
    engine.Frame();
    engine.Frame();
    int mirrored = 0;
    for (SceneObject* o : made) {
        mirrored += o->transform.localScale.x < 0;
        EXPECT_EQ(o->GetComponent<AsymetricShuffle>(), nullptr);  // done with
    }
    EXPECT_GT(mirrored, 8);
    EXPECT_LT(mirrored, 32);
}

// The sign's forward must point away from the camera. From the camera at (3, 5, 0) to the sign at
// the origin is (-3, -5, 0); without the height that is (-1, 0, 0).
TEST(LockViewTest, TurnsItsBackToTheTargetAboutTheVerticalOnly) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("stand");
    // The turned parent makes world and local rotation differ, so the component has to allow for
    // these 30 degrees to get the world direction right.
    parent.transform.SetLocalEulerAngles({0, 30, 0});
    SceneObject& sign = engine.CreateObject("sign", &parent);
    SceneObject& camera = engine.CreateObject("camera");
    camera.transform.SetPosition({3, 5, 0});
    sign.AddComponent<LockView>().view = &camera;
    engine.Frame();
    const glm::vec3 forward = sign.transform.forward();
    EXPECT_NEAR(forward.x, -1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
    const glm::vec3 e = sign.transform.localEulerAngles();
    // Rebuilding the rotation from its y angle alone must give the same rotation, which proves
    // there is no tilt or roll.
    EXPECT_NEAR(std::abs(glm::dot(sign.transform.localRotation, EulerToQuat({0, e.y, 0}))), 1, 1e-5);
}

}  // namespace
