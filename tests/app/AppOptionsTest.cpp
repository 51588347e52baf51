// The velvane command line: commands, operands, options and the start options left for the game.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

#include <filesystem>
#include <fstream>

#include "core/TempDataFolder.h"

using namespace velvane;

namespace {

TEST(AppOptions, CommandsOperandsAndStartOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string command;
        std::vector<std::string> operands, startOptions;
    } cases[] = {
        {{}, "", {}, {}},
        {{"no-hud", "music-vol 3"}, "", {}, {"no-hud", "music-vol 3"}},
        {{"play", "a.vlx", "invencible"}, "play", {"a.vlx"}, {"invencible"}},
        {{"edit"}, "edit", {}, {}},
        {{"edit", "x", "show-fps"}, "edit", {"x"}, {"show-fps"}},
        {{"unpack", "lvl", "out"}, "unpack", {"lvl", "out"}, {}},
        // A start option first means the game itself; later words are start options too.
        {{"no-hud", "play"}, "", {}, {"no-hud", "play"}},
        // Start options are never commands or operands, wherever they stand.
        {{"play", "no-hud", "a.vlx", "music-vol 3"}, "play", {"a.vlx"}, {"no-hud", "music-vol 3"}},
        {{"unpack", "general-vol -10", "l", "d"}, "unpack", {"l", "d"}, {"general-vol -10"}},
        {{"show-fps", "invencible"}, "", {}, {"show-fps", "invencible"}},
        {{"--data-dir", "/d", "info", "l"}, "info", {"l"}, {}},
        // Not of a start option's form: the game would not read them, so they stay operands.
        {{"play", "my level.vlx"}, "play", {"my level.vlx"}, {}},
        {{"play", "music-vol  3"}, "play", {"music-vol  3"}, {}},
        {{"play", "NO-HUD"}, "play", {"NO-HUD"}, {}},
    };
    for (auto& c : cases) {
        AppOptions o = ParseAppOptions(c.args);
        EXPECT_EQ(o.command, c.command);
        EXPECT_EQ(o.operands, c.operands);
        EXPECT_EQ(o.startOptions, c.startOptions);
        EXPECT_EQ(o.all, c.args);
    }
}

TEST(AppOptions, ValuesAndFlags) {
    AppOptions o = ParseAppOptions({"play", "l", "--headless", "--fps", "30", "--seed=7", "--data-dir", "/d", "--json"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.Number("fps"), 30.0);
    EXPECT_EQ(o.Number("seed"), 7.0);
    EXPECT_EQ(o.Value("data-dir"), "/d");
    EXPECT_EQ(o.Number("max-seconds"), std::nullopt);
    // An option of two values takes both following arguments, also after an inline first one.
    EXPECT_EQ(ParseAppOptions({"play", "l", "--screen", "720", "1280", "no-hud"}).Value("screen"), "720 1280");
    EXPECT_EQ(ParseAppOptions({"play", "l", "--screen=720", "1280"}).Value("screen"), "720 1280");
}

TEST(AppOptions, BadCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"play"}, {"pack", "dir"}, {"--fps"}, {"--nonsense"}, {"info"}, {"play", "l", "--screen", "720"},
        // Slips that would otherwise be passed over in silence.
        {"-x"}, {"play", "l", "-q"}, {"music-vol", "3"}, {"play", "l", "general-vol"},
        {"play", "no-hud"},  // a start option is no level
    };
    for (auto& args : bad) EXPECT_THROW(ParseAppOptions(args), UsageError) << args[0];
    AppOptions o = ParseAppOptions({"play", "l", "--fps", "sixty"});
    EXPECT_THROW(o.Number("fps"), UsageError);
    EXPECT_NO_THROW(ParseAppOptions({"play", "--help"}));  // help needs no operands
}

class FirstWord : public testutil::TempDataFolder {};

TEST_F(FirstWord, ALevelPathFirstPlaysThatLevel) {
    const std::string library = (dir / "level00003").string();  // the library's files have no extension
    std::ofstream(library) << "level";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (const std::string& level : {std::string("first-light.vlx"), std::string("../levels/x"), library,
                                     std::string("level00003")}) {
        SCOPED_TRACE(level);
        AppOptions o = ParseAppOptions({level, "--headless", "no-hud"});
        EXPECT_EQ(o.command, "play");
        EXPECT_EQ(o.operands, std::vector<std::string>{level});
        EXPECT_EQ(o.startOptions, std::vector<std::string>{"no-hud"});
        EXPECT_TRUE(o.headless);
    }
    std::filesystem::current_path(before);
}

TEST(AppOptions, AnUnknownFirstWordIsRefusedWithTheNearestKnownWord) {
    struct Case {
        const char* word;
        const char* message;
    } cases[] = {
        {"pley", "unknown command \"pley\" (did you mean \"play\"?)"},
        {"paly", "unknown command \"paly\" (did you mean \"play\"?)"},
        {"unpak", "unknown command \"unpak\" (did you mean \"unpack\"?)"},
        {"ifno", "unknown command \"ifno\" (did you mean \"info\"?)"},
        {"packs", "unknown command \"packs\" (did you mean \"pack\"?)"},
        {"no-hdu", "unknown command \"no-hdu\" (did you mean \"no-hud\"?)"},
        {"version", "unknown command \"version\" (did you mean \"--version\"?)"},
        {"xyzzy", "unknown command \"xyzzy\" (commands: play, edit, pack, unpack, info, verify)"},
        {"x", "unknown command \"x\" (commands: play, edit, pack, unpack, info, verify)"},
    };
    for (const Case& c : cases) {
        try {
            ParseAppOptions({c.word, "level.vlx"});
            ADD_FAILURE() << c.word << " was taken";
        } catch (const UnknownCommand& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Asking for help or the version is answered all the same.
    EXPECT_TRUE(ParseAppOptions({"pley", "--help"}).help);
    EXPECT_TRUE(ParseAppOptions({"pley", "--version"}).version);
}

}  // namespace
