// Scene 1 as the game plays it: a run pauses when the window loses the focus (the world and the
// music stop) and goes on after a 3-2-1 countdown at the next touch; a restart ends the pause;
// the player's audio offset starts the music ahead.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "content/PlayScene.h"
#include "ui/PlayerOptions.h"
#include "ui/RunPause.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Writes a plain level to a temporary folder and runs scene 1 on it, with a scripted finger in
// place of real input.
class GamePlayScene : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        Log::SetEcho(Log::Echo::None);
        std::string data;
        // The 200 rows match the sixth field of the header below, and leave the ball ground for
        // the whole test.
        for (int r = 0; r < 200; ++r) data += "1,1,1,1,1\n";
        const auto level = dir / "long";
        LevelFile::Write(level, LevelFile::Encode("VLX380-1b;Long;T;null;8;200;0;0;false;false;false;", ";", data,
                                                  LevelFile::kNoMusic));
        MainValues::levelPath = level.string();
        // With 0.1 s per frame, frame counts translate directly into game time: 10 frames are one
        // second.
        engine.SetFixedStep(0.1f);
        Services::Of(engine).SetInputSource(input);
        RegisterScenes(engine);
    }
    void TearDown() override {
        Log::SetEcho(Log::Echo::Errors);
        TempDataFolder::TearDown();
    }
    // Tests change the two fields, and the engine sees the change when it next polls during a
    // Frame.
    struct Finger : InputSource {
        bool down = false, focus = true;
        void Poll(InputState& s, double) override {
            s.SetButton(0, down);
            s.SetFocus(focus);
        }
    };
    float BallZ() { return PlayScene::Find(engine).ball->transform().position().z; }
    // Declared before the engine and so destroyed after it, since members are destroyed in reverse
    // order.
    testutil::GlobalsGuard globals;
    Engine engine;
    std::shared_ptr<Finger> input = std::make_shared<Finger>();
};

TEST_F(GamePlayScene, ARunPausesWithoutTheFocusAndGoesOnAfterACountdown) {
    engine.LoadSceneNow(1);
    engine.Frame();
    // One frame of touch starts the run, and it keeps rolling after the finger is lifted.
    input->down = true;
    engine.Frame();
    input->down = false;
    for (int i = 0; i < 5; ++i) engine.Frame();
    const float z = BallZ();
    ASSERT_GT(z, 2.5f) << "the run is rolling";
    input->focus = false;
    engine.Frame();
    auto* pause = engine.FindObjectOfType<RunPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->state(), RunPause::State::Paused);
    for (int i = 0; i < 10; ++i) engine.Frame();
    // The tolerance leaves room for the ball to move a little in the frame that notices the lost
    // focus.
    EXPECT_NEAR(BallZ(), z, 0.9f) << "the world stops";
    // Taken once the pause has settled, so the countdown can be checked against it without a
    // tolerance.
    const float stopped = BallZ();
    input->focus = true;
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(pause->state(), RunPause::State::Paused) << "it waits for a touch";
    input->down = true;
    engine.Frame();
    EXPECT_EQ(pause->state(), RunPause::State::CountingDown);
    EXPECT_EQ(pause->message->text(), "3");
    // 15 frames are 1.5 s, the middle of the countdown's second step.
    for (int i = 0; i < 15; ++i) engine.Frame();
    EXPECT_EQ(pause->message->text(), "2");
    EXPECT_FLOAT_EQ(BallZ(), stopped);
    // 35 frames in all make 3.5 s, past the end of the three-second countdown.
    for (int i = 0; i < 20; ++i) engine.Frame();
    EXPECT_EQ(pause->state(), RunPause::State::Playing);
    EXPECT_GT(BallZ(), stopped) << "rolling again";
    // A restart while paused ends the pause.
    input->down = false;
    // The finger was lifted first, so no touch can start a countdown and only the restart can end
    // this pause.
    input->focus = false;
    engine.Frame();
    EXPECT_EQ(pause->state(), RunPause::State::Paused);
    PlayScene::Find(engine).stats->Restart();
    engine.Frame();
    // A restart goes straight back to playing, without a touch or a countdown.
    EXPECT_EQ(pause->state(), RunPause::State::Playing);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GamePlayScene, TheAudioOffsetStartsTheMusicAhead) {
    // The offset is set before the scene loads, and 120 ms must arrive there as 0.12 s.
    PlayerOptions::SetAudioOffsetMs(120);
    engine.LoadSceneNow(1);
    EXPECT_FLOAT_EQ(PlayScene::Find(engine).stats->audioOffset, 0.12f);
    PlayerOptions::SetAudioOffsetMs(9000);
    // A value beyond the limit is held to the maximum, so 9000 reads back as kMaxOffset.
    EXPECT_EQ(PlayerOptions::AudioOffsetMs(), PlayerOptions::kMaxOffset);
}

}  // namespace
