// Game state: what creation publishes, the first touch, loss and win, the restart list, quitting
// and the frames-per-second counter.
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "runtime/FpsCounter.h"
#include "runtime/RunScene.h"

using namespace velvane;
using velvane::GlobalValues::InvokeEvents;
using velvane::GlobalValues::MainValues;
using velvane::testutil::RunScene;
using velvane::testutil::RunSceneOptions;


namespace {

// Building the scene must by itself publish the shared references and apply the options, since no
// run has started here. The start animation count of 1 is the base for the later tests, where the
// first touch makes it 2.
TEST(GameStats, CreationPublishesTheSceneAndAppliesTheStartOptions) {
    RunSceneOptions o;
    o.showFPS = false;
    o.useHud = false;
    RunScene s(o);
    EXPECT_EQ(MainValues::levelProgress.Get(), s.progress);
    EXPECT_EQ(MainValues::camera.Get(), s.cameraObject);
    EXPECT_EQ(MainValues::ball.Get(), s.ball);
    EXPECT_EQ(MainValues::gameEvents.Get(), s.events);
    EXPECT_EQ(MainValues::curves, &s.stats->curves);
    EXPECT_EQ(InvokeEvents::CameraShake.Get(), s.shake);
    EXPECT_FLOAT_EQ(MainValues::deletePos, -6);
    EXPECT_FLOAT_EQ(MainValues::widthSize, 1);  // 1280 / 720 in whole numbers
    EXPECT_EQ(s.fpsLabel->text(), "FPS: 0");
    EXPECT_FALSE(s.fpsLabel->enabled());
    EXPECT_FALSE(s.canvas->activeSelf());
    EXPECT_EQ(s.display->StartPlays(), 1);  // the ball asks for the start animation
    EXPECT_FALSE(s.events->enabled());
}

TEST(GameStats, APortraitScreenHasWidthRatioZeroAndTheGameSpeedScalesTime) {
    RunSceneOptions o;
    o.showFPS = true;
    o.useHud = true;
    // The ratio is a whole-number division, so 720 / 1280 gives 0.
    o.screenWidth = 720;
    o.screenHeight = 1280;
    o.gameSpeed = 0.5f;
    RunScene s(o);
    EXPECT_FLOAT_EQ(MainValues::widthSize, 0);
    EXPECT_TRUE(s.fpsLabel->enabled());
    EXPECT_TRUE(s.canvas->activeSelf());
    s.engine.Frame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60);
    // A new gameSpeed takes effect only when changeSpeed is set with it. Game state clears the
    // flag once it has applied the speed, and by the second frame the delta is scaled: 2 × 1/60.
    s.stats->gameSpeed = 2;
    s.stats->changeSpeed = true;
    s.engine.Frame();
    s.engine.Frame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f / 60);
    EXPECT_FALSE(s.stats->changeSpeed);
}

TEST(GameStats, TheFirstTouchStartsTheRunAndTheMusicAtTheStartRow) {
    RunSceneOptions o;
    o.startPos = 120;
    o.rows = 300;
    o.startPortal = true;
    RunScene s(o);
    // A loss left over from an earlier run would end the new one at once, so the first touch has
    // to clear it.
    MainValues::loose = true;
    s.StartRun();
    EXPECT_TRUE(s.stats->runing);
    EXPECT_FALSE(MainValues::loose);
    EXPECT_TRUE(s.events->rend->enabled());
    EXPECT_TRUE(s.events->enabled());
    // The portal throws one burst of 30. The same count after the second touch proves that a touch
    // during the run does not start it again.
    EXPECT_EQ(s.portal->emittedCount(), 30);
    EXPECT_TRUE(s.tracking->run);
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_NEAR(s.music->time(), 15, 0.05f);  // 120 rows at speed 8
    EXPECT_TRUE(s.shake->offsetReturnRunning());
    EXPECT_EQ(s.display->StartPlays(), 2);

    s.StartRun();  // touches while running do nothing
    EXPECT_EQ(s.portal->emittedCount(), 30);
    EXPECT_EQ(s.display->StartPlays(), 2);
}

