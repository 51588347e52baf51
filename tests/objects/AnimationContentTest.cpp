// The clips of the scene content: every prefab with a progress-driven animation runs a state
// machine that has the clip it names and every clip world generation may pick for it, and
// every track of those clips addresses a part the prefab has.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "AnimationTrack.h"
#include "content/Prefabs.h"
#include "content/SceneAnimations.h"
#include "content/SceneMaterials.h"
#include "objects/ProgressAnimation.h"
#include "objects/RandomDikuai.h"

using namespace velvane;
using velvane::testutil::ProgressTrack;

namespace {

class AnimationContent : public ::testing::Test, protected ProgressTrack {
protected:
    AnimationContent() : prefabs(engine, materials) {}

    /// Every part addressed by the controller's clips exists below `root`.
    static void ExpectTracksResolve(const SceneObject& root, const AnimatorController& c, const std::string& prefab) {
        for (const AnimatorLayer& layer : c.layers)
            for (const AnimatorState& state : layer.states) {
                // Fatal because the next lines dereference the clip. It leaves only this helper,
                // so the calling test goes on with the next prefab.
                ASSERT_TRUE(state.clip) << prefab << " " << state.name;
                // The names must agree because an animation learns its frame count only from a
                // clip that bears the name it asked for.
                EXPECT_EQ(state.clip->name, state.name) << prefab;
                EXPECT_FLOAT_EQ(state.clip->FrameCount(), SceneAnimations::kFrames) << prefab << " " << state.name;
                std::vector<std::string> paths;
                for (const TransformTrack& t : state.clip->transformTracks) paths.push_back(t.path);
                for (const ActiveTrack& t : state.clip->activeTracks) paths.push_back(t.path);
                // An empty path addresses the root itself and needs no lookup; any other path is
                // searched from the prefab's root.
                for (const std::string& p : paths) EXPECT_TRUE(p.empty() || root.Find(p)) << prefab << " " << state.name << ": " << p;
            }
    }

    // Members are built in the order they are declared, and prefabs is constructed from materials,
    // so materials has to stay first.
    SceneMaterials materials;
    PrefabLibrary prefabs;
};

TEST_F(AnimationContent, EveryAnimatedPrefabHasItsClipsAndTheirParts) {
    int animated = 0;
    for (const std::string& name : PrefabRegistry::Builtin().Names()) {
        SceneObject& root = prefabs.Get(name);
        for (ProgressAnimation* a : root.GetComponentsInChildren<ProgressAnimation>(true)) {
            ++animated;
            // The animator is reached through the component's own reference, so a prefab whose
            // reference was never set fails here, before the lookups below use it.
            Animator* animator = a->controller.Get();
            ASSERT_NE(animator, nullptr) << name;
            ASSERT_TRUE(animator->controller()) << name;
            EXPECT_TRUE(animator->HasState(a->animationName)) << name << ": " << a->animationName;
            EXPECT_EQ(a->focalFrame, SceneAnimations::kFocalFrame) << name;
            ExpectTracksResolve(root, *animator->controller(), name);
        }
        if (auto* looks = root.GetComponent<RandomDikuai>()) {
            const std::shared_ptr<const AnimatorController> cs[] = {looks->controller1, looks->controller2, looks->controller3,
                                                                    looks->controller4, looks->controller5};
            for (int n = 1; n <= 5; ++n) {
                ASSERT_TRUE(cs[n - 1]) << n;
                // The clip number runs three ahead of the look: look 1 needs "Take 001_d4" and
                // look 5 needs "Take 001_d8". FindState gives a negative index when the state is
                // absent.
                EXPECT_GE(cs[n - 1]->FindState(0, "Take 001_d" + std::to_string(n + 3)), 0) << n;
                ExpectTracksResolve(root, *cs[n - 1], name + " look " + std::to_string(n));
            }
        }
    }
    // A lower bound on the count, so the test cannot pass because the loop found few or no
    // animations.
    EXPECT_GE(animated, 25);
}

TEST_F(AnimationContent, EveryClipWorldGenerationPicksExists) {
    struct Case {
        const char* prefab;
        std::vector<std::string> clips;
    };
    // The names are written out by hand, so a clip that world generation newly picks for one of
    // these prefabs must be added here to be covered.
    const Case cases[] = {
        {"pad.jumpBase", {"JumpPad", "Jump00200", "Jump02000", "Jump20000", "Jump00002", "Jump00020"}},
        {"random.lookA", {"zhuanshi_0", "zhuanshi", "zhuanshi_1"}},
        {"obstacle.random", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        const Animator* a = prefabs.Get(c.prefab).GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << c.prefab;
        for (const std::string& clip : c.clips) EXPECT_TRUE(a->HasState(clip)) << c.prefab << ": " << clip;
    }
}

TEST_F(AnimationContent, TheRandomObstacleShowsOnlyItsLookRisenAtItsRow) {
    for (int r = 1; r <= 6; ++r) {
        SceneObject& o = engine.Instantiate(prefabs.Get("obstacle.random"), {0, 0, 50}, glm::quat(1, 0, 0, 0));
        auto* anim = o.GetComponent<Animation>();
        // Row and clip name are set after instantiation but before the first frame runs, so the
        // animation never plays the prefab's own choice.
        anim->startPosition = 50;
        anim->animationName = std::to_string(r);
        At(50);
        // The clip position follows the progress only once the frame count is known, which takes a
        // few frames.
        Frames(4);
        // Checks all six parts for each look, so a part that stays visible beside the chosen one
        // fails too.
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(o.Find(std::to_string(k))->activeSelf(), k == r) << "look " << r << " shows " << k;
        EXPECT_NEAR(o.Find(std::to_string(r))->transform.localPosition.y, 0, 1e-5);
        FrameAt(40);
        EXPECT_LT(o.Find(std::to_string(r))->transform.localPosition.y, -0.5f);  // still under the ground 10 rows before
        engine.Destroy(&o);
        engine.Frame();
    }
}

TEST_F(AnimationContent, TheRandomJumpPadPointsAtItsLandingLane) {
    SceneObject& pad = engine.Instantiate(prefabs.Get("pad.jumpBase"), {0, 0, 20}, glm::quat(1, 0, 0, 0));
    auto* anim = pad.GetComponent<AnimationGround>();
    anim->startPosition = 20;
    anim->animationName = "Jump02000";  // one lane to +x
    At(20);
    Frames(4);
    SceneObject* arrow = pad.Find("pad/arrow");
    ASSERT_TRUE(arrow->activeSelf());
    // Turns the forward direction by the arrow's own local rotation only, which leaves the lean of
    // its parents out of the angle.
    const glm::vec3 towards = arrow->transform.localRotation * glm::vec3(0, 0, 1);  // the pad itself leans too
    // The heading is measured from +z towards +x. One unit sideways for two forward gives atan2(1,
    // 2), about 0.46 radians or 26.6 degrees; a landing lane on the other side would give a
    // negative angle.
    EXPECT_NEAR(std::atan2(towards.x, towards.z), std::atan2(1.0f, 2.0f), 1e-3);
    FrameAt(30);
    EXPECT_FALSE(arrow->activeSelf());  // gone once the ball has jumped
}

}  // namespace
