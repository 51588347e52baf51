// Keyframed clips and the animation state machine: sampling by path, looping and clamping,
// hand-driven playback at speed 0, events, parameters and transitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace velvane;

namespace {

// Sits on the animated object and joins function name and integer, so an event "Trigger" with 1 is
// logged as "Trigger1" and order can be compared.
struct EventLog : Component, AnimationEventReceiver {
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override { seen.push_back(e.functionName + std::to_string(e.intParameter)); }
};

// Builds the chain model, arm, hand that the clips address by paths relative to the model, and
// collects logged warnings so that tests can count them.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // One frame is 0.1 s, a tenth of the Slide clip, so at speed 1 each frame moves the hand
        // by 1.
        engine.SetFixedStep(0.1f);
        root = &engine.CreateObject("model");
        arm = &engine.CreateObject("arm", root);
        hand = &engine.CreateObject("hand", arm);
        warnings = Log::MessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Warning) warned.push_back(m);
        });
    }
    /// A one-second clip at 10 frames per second moving the hand from x 0 to x 10.
    static std::shared_ptr<AnimationClip> Slide(std::string name, bool loop = false) {
        // The motion is linear, so HandX divided by 10 is the normalized position being shown.
        auto c = std::make_shared<AnimationClip>(std::move(name), 1.0f, 10.0f, loop);
        c->Position("arm/hand", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
        return c;
    }
    Animator& AnimatorWith(std::shared_ptr<AnimatorController> c) {
        auto& a = root->AddComponent<Animator>();
        a.SetController(std::move(c));
        return a;
    }
    float HandX() const { return hand->transform.localPosition.x; }

    Engine engine;
    SceneObject *root, *arm, *hand;
    std::vector<std::string> warned;
    // Declared after the vector its callback writes to, so it is destroyed first.
    Subscription warnings;
};

TEST_F(AnimatorTest, ClipsPoseTheObjectsTheyAddress) {
    AnimationClip clip("pose", 2.0f, 30.0f);
    // An empty optional leaves that axis out of the track, the empty path means the sampled object
    // itself, and a path that finds no object must be passed over without disturbing the other
    // tracks.
    clip.Position("arm", {{0, std::nullopt, 0.0f, std::nullopt}, {2, std::nullopt, 4.0f, std::nullopt}})
        .Rotation("arm/hand", {{0, {0, 0, 0}}, {2, {0, 90, 0}}})
        .Scale("", {{0, {1, 1, 1}}, {2, {3, 3, 3}}})
        .Position("arm/missing", {{0, {5, 5, 5}}})
        .Active("arm/hand", {{0, true}, {1.5f, false}});
    arm->transform.localPosition = {7, 0, 9};
    EXPECT_FLOAT_EQ(clip.FrameCount(), 60);

    struct Case {
        float position;
        float armY, handTurn, scale;
        bool handActive;
    };
    // Positions are fractions of the 2 s length while keys are in seconds: 0.75 is 1.5 s, so the
    // arm is at 3, the turn at 67.5, the scale at 2.5 and the hand just switched off. Positions
    // beyond 0 to 1 clamp. The final -1 also shows that an object the clip has switched off can be
    // switched on again.
    const Case cases[] = {{0, 0, 0, 1, true}, {0.5f, 2, 45, 2, true}, {0.75f, 3, 67.5f, 2.5f, false}, {1, 4, 90, 3, false},
                          {1.5f, 4, 90, 3, false}, {-1, 0, 0, 1, true}};
    for (const Case& c : cases) {
        clip.Sample(*root, c.position);
        EXPECT_FLOAT_EQ(arm->transform.localPosition.y, c.armY) << c.position;
        // Axes the track leaves out keep their value.
        EXPECT_FLOAT_EQ(arm->transform.localPosition.x, 7) << c.position;
        EXPECT_FLOAT_EQ(arm->transform.localPosition.z, 9) << c.position;
        EXPECT_NEAR(hand->transform.localEulerAngles().y, c.handTurn, 1e-3) << c.position;
        EXPECT_FLOAT_EQ(root->transform.localScale.x, c.scale) << c.position;
        EXPECT_EQ(hand->activeSelf(), c.handActive) << c.position;
    }
}