TEST(GameStats, TheCameraWaitsAtTheStartOffsetBeforeTheFirstRunAsAfterARestart) {
    // The offset return of the first touch starts from the start offset: the camera must be
    // there already, or the touch makes it jump.
    RunScene s;
    // Waits ten frames, so a camera that drifts while waiting is caught, then starts the run and
    // returns how far the camera moved in that one frame. A camera that was not at the start
    // offset would show up as a large step.
    const auto firstStep = [&] {
        s.Frames(10);  // waiting for the touch
        const glm::vec3 waiting = s.cameraObject->transform.localPosition;
        EXPECT_EQ(waiting, Shake::kStartOffset);
        s.StartRun();
        return glm::length(s.cameraObject->transform.localPosition - waiting);
    };
    const float first = firstStep();
    EXPECT_LT(first, 0.05f);  // one frame of the one-second return
    // Thirty frames are half of the one-second return, so the restart interrupts it on the way.
    // The step after the restart must still equal the first one.
    s.Frames(30);
    s.stats->Restart();
    EXPECT_FLOAT_EQ(firstStep(), first);
}

TEST(GameStats, APreviewRunMovesWithoutSteeringOrCollisions) {
    RunSceneOptions o;
    o.preview = true;
    RunScene s(o);
    EXPECT_FALSE(s.events->rend->enabled());
    // The hole spans all five lanes, so no neighbour could carry the ball across, and the pointer
    // is held off centre. A normal run would end or steer here.
    for (int c = 0; c < 5; ++c) s.Ground(c, 6) = kHole;
    s.PointAt(0.1f);
    s.StartRun();
    EXPECT_FALSE(s.events->enabled());
    EXPECT_EQ(s.portal->emittedCount(), 0);
    // Two seconds at speed 8 are about 16 units from z 2, well past the hole in row 6 and the
    // limit of 15.
    s.Frames(120);
    EXPECT_GT(s.BallPos().z, 15);
    EXPECT_FLOAT_EQ(s.BallPos().x, 0);
    EXPECT_FALSE(MainValues::loose);
}

TEST(GameStats, FallingIntoAFullWidthHoleLosesWithThePercentageReached) {
    RunScene s;
    for (int c = 0; c < 5; ++c) s.Ground(c, 20) = kHole;
    s.StartRun();
    ASSERT_TRUE(s.RunUntil([&] { return MainValues::loose; }, 600));
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_TRUE(s.tracking->lose);
    ASSERT_EQ(s.display->Finishes(), 1);
    // The ball dies at the first frame whose z rounds to row 20, past the footprint of row 19.
    const float z = s.BallPos().z;
    EXPECT_GE(z, 19.7f);
    EXPECT_LT(z, 19.9f);
    // Progress counts from z 1.5 to the last row, 59. A ball that dies at 19.75 has covered 18.25
    // of 57.5 units, about 31.7 percent.
    EXPECT_NEAR(s.display->LastFinish()->percent, (z - 1.5f) / (60 - 1 - 1.5f) * 100, 1e-3f);
}

TEST(GameStats, AStraightTrackWinsWithAllPercent) {
    RunScene s;
    s.StartRun();
    // The finish is shown after the ball has glided on about ten units past the 60-row level,
    // which is why its z is beyond 69.5. The percentage still has to stop at 100.
    ASSERT_TRUE(s.RunUntil([&] { return s.display->Finishes() > 0; }, 1200));
    EXPECT_TRUE(MainValues::win);
    EXPECT_TRUE(s.tracking->win);
    EXPECT_FLOAT_EQ(s.display->LastFinish()->percent, 100);
    EXPECT_GT(s.BallPos().z, 69.5f);
    EXPECT_FALSE(MainValues::loose);
}

