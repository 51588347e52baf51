// Clips played along the track: the clip position from the progress, the frame count learnt
// from the state machine, sound and shake marks passed going forward, the random ground's
// controllers by look.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimationTrack.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

using namespace velvane;
using velvane::testutil::ProgressTrack;

namespace {

/// A 60-frame clip (one second at 60 frames a second) moving "part" from x 0 to x 60: the part's
/// x is the clip's frame.
std::shared_ptr<AnimationClip> FrameClip(std::string name, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), 1.0f, 60.0f, loop);
    // Two keys one second apart make x rise by 60 over 60 frames, so a quarter of the way through
    // the clip x is 15.
    clip->Position("part", {{0, {0, 0, 0}}, {1, {60, 0, 0}}});
    return clip;
}

class AnimationTest : public ::testing::Test, protected ProgressTrack {
protected:
    AnimationTest() {
        controller = std::make_shared<AnimatorController>("test");
        // Each clip bears the name of its state, which the frame count lookup depends on; only
        // "spin" is made as a looping clip.
        controller->AddState(0, "idle", FrameClip("idle"));
        controller->AddState(0, "rise", FrameClip("rise"));
        controller->AddState(0, "spin", FrameClip("spin", true));
    }
    /// The example object: startAnimation 10, focalFrame 30, startPosition 100, focalOffset 0.
    Animation& Make(const char* clip = "rise") {
        object = &engine.CreateObject("decor");
        object->transform.SetPosition({1, 0, 100});
        // The name has to match the path "part" in the clip's track, and the object has to be a
        // child of the animated one, or the clip would move nothing.
        part = &engine.CreateObject("part", object);
        auto& animator = object->AddComponent<Animator>();
        animator.SetController(controller);
        auto& a = object->AddComponent<Animation>();
        a.controller = &animator;
        a.animationName = clip;
        a.focalFrame = 30;
        a.startPosition = 100;
        return a;
    }
    /// Runs frames at the progress until the frame count is known.
    void Learn(Animation& a, float progressZ) {
        At(progressZ);
        // The limit of five frames turns a count that is never learnt into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 5 && !a.frameCountKnown(); ++i) engine.Frame();
        ASSERT_TRUE(a.frameCountKnown());
    }
    float Frame() const { return part->transform.localPosition.x; }

    std::shared_ptr<AnimatorController> controller;
    // Both point at what the latest Make created, so Frame() reads the newest object when a test
    // makes several.
    SceneObject *object = nullptr, *part = nullptr;
};

TEST_F(AnimationTest, TheClipPositionFollowsTheProgress) {
    Animation& a = Make();
    FrameAt(105);
    EXPECT_NEAR(Frame(), 0, 1e-4);  // the frame count is not known yet: the first pose
    Learn(a, 105);
    EXPECT_FLOAT_EQ(a.maxFrames, 60);
    auto* animator = object->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator->speed, 0);  // its own clock stopped

    struct Case {
        float progress, position;
    };
    // With 10 units of lead, focal frame 30 and 60 frames, the position is (progress - 90) / 20.
    // Thus 95 gives 0.25 and 100 gives 0.5, while 80 and 130 would give -0.5 and 2 and are held at
    // 0 and 1. The last row goes back to 100 to show that the pose also follows backwards.
    const Case cases[] = {{80, 0}, {90, 0}, {95, 0.25f}, {100, 0.5f}, {110, 1}, {130, 1}, {100, 0.5f}};
    for (const Case& c : cases) {
        FrameAt(c.progress);
        EXPECT_NEAR(a.ClipPosition(c.progress), c.position, 1e-5) << c.progress;
        EXPECT_NEAR(Frame(), 60 * c.position, 1e-3) << c.progress;
        EXPECT_FLOAT_EQ(a.lastValue, a.ClipPosition(c.progress));
    }

    a.focalOffset = 4;  // the whole motion 4 units earlier
    // The offset is added to the progress: 96 + 4 acts like 100, so the part stands at frame 30.
    FrameAt(96);
    EXPECT_NEAR(Frame(), 30, 1e-3);

    a.loop = true;  // runs on unclamped
    // The offset of 4 still applies: (116 + 4 - 90) / 20 is 1.5, and 76 gives -0.5. Without loop
    // these would be held at 1 and 0.
    EXPECT_NEAR(a.ClipPosition(116), 1.5f, 1e-5);
    EXPECT_NEAR(a.ClipPosition(76), -0.5f, 1e-5);
}

