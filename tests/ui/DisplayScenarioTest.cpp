// The display in a running play scene: the ball falls, the result panel opens with the run's
// figures, and its buttons restart the level in place or leave the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "content/SceneDisplay.h"
#include "platform/MathUtil.h"
#include "platform/Ui.h"
#include "runtime/RunResult.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::GlobalValues::MainValues;
using velvane::testutil::RunScene;

namespace {

/// Does something once, in the Update of the next frame.
struct DuringFrame : Component {
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

/// The test play scene with the display on screen, reached through the result recorder as in
/// the game's play scene.
class PlayWithDisplay : public ::testing::Test {
protected:
    PlayWithDisplay() {
        SceneObject& canvas = s.engine.CreateObject("in-game display");
        d = BuildSceneDisplay(canvas);
        auto& r = s.engine.CreateObject("run result").AddComponent<RunResult>();
        r.display = d.controller.Get();
        r.info = d.controller.Get();
        result = &r;
        s.events->ct = result;
        s.stats->ct = result;
        s.events->percent = d.percent;
        WireSceneDisplay(d, *s.stats);
        d.controller->gemsMax = 3;
    }
    bool Shown(const char* path) const { return d.root->Find(path)->activeInHierarchy(); }
    std::string Text(const char* path) const { return d.root->Find(path)->GetComponent<Label>()->text(); }
    void Seconds(float t) { s.Frames(int(t * 60)); }

    RunScene s;
    SceneDisplay d;
    RunResult* result = nullptr;
};

TEST_F(PlayWithDisplay, ALossOpensThePanelAndRestartPlaysTheLevelAgain) {
    // A gem in the middle lane at row 8 and a hole across the track at row 20, handed over as
    // the level loader does (a restart takes the maps back from what was handed over).
    for (int c = 0; c < 5; ++c) s.ground(GroundColumn(c), 20) = kHole;
    s.obstacles(kGroundLayer, ObstacleColumn(kMiddleColumn), 8) = kGem;
    s.events->SetCollisions(s.ground, s.obstacles);
    s.StartRun();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("percent"));
    EXPECT_FALSE(Shown("result"));
    ASSERT_TRUE(s.RunUntil([&] { return MainValues::loose; }, 600));
    ASSERT_TRUE(result->lost());
    ASSERT_EQ(result->gems, 1);

    Seconds(4);
    EXPECT_TRUE(Shown("result/panel/lose title"));
    EXPECT_FALSE(Shown("percent"));
    EXPECT_EQ(Text("result/panel/figures/final percentage"), std::to_string(RoundToInt(result->percent)) + "%");
    EXPECT_EQ(Text("result/panel/pickups/gems/amount"), std::to_string(result->gems));
    EXPECT_EQ(Text("result/panel/pickups/gems/total"), "3");

    Button* restart = FindWidget<Button>("restart");
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->Click());
    EXPECT_FALSE(s.stats->runing);
    EXPECT_FALSE(MainValues::loose);
    EXPECT_FLOAT_EQ(s.BallPos().z, 2);
    s.Frames(1);
    EXPECT_FALSE(Shown("result"));
    EXPECT_TRUE(Shown("percent"));
    EXPECT_EQ(s.events->gems, 0);

    // The level waits for the next touch and plays to the same hole again.
    s.StartRun();
    EXPECT_TRUE(s.tracking->run);
    ASSERT_TRUE(s.RunUntil([&] { return MainValues::loose; }, 600));
    EXPECT_EQ(result->gems, 1);  // collected again
    Seconds(4);
    EXPECT_TRUE(Shown("result/panel/lose title"));
    EXPECT_EQ(Text("result/panel/pickups/gems/amount"), "1");
    EXPECT_EQ(result->finishes, 2);
}

TEST_F(PlayWithDisplay, AWinShowsTheWinPanelAndBackLeavesForTheMenu) {
    bool menu = false;
    s.engine.RegisterScene(0, [&](Engine&) { menu = true; });
    s.StartRun();
    ASSERT_TRUE(s.RunUntil([&] { return result->won(); }, 1200));
    Seconds(6);
    EXPECT_TRUE(Shown("result/panel/win title"));
    EXPECT_EQ(Text("result/panel/figures/final percentage"), "100%");
    // Clicked within a frame: the scene goes at the frame's end, not under the button's feet.
    bool clicked = false;
    s.engine.CreateObject("finger").AddComponent<DuringFrame>().action = [&] {
        clicked = FindWidget<Button>("quit")->Click();
    };
    s.Frames(1);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(menu);
}

}  // namespace
