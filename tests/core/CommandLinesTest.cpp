// Start options: what each argument does, when reading stops, and reading once per process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandLines.h"
#include "core/MainValues.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Reads the mixer's volume. The variable starts at -1, a value no test here expects, so a GetFloat
// that writes nothing fails the comparison instead of passing for the untouched volume 0.
float Volume(const AudioMixer& m) {
    float v = -1;
    m.GetFloat("volume", v);
    return v;
}

// The options write process-wide state: every test starts from the values at process start.
class StartOptions : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Start arguments belong to the process just as the options do, so they are emptied here as
    // well, or the next CommandLines component would read them.
    void TearDown() override {
        Reset();
        CommandLine::SetArguments({});
    }
    static void Reset() {
        GlobalValues::Reset();
        CommandLines::readed = false;  // read once per process: the reset keeps it
    }
    AudioMixer general{"general"}, music{"music"};
};

// Each case gives the arguments and the whole state expected afterwards, so an option that touches
// a neighbour's value shows up too. In the bad number case "no-hud" has taken effect before
// "music-vol loud" ends the reading with false; "show-fps" and "general-vol 2" after it change
// nothing.
TEST_F(StartOptions, EachArgument) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool completed, useHud, useDebugger, invencible, showFPS;
        float generalVolume, musicVolume;
    } cases[] = {
        {"no arguments", {}, true, true, true, false, false, 0, 0},
        {"flags", {"no-hud", "no-debug", "invencible", "show-fps"}, true, false, false, true, true, 0, 0},
        {"music volume", {"music-vol 3"}, true, true, true, false, false, 0, 3},
        {"general volume", {"general-vol -12.5"}, true, true, true, false, false, -12.5f, 0},
        {"two spaces make three pieces", {"music-vol  3"}, true, true, true, false, false, 0, 0},
        {"other joiner", {"music-vol_3", "music-vol=3"}, true, true, true, false, false, 0, 0},
        {"unknown option with a number", {"sound-vol 3"}, true, true, true, false, false, 0, 0},
        {"capitals are another word", {"INVENCIBLE", "No-Hud", "Music-vol 3"}, true, true, true, false, false, 0, 0},
        {"flags are compared whole", {"no-hud ", " show-fps"}, true, true, true, false, false, 0, 0},
        {"a bad number stops reading", {"no-hud", "music-vol loud", "show-fps", "general-vol 2"},
         false, false, true, false, false, 0, 0},
        {"a decimal comma is no number", {"general-vol 1,5"}, false, true, true, false, false, 0, 0},
    };
    // SetUp runs once for the whole table, so each case resets the options itself and takes new
    // mixers, whose volumes read 0 until an option sets them.
    for (const auto& c : cases) {
        Reset();
        AudioMixer g, m;
        EXPECT_EQ(ReadStartOptions(c.args, &g, &m), c.completed) << c.name;
        EXPECT_EQ(MainValues::useHud, c.useHud) << c.name;
        EXPECT_EQ(MainValues::useDebugger, c.useDebugger) << c.name;
        EXPECT_EQ(MainValues::invencible, c.invencible) << c.name;
        EXPECT_EQ(MainValues::showFPS, c.showFPS) << c.name;
        EXPECT_FLOAT_EQ(Volume(g), c.generalVolume) << c.name;
        EXPECT_FLOAT_EQ(Volume(m), c.musicVolume) << c.name;
    }
}

// A volume option without its mixer does not count as a failure: reading goes on to "no-hud", and
// the result is still true.
TEST_F(StartOptions, MissingMixerIsSkipped) {
    EXPECT_TRUE(ReadStartOptions({"music-vol 3", "general-vol 2", "no-hud"}, nullptr, nullptr));
    EXPECT_FALSE(MainValues::useHud);
}

// The component reads the arguments while it is being added: the checks on the first one pass
// without a frame having run.
TEST_F(StartOptions, ComponentReadsOncePerProcess) {
    Engine engine;
    CommandLine::SetArguments({"no-hud", "music-vol 3"});
    auto& first = engine.CreateObject("options").AddComponent<CommandLines>(&general, &music);
    EXPECT_TRUE(CommandLines::readed);
    EXPECT_FALSE(MainValues::useHud);
    EXPECT_FLOAT_EQ(Volume(music), 3);
    EXPECT_EQ(first.gameObject().GetComponent<CommandLines>(), &first);  // the first one stays

    // The first scene is loaded again: the new component removes itself and applies nothing.
    MainValues::useHud = true;
    // With the HUD back on and the volume back at 0, a second reading of the same arguments would
    // show as false and 3.
    music.SetFloat("volume", 0);
    auto& again = engine.CreateObject("options again");
    again.AddComponent<CommandLines>(&general, &music);
    engine.Frame();
    EXPECT_EQ(again.GetComponent<CommandLines>(), nullptr);
    EXPECT_TRUE(MainValues::useHud);
    EXPECT_FLOAT_EQ(Volume(music), 0);
}

// A failed read leaves `readed` false but does not undo what came before the bad argument:
// "show-fps" stays applied.
TEST_F(StartOptions, FailedReadIsRepeatedNextTime) {
    Engine engine;
    CommandLine::SetArguments({"show-fps", "general-vol x"});
    engine.CreateObject("options").AddComponent<CommandLines>(&general, &music);
    EXPECT_FALSE(CommandLines::readed);
    EXPECT_TRUE(MainValues::showFPS);

    // The second component reads again because `readed` is still false, and it takes the arguments
    // as they are now.
    CommandLine::SetArguments({"no-debug"});
    engine.CreateObject("options again").AddComponent<CommandLines>(&general, &music);
    EXPECT_TRUE(CommandLines::readed);
    EXPECT_FALSE(MainValues::useDebugger);
}

}  // namespace