TEST_F(AnimationTest, ALoopingClipWrapsItsUnclampedPosition) {
    Animation& a = Make("spin");
    a.loop = true;
    Learn(a, 0);
    // Only the fraction counts in a looping clip: 1.25 wraps to 0.25, frame 15, and -0.25 below
    // wraps to 0.75, frame 45.
    FrameAt(115);  // position 1.25
    EXPECT_NEAR(Frame(), 15, 1e-3);
    FrameAt(85);  // position -0.25
    EXPECT_NEAR(Frame(), 45, 1e-3);
}

TEST_F(AnimationTest, TheFrameCountIsTakenOnlyFromTheClipAsked) {
    Animation& a = Make("idle");
    // The replacement also has 60 frames (2 seconds at 30), so only its name can make the count be
    // refused.
    controller->layers[0].states[0].clip = std::make_shared<AnimationClip>("other", 2.0f, 30.0f);  // the state plays a clip of another name
    auto* animator = object->GetComponent<Animator>();
    animator->SetController(controller);
    Frames(4);
    EXPECT_FALSE(a.frameCountKnown());
    a.animationName = "spin";  // world generation may change the choice after creation
    engine.Frame();
    EXPECT_FALSE(a.frameCountKnown());  // noted, stored one frame later
    engine.Frame();
    EXPECT_TRUE(a.frameCountKnown());
    EXPECT_EQ(animator->CurrentStateName(), "spin");
}

class AnimationMarks : public AnimationTest {
protected:
    AudioSource& Sound(Animation& a, std::vector<int> frames) {
        auto& s = engine.CreateObject("sound").AddComponent<AudioSource>();
        // 8000 samples at 8000 a second make one second of silence, long enough that a sound
        // started in a frame is still playing when the test looks.
        s.clip = std::make_shared<AudioClip>("thud", 1, 8000, std::vector<float>(8000, 0.0f));
        a.sounds.push_back({&s, std::move(frames)});
        return s;
    }
    /// Whether the sound was started since the last look.
    static bool Played(AudioSource& s) {
        // The state is read before the stop, and the stop clears it, so each call answers only for
        // the time since the previous one.
        const bool p = s.isPlaying();
        s.Stop();
        return p;
    }
};

TEST_F(AnimationMarks, EachSoundMarkPlaysOnceGoingForward) {
    Animation& a = Make();
    AudioSource& first = Sound(a, {0});
    AudioSource& later = Sound(a, {15, 45});
    Learn(a, 80);
    EXPECT_FALSE(Played(first));  // position 0 has not passed frame 0
    EXPECT_FALSE(Played(later));

    struct Step {
        float progress;
        bool first, later;
        const char* what;
    };
    // The rows run in order on one object, because a mark counts when the position moves over it
    // since the last frame. 95.1 gives frame 15.3 and passes 15; 92 drops back to frame 6 without
    // a sound; 96 then climbs to 18 and passes 15 again.
    const Step steps[] = {
        {80, false, false, "resting at the start"},
        {90, false, false, "still at the start"},
        {90.1f, true, false, "frame 0 passed as soon as the position is above 0"},
        {93, false, false, "nothing new"},
        {95.1f, false, true, "frame 15"},
        {96, false, false, "not twice"},
        {92, false, false, "backwards over frame 15"},
        {96, false, true, "forward over it again"},
        {110, false, true, "frame 45"},
        {120, false, false, "held at the end"},
    };
    for (const Step& s : steps) {
        FrameAt(s.progress);
        EXPECT_EQ(Played(first), s.first) << s.what;
        EXPECT_EQ(Played(later), s.later) << s.what;
    }
}

TEST_F(AnimationMarks, MarksAlreadyPassedAtTheStartSoundOnceWhenTheFrameCountIsKnown) {
    Animation& a = Make();
    AudioSource& s = Sound(a, {10});
    int plays = 0;
    // Progress 104 gives position 0.7, frame 42, well past the mark at 10.
    At(104);  // the level starts with this object past its mark
    // Six frames leave room to learn the count and then some more, in which a repeated sound would
    // raise the total above 1.
    for (int i = 0; i < 6; ++i) {
        engine.Frame();
        plays += Played(s);
    }
    EXPECT_EQ(plays, 1);
}