TEST_F(AnimatorTest, InterpolationModesAndLooping) {
    const std::vector<std::pair<float, float>> keys{{0, 0}, {1, 1}, {2, 0}};
    const AnimationCurve linear = CurveFromKeys(keys, Interpolation::Linear);
    const AnimationCurve smooth = CurveFromKeys(keys, Interpolation::Smooth);
    const AnimationCurve step = CurveFromKeys(keys, Interpolation::Constant);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.25f), 0.25f);  // eased out of the first key
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 1);

    // TimeAt turns a normalized position into seconds. For 1.25 the plain clip clamps to 2 s,
    // while the looping one keeps the fraction 0.25 and gives 0.5 s; -0.25 wraps to 0.75, which is
    // 1.5 s. NaN must end up at 0, since it would otherwise spread into the pose.
    AnimationClip once("once", 2.0f, 10.0f), looping("loop", 2.0f, 10.0f, true);
    EXPECT_FLOAT_EQ(once.TimeAt(1.25f), 2.0f);
    EXPECT_FLOAT_EQ(once.TimeAt(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(looping.TimeAt(1.25f), 0.5f);
    EXPECT_FLOAT_EQ(looping.TimeAt(-0.25f), 1.5f);
    EXPECT_FLOAT_EQ(looping.TimeAt(std::nanf("")), 0.0f);
}

TEST_F(AnimatorTest, AStoppedClockShowsThePositionPlayedByHand) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState(0, "idle", Slide("idle"));
    c->AddState(0, "slide", Slide("slideClip"));
    Animator& a = AnimatorWith(c);
    // With speed 0 frames add no time, so the pose changes only through Play.
    a.speed = 0;
    EXPECT_EQ(a.CurrentStateName(), "idle");  // the first state is the default

    a.Play("slide", 0, 0.5f);
    EXPECT_FLOAT_EQ(HandX(), 5);  // posed at once
    EXPECT_EQ(a.CurrentClip()->name, "slideClip");
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_FLOAT_EQ(HandX(), 5);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    a.Play("slide", 0, 2.0f);
    EXPECT_FLOAT_EQ(HandX(), 10);  // not looping: holds the end

    a.speed = 1;
    // Play restarts the state at 0 although it is already current; two frames of 0.1 s then bring
    // the hand to 2.
    a.Play("slide", 0, 0);
    engine.Frame();
    engine.Frame();
    EXPECT_NEAR(HandX(), 2, 1e-4);

    // An unknown state or layer must leave both the current state and the pose alone. Three calls
    // with the same wrong name and one with a wrong layer make two distinct mistakes.
    for (int i = 0; i < 3; ++i) a.Play("nowhere", 0, 0.3f);
    a.Play("slide", 4, 0.3f);
    EXPECT_EQ(a.CurrentStateName(), "slide");
    EXPECT_NEAR(HandX(), 2, 1e-4);
    ASSERT_EQ(warned.size(), 2u);  // said once per mistake, not once per call
    EXPECT_NE(warned[0].find("\"nowhere\""), std::string::npos);
    EXPECT_NE(warned[0].find("\"model\""), std::string::npos);
}

