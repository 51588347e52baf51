// Filter triggers placed in a scene: fire once, when the ball reaches their row, at the newest
// filter manager; without one they report it and still go.
#include <gtest/gtest.h>

#include "look/BallScene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/MainValues.h"
#include "look/FilterManager.h"
#include "look/FilterTrigger.h"
#include "look/ScreenMaterial.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Material.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

constexpr int kNegative = 2;

class FilterTriggerTest : public velvane::testing::BallSceneTest {
protected:
    /// A manager with only the negative pass.
    void AddManager() {
        SceneObject& cam = engine.CreateObject("camera");
        cam.AddComponent<Camera>();
        manager = &cam.AddComponent<FilterManager>();
        manager->tone = FilterTone::Full();  // the material shows the level's own values
        auto& pass = cam.AddComponent<ScreenMaterial>();
        pass.SetEnabled(false);
        pass.screenMat = std::make_shared<Material>("Filters/Negative");
        manager->screenMaterial[kNegative] = &pass;
    }
    Ref<SceneObject> AddTrigger(float row, std::vector<std::string> texts) {
        SceneObject& o = engine.CreateObject("trigger");
        auto& t = o.AddComponent<FilterTrigger>();
        t.triggerPos = row;
        t.filterArgs = std::move(texts);
        return &o;
    }
    float Negative() const { return manager->screenMaterial[kNegative]->screenMat->GetFloat("_ColorIntensity"); }
    bool NegativeOn() const { return manager->screenMaterial[kNegative]->enabled(); }

    FilterManager* manager = nullptr;
};

TEST_F(FilterTriggerTest, FiresOnceWhenTheBallReachesItsRow) {
    AddManager();
    Ref<SceneObject> trigger = AddTrigger(5, {"15,2/0/1"});
    BallAt(4.99f);
    EXPECT_FALSE(NegativeOn());
    EXPECT_TRUE(trigger);

    BallAt(5);  // at its row is enough
    EXPECT_TRUE(NegativeOn());
    EXPECT_FALSE(trigger);  // destroyed at the end of the frame it fired in
    BallAt(10);
    EXPECT_NEAR(Negative(), 0.5f, 1e-6f);  // from row 5, not restarted further on
    EXPECT_EQ(loggedErrors, std::vector<std::string>{});
}

TEST_F(FilterTriggerTest, DefaultRowFiresOnTheFirstFrame) {
    AddManager();
    Ref<SceneObject> trigger = AddTrigger(FilterTrigger{}.triggerPos, {"10,2/0.25/0.25"});
    BallAt(0);
    EXPECT_FALSE(trigger);
    EXPECT_NEAR(Negative(), 0.25f, 1e-6f);
}

TEST_F(FilterTriggerTest, WithoutManagerItLogsOnceAndStillGoes) {
    Ref<SceneObject> trigger = AddTrigger(1, {"10,2/0/1"});
    BallAt(2);
    BallAt(3);
    EXPECT_FALSE(trigger);
    EXPECT_EQ(loggedErrors, std::vector<std::string>{"There is no FilterManager yet"});
}

TEST_F(FilterTriggerTest, WaitsWhileThereIsNoBall) {
    AddManager();
    Ref<SceneObject> trigger = AddTrigger(-5, {"10,2/0/1"});
    MainValues::ball = nullptr;
    engine.Frame();
    EXPECT_TRUE(trigger);
    EXPECT_FALSE(NegativeOn());
    MainValues::ball = ball;
    BallAt(0);
    EXPECT_FALSE(trigger);
    EXPECT_TRUE(NegativeOn());
}

}  // namespace