// One run uses a gem in row 8 and a pad in row 12 and ends in the hole of row 25. The restart then
// has to undo each of these changes, and a second run shows that the restored maps are the ones in
// use.
TEST(GameStats, RestartPutsEveryPieceBackInOrder) {
    RunSceneOptions o;
    o.hand = false;
    RunScene s(o);
    s.obstacles(kGroundLayer, ObstacleColumn(kMiddleColumn), 8) = kGem;
    s.ground(GroundColumn(kMiddleColumn), 12) = kJumpPad;
    // The maps are edited before SetCollisions, because the backups for the restart are taken
    // there.
    for (int c = 0; c < GlobalValues::kColumns; ++c) s.ground(GroundColumn(c), 25) = kHole;
    s.events->SetCollisions(s.ground, s.obstacles);
    s.triggers->SetValues({FilterInfo(0, {"f"})}, {});
    ASSERT_EQ(s.look->requests.size(), 1u);  // caught up at the hand-over: the ball is past row 0
    SceneObject& oldPiece = s.engine.CreateObject("old piece", &s.world->gameObject());
    // A Ref turns false when its object is destroyed, so it can be tested later, when the plain
    // reference could no longer be used.
    Ref<SceneObject> piece = &oldPiece;
    s.particleEffect->SetActive(true);
    s.StartRun();
    ASSERT_TRUE(s.RunUntil([&] { return MainValues::loose; }, 600));
    EXPECT_EQ(s.events->gems, 1);
    EXPECT_EQ(s.Obstacle(0, 2, 8), 0);
    EXPECT_EQ(s.Ground(2, 12), 1);

    s.stats->Restart();
    EXPECT_FALSE(s.stats->runing || MainValues::loose || MainValues::win);
    EXPECT_EQ(s.BallPos(), glm::vec3(0, 0, 2));
    EXPECT_FALSE(s.tracking->run || s.tracking->lose);
    EXPECT_EQ(s.events->gems, 0);
    EXPECT_EQ(s.Obstacle(0, 2, 8), 20);
    EXPECT_EQ(s.Ground(2, 12), 2);
    EXPECT_TRUE(s.events->enabled());
    EXPECT_TRUE(s.events->Safe);
    EXPECT_TRUE(s.tracking->rolling);
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_EQ(s.cameraObject->transform.localPosition, Shake::kStartOffset);
    EXPECT_FALSE(s.particleEffect->activeSelf());
    // The filters go off before the triggers replay what lies behind the ball; with no theme
    // change behind it, the starting look (theme 0) comes back first.
    ASSERT_EQ(s.look->requests.size(), 4u);
    EXPECT_EQ(s.look->requests[1].kind, TrackLookRecorder::Kind::DisableAll);
    EXPECT_EQ(s.look->requests[2].kind, TrackLookRecorder::Kind::Theme);
    EXPECT_EQ(s.look->requests[2].theme.ThemeID, 0);
    EXPECT_EQ(s.look->requests[3].kind, TrackLookRecorder::Kind::Filter);
    s.engine.Frame();
    EXPECT_FALSE(piece);  // the track is rebuilt

    // The next touch starts the next run.
    EXPECT_EQ(s.display->StartPlays(), 3);
    s.StartRun();
    EXPECT_TRUE(s.stats->runing);
    ASSERT_TRUE(s.RunUntil([&] { return MainValues::loose; }, 600));
    EXPECT_EQ(s.events->gems, 1);
}