TEST_F(AnimationMarks, AShakeWeakensWithTheDistanceFromTheProgress) {
    SceneObject& camera = engine.CreateObject("camera");
    auto& shake = camera.AddComponent<Shake>();
    // The animation has no reference of its own to the camera; it reaches the shake through this
    // global, so it must be set before the marks are passed.
    GlobalValues::InvokeEvents::CameraShake = &shake;
    struct Case {
        float focalOffset, passAt, intensity;
        const char* what;
    };
    // Frame 30 is passed just after the progress reaches 100 - focalOffset; the object is at 100.
    const Case cases[] = {
        {0, 100.2f, 2, "at its own row"},
        {-0.8f, 101, 2, "a unit away"},
        {-3, 103.1f, 2 - 2.1f * 0.5f, "beyond: less by distanceOffset a unit"},
        {-9, 109.1f, 0, "far away: nothing left"},
    };
    for (const Case& c : cases) {
        Animation& a = Make();
        a.focalOffset = c.focalOffset;
        // The values are strength 2, loss 0.5 a unit, speed 3 and the mark at frame 30. The first
        // unit of distance costs nothing: at 103.1 the strength is 2 - 2.1 * 0.5 = 0.95, and at
        // 109.1 it would be negative and is held at 0.
        a.shakes.push_back({2, 0.5f, 3, {30}});
        Learn(a, 90);
        // Clears what the previous case left, so the check just before the mark can tell that no
        // new shake has begun.
        shake.progressTime = 1;  // no shake running
        shake.magntude = 0;
        // In the first case this is 99.9, frame 29.7, just short of the mark; 100.2 is then frame
        // 30.6, just past it.
        FrameAt(c.passAt - 0.3f);
        EXPECT_FLOAT_EQ(shake.progressTime, 1) << c.what;
        FrameAt(c.passAt);
        EXPECT_NEAR(shake.magntude, c.intensity, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(shake.shakeSpeed, 3) << c.what;
        engine.Destroy(object);
        engine.Frame();
    }
}

TEST_F(AnimationTest, TheRandomGroundPlaysTheControllerOfItsLook) {
    Animation& a = Make();
    auto& looks = object->AddComponent<RandomDikuai>();
    std::vector<std::shared_ptr<AnimatorController>> made;
    // Pointers to the five fields let the loop fill them by number; writing through them sets the
    // component's own members.
    std::shared_ptr<const AnimatorController>* slots[] = {&looks.controller1, &looks.controller2, &looks.controller3,
                                                          &looks.controller4, &looks.controller5};
    for (int n = 1; n <= 5; ++n) {
        auto c = std::make_shared<AnimatorController>("look" + std::to_string(n));
        c->AddState(0, "Take 001_d" + std::to_string(n + 3), FrameClip("Take 001_d" + std::to_string(n + 3)));
        *slots[n - 1] = c;
        made.push_back(c);
    }
    Ref<SceneObject>* lookSlots[] = {&looks.dikuai1, &looks.dikuai2, &looks.dikuai3, &looks.dikuai4, &looks.dikuai5};
    std::vector<SceneObject*> lookObjects;
    for (int n = 1; n <= 5; ++n) {
        lookObjects.push_back(&engine.CreateObject("dikuai" + std::to_string(n), object));
        *lookSlots[n - 1] = lookObjects.back();
    }
    // Showing a look does more than switch the parts: it also stores the number and hands the
    // matching controller to the animator, as the checks below expect.
    looks.ShowLook(4);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(lookObjects[size_t(n - 1)]->activeSelf(), n == 4) << n;
    // Look 4 goes with clip d7. The name must be set before Learn, since the count is taken only
    // from the clip asked for, and this controller has no "rise" state.
    a.animationName = "Take 001_d7";
    EXPECT_EQ(looks.look, 4);
    EXPECT_EQ(a.controller->controller(), made[3]);
    Learn(a, 100);
    FrameAt(100);
    EXPECT_NEAR(Frame(), 30, 1e-3);
}

}  // namespace
