// The velvane command line: commands, operands, options and the start options left for the game.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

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
    };
    for (auto& args : bad) EXPECT_THROW(ParseAppOptions(args), UsageError) << args[0];
    AppOptions o = ParseAppOptions({"play", "l", "--fps", "sixty"});
    EXPECT_THROW(o.Number("fps"), UsageError);
    EXPECT_NO_THROW(ParseAppOptions({"play", "--help"}));  // help needs no operands
}

}  // namespace