TEST(GameStats, RestartEndsTheEffectsAndTheFinishSequence) {
    RunScene s;
    s.StartRun();
    s.events->isYinxing = 1;
    // Both effects get the ball's current z as their start, as the obstacle check would set it, so
    // they are under way during the frames that follow.
    s.events->yinxingStart = s.BallPos().z;
    s.events->isQingxieL = 1;
    s.events->qingxieLStart = s.BallPos().z;
    s.flyEffect->SetActive(true);
    s.Frames(20);
    s.pivot->transform.SetPosition({0, -0.5f, 3});  // as a fly leaves it
    // These two assertions make sure the effects really changed the ball. Without them the checks
    // after the restart could pass on a scene where nothing had happened.
    ASSERT_FALSE(s.shadow->activeSelf());
    ASSERT_LT(s.body->transform.localScale.x, 1);
    s.pop->SetActive(true);
    s.events->win = true;

    s.stats->Restart();
    EXPECT_EQ(s.events->isYinxing, 0);
    EXPECT_EQ(s.events->isQingxieL, 0);
    EXPECT_TRUE(s.shadow->activeSelf());
    EXPECT_EQ(s.body->transform.localScale, glm::vec3(1));
    EXPECT_FALSE(s.flyEffect->activeSelf());
    EXPECT_FALSE(s.pop->activeSelf());
    EXPECT_FALSE(s.events->win);
    // glm takes w first, so this is the identity: the tilt is gone from the pivot.
    EXPECT_EQ(s.pivot->transform.rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(s.pivot->transform.position().y, 0);
}

// The first touch made the ball visible, so the restart has to hide it again and set the portal's
// jump anew, as at creation.
TEST(GameStats, RestartWithTheStartPortalJumpsOutOfItAgain) {
    RunSceneOptions o;
    o.startPortal = true;
    o.startPos = 10;
    RunScene s(o);
    s.StartRun();
    s.Frames(60);
    s.stats->Restart();
    EXPECT_EQ(s.events->isJumping, kJump);
    EXPECT_FLOAT_EQ(s.events->jumpStart, 12);  // the ball's start, at the start row
    EXPECT_FALSE(s.events->rend->enabled());
}

TEST(GameStats, KeysRestartAndReload) {
    RunScene s;
    int loaded = -1;
    s.engine.RegisterScene(1, [&](Engine&) { loaded = 1; });
    s.StartRun();
    s.Frames(10);
    auto keys = std::make_shared<ScriptedInput>();
    // Key times are in unscaled time. next is the time of the coming frame, so Escape falls into
    // the first frame below and Return into the second: the restart is seen alone before the scene
    // loads.
    const double next = Time::UnscaledSinceStart() + 1.0 / 60;
    keys->KeyPress(next, KeyCode::Escape).KeyPress(next + 1.0 / 60, KeyCode::Return);
    Services::Of(s.engine).SetInputSource(keys);
    s.engine.Frame();
    EXPECT_FALSE(s.stats->runing);
    EXPECT_EQ(s.BallPos(), glm::vec3(0, 0, 2));
    EXPECT_EQ(loaded, -1);
    s.engine.Frame();
    EXPECT_EQ(loaded, 1);
}

TEST(GameStats, QuitReturnsToTheEditorOrTheMenu) {
    struct Case {
        bool editor;
        float levelLength;
        float lastEditorPos;  // where the editor opens: the row the run reached, at most the level's end
    };
    // The editor opens at the smaller of the reached row and the level length: 57 of 100 gives 57,
    // 57 of 40 gives 40. Leaving for the menu keeps lastEditorPos at 0.
    for (const Case& c : {Case{true, 100, 57}, Case{true, 40, 40}, Case{false, 100, 0}}) {
        RunScene s;
        int loaded = -1;
        s.engine.RegisterScene(0, [&](Engine&) { loaded = 0; });
        s.engine.RegisterScene(2, [&](Engine&) { loaded = 2; });
        MainValues::editor = c.editor;
        MainValues::lastEditorPos = 0;
        MainValues::levelLength = c.levelLength;
        s.progress->transform.localPosition.z = 57;  // the run got this far (a won one glides on)
        s.stats->Quit();
        EXPECT_EQ(loaded, c.editor ? 2 : 0);
        EXPECT_EQ(MainValues::lastEditorPos, c.lastEditorPos);
        EXPECT_EQ(MainValues::curves, nullptr);  // the scene's curves went with it
    }
}

TEST(FpsCounter, ColourBandsAndText) {
    struct Case {
        int frames;
        Color color;
    };
    const Color red{1, 0.2f, 0.2f, 1}, yellow{1, 1, 0.2f, 1}, green{0.2f, 1, 0.2f, 1};
    // The bands start at 25 and 30, and the cases sit on both sides of each limit. The colour tag
    // inside the text is fixed; the band colour goes to the label itself.
    for (const Case& c : {Case{0, red}, Case{24, red}, Case{25, yellow}, Case{29, yellow}, Case{30, green}, Case{120, green}})
        EXPECT_EQ(FpsCounter::ColorFor(c.frames), c.color) << c.frames;
    EXPECT_EQ(FpsCounter::TextFor(57), "FPS: <color=#333333ff>57</color>");
}

TEST(FpsCounter, CountsTheFramesOfEachSecond) {
    RunScene s;
    // At 1/60 second a frame, the sixtieth frame completes the second. Until then the label keeps
    // its old text, and then the counter starts again from 0.
    s.Frames(59);
    EXPECT_EQ(s.fpsLabel->text(), "FPS: 0");
    s.Frames(1);
    EXPECT_EQ(s.fpsLabel->text(), "FPS: <color=#333333ff>60</color>");
    EXPECT_EQ(s.fpsLabel->color, (Color{0.2f, 1, 0.2f, 1}));
    EXPECT_EQ(s.stats->frames, 0);
}

}  // namespace