TEST_F(AnimatorTest, EventsAreSentOnceWhenPlaybackPassesThem) {
    auto clip = Slide("slide", true);
    clip->Event(0, "Trigger", 0).Event(0.35f, "Trigger", 1);
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState(0, "slide", clip);
    auto& log = root->AddComponent<EventLog>();
    Animator& a = AnimatorWith(c);

    // Playback goes from 0 to 0.3; an event exactly at the starting position would be missed if
    // only later times counted.
    a.Advance(0.3f);  // the entry position counts
    EXPECT_EQ(log.seen, (std::vector<std::string>{"Trigger0"}));
    a.Advance(0.1f);
    a.Advance(0.1f);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"Trigger0", "Trigger1"}));
    // From 0.5 to 1.5: the wrap at 1.0 sends the event at 0 first, then 1.35 passes the one at
    // 0.35.
    a.Advance(1.0f);  // round the loop: both again
    EXPECT_EQ(log.seen, (std::vector<std::string>{"Trigger0", "Trigger1", "Trigger0", "Trigger1"}));

    log.seen.clear();
    a.speed = 0;
    // The jump from 0.2 to 0.9 skips over the event at 0.35, which must stay unsent.
    a.Play("slide", 0, 0.2f);  // jumps by hand send nothing
    a.Play("slide", 0, 0.9f);
    a.Advance(0.5f);
    EXPECT_TRUE(log.seen.empty());
    a.speed = -1;
    a.Advance(0.5f);  // backwards sends nothing either
    EXPECT_TRUE(log.seen.empty());
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    auto c = std::make_shared<AnimatorController>("c");
    // After name and type come the float, integer and bool defaults, so each parameter fills the
    // slot of its own type.
    c->AddParameter({"go", AnimatorParameterType::Trigger})
        .AddParameter({"open", AnimatorParameterType::Bool, 0, 0, true})
        .AddParameter({"count", AnimatorParameterType::Int, 0, 3})
        .AddParameter({"weight", AnimatorParameterType::Float, 0.5f});
    c->AddState(0, "idle", Slide("idle"));
    Animator& a = AnimatorWith(c);
    EXPECT_TRUE(a.GetBool("open"));
    EXPECT_EQ(a.GetInteger("count"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("weight"), 0.5f);

    a.SetBool("open", false);
    a.SetInteger("count", -2);
    a.SetFloat("weight", 2.25f);
    a.SetTrigger("go");
    EXPECT_FALSE(a.GetBool("open"));
    EXPECT_EQ(a.GetInteger("count"), -2);
    EXPECT_FLOAT_EQ(a.GetFloat("weight"), 2.25f);
    // A trigger reads as a bool until it is reset or a transition uses it up.
    EXPECT_TRUE(a.GetBool("go"));
    a.ResetTrigger("go");
    EXPECT_FALSE(a.GetBool("go"));

    // A rejected write changes nothing and logs a warning; reading the unknown name below gives 0
    // and adds no third warning.
    a.SetInteger("weight", 7);  // wrong type
    a.SetFloat("missing", 1);   // unknown
    EXPECT_FLOAT_EQ(a.GetFloat("weight"), 2.25f);
    EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0);
    EXPECT_EQ(warned.size(), 2u);

    // Setting the same controller again is enough to discard the values changed above.
    a.SetController(c);  // a new run starts from the defaults
    EXPECT_TRUE(a.GetBool("open"));
    EXPECT_EQ(a.GetInteger("count"), 3);
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddParameter({"go", AnimatorParameterType::Trigger})
        .AddParameter({"open", AnimatorParameterType::Bool})
        .AddParameter({"level", AnimatorParameterType::Int})
        .AddParameter({"speed", AnimatorParameterType::Float});
    for (const char* s : {"idle", "run", "open", "two", "fast", "done"}) c->AddState(0, s, Slide(s));
    c->layers[0].defaultState = "idle";
    c->AddTransition(0, {"idle", "run", {{"go", ConditionMode::If}}});
    c->AddTransition(0, {"run", "open", {{"open", ConditionMode::If}}});
    c->AddTransition(0, {"open", "two", {{"level", ConditionMode::Equals, 2}}});
    // Both conditions must hold: level is already 2, so this one waits for speed to exceed 1.5.
    c->AddTransition(0, {"two", "fast", {{"speed", ConditionMode::Greater, 1.5f}, {"level", ConditionMode::NotEqual, 0}}});
    // No conditions, only an exit time. Entering "fast" resets its time to 0, four steps reach
    // 0.4, and the fifth reaches 0.5 and leaves, so the exit time is tested after the step's time
    // has been added.
    c->AddTransition(0, {"fast", "done", {}, true, 0.45f});
    // An empty source name matches whichever state is current.
    c->AddTransition(0, {"", "idle", {{"level", ConditionMode::Less, 0}}});
    Animator& a = AnimatorWith(c);

    auto step = [&] { a.Advance(0.1f); return std::string(a.CurrentStateName()); };
    EXPECT_EQ(step(), "idle");
    a.SetTrigger("go");
    EXPECT_EQ(step(), "run");
    EXPECT_FALSE(a.GetBool("go"));  // used up by the transition
    // The step that takes a transition leaves the new state at 0; its time begins to run with the
    // next step.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0);
    EXPECT_EQ(step(), "run");
    a.SetBool("open", true);
    EXPECT_EQ(step(), "open");
    a.SetInteger("level", 1);
    EXPECT_EQ(step(), "open");
    a.SetInteger("level", 2);
    EXPECT_EQ(step(), "two");
    a.SetFloat("speed", 1.5f);
    EXPECT_EQ(step(), "two");  // not greater
    a.SetFloat("speed", 1.6f);
    EXPECT_EQ(step(), "fast");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(step(), "fast");  // exit time 0.45 not reached
    EXPECT_EQ(step(), "done");
    a.SetInteger("level", -1);
    EXPECT_EQ(step(), "idle");  // from any state
    EXPECT_EQ(step(), "idle");  // and not again into itself
    // Level is still below 0, yet the time has moved on to 0.1; re-entering the state would have
    // put it back to 0.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.1f);
}

TEST_F(AnimatorTest, LayersLaterOverrideEarlierAndCopiesKeepTheirController) {
    auto base = Slide("base");
    auto over = std::make_shared<AnimationClip>("over", 1.0f, 10.0f);
    // Only y is keyed here, so this layer replaces the base's y of 0 with 3 while the base's x of
    // 5 shows through.
    over->Position("arm/hand", {{0, std::nullopt, 3.0f, std::nullopt}})
        .Position("arm", {{0, {0, 0, 1}}});
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState(0, "base", base);
    c->AddState(1, "over", over);
    Animator& a = AnimatorWith(c);
    a.speed = 0;
    a.Play("base", 0, 0.5f);
    EXPECT_FLOAT_EQ(HandX(), 5);
    EXPECT_FLOAT_EQ(hand->transform.localPosition.y, 3);
    EXPECT_FLOAT_EQ(arm->transform.localPosition.z, 1);

    root->SetActive(false);  // a template-like original
    SceneObject& copy = engine.Instantiate(*root);
    copy.SetActive(true);
    auto* b = copy.GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    // The controller is shared by both animators, but the playback position is not: the copy goes
    // to the end while the model stays at half.
    EXPECT_EQ(b->controller(), c);
    b->Play("base", 0, 1);
    EXPECT_FLOAT_EQ(copy.Find("arm/hand")->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(HandX(), 5);  // the original is left alone
}

}  // namespace
