// The command line tells the game's start options from other words by their form: it has to
// agree with the game's own reading of them on every form, or a start option would be taken
// for a level (or a level for a start option).
#include <gtest/gtest.h>

#include <string>

#include "app/StartOptionTable.h"
#include "core/CommandLines.h"
#include "core/MainValues.h"
#include "platform/Log.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

struct GameState {
    bool useHud, useDebugger, invencible, showFPS;
    float general, music;
    bool operator==(const GameState&) const = default;
};

void ResetStartValues() {
    MainValues::useHud = MainValues::useDebugger = true;
    MainValues::invencible = MainValues::showFPS = false;
}

/// What the game's reader makes of `arg` alone, from the values at process start.
GameState ReadByTheGame(const std::string& arg, bool& failed) {
    ResetStartValues();
    AudioMixer general{"general"}, music{"music"};
    Log::SetEcho(Log::Echo::None);
    failed = !ReadStartOptions({arg}, &general, &music);
    Log::SetEcho(Log::Echo::Errors);
    GameState s{MainValues::useHud, MainValues::useDebugger, MainValues::invencible, MainValues::showFPS, 0, 0};
    general.GetFloat("volume", s.general);
    music.GetFloat("volume", s.music);
    return s;
}

class StartOptionTableTest : public ::testing::Test {
protected:
    void TearDown() override { ResetStartValues(); }
};

TEST_F(StartOptionTableTest, RecognisesExactlyWhatTheGameReads) {
    bool failed = false;
    const GameState untouched = ReadByTheGame("", failed);
    for (const char* arg : {"no-hud", "no-debug", "invencible", "show-fps", "general-vol -10", "music-vol 3",
                            "music-vol 0.5", "music-vol loud",  // read, and refused by the game
                            "NO-HUD", "no-hud ", "music-vol", "music-vol  3", "music-vol=3", "music-vol 3 4",
                            "volume 3", "first-light.vlx", "my level.vlx", "play", ""}) {
        const bool read = ReadByTheGame(arg, failed) != untouched || failed;
        EXPECT_EQ(IsStartOption(arg), read) << '"' << arg << '"';
    }
}

TEST_F(StartOptionTableTest, EveryEntryIsReadByTheGame) {
    bool failed = false;
    const GameState untouched = ReadByTheGame("", failed);
    for (const StartOptionInfo& option : StartOptionTable()) {
        const std::string arg = option.value ? std::string(option.name) + " 3" : option.name;
        EXPECT_NE(ReadByTheGame(arg, failed), untouched) << arg;
        EXPECT_FALSE(failed) << arg;
        EXPECT_EQ(IsBareVolumeName(option.name), option.value != nullptr) << option.name;
    }
}

}  // namespace
