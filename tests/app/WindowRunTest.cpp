// Which window run `velvane play` makes of its options: a person's run, or a scripted one that
// plays as headless does and may end in a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/PlayCommand.h"
#include "app/window/WindowPlay.h"

using namespace velvane;

namespace {

// Each row goes through the same two steps as a real command line, ParseAppOptions and then
// ReadWindowRun, and all four fields are checked, so an option that changes a field it should not
// also fails.
TEST(WindowRun, OptionsChooseAPersonsRunOrAScriptedOne) {
    struct Case {
        std::vector<std::string> extra;
        // In these rows a screenshot, a time limit or a steering file makes a run scripted, while
        // --stats does not. Only the time limit clears untilEnd.
        bool scripted, untilEnd, stats;
        std::string screenshot;
    } cases[] = {
        {{}, false, true, false, ""},
        {{"--stats"}, false, true, true, ""},
        {{"--screenshot", "shot.png"}, true, true, false, "shot.png"},
        {{"--screenshot=Shot.PNG", "--stats"}, true, true, true, "Shot.PNG"},
        {{"--max-seconds", "4"}, true, false, false, ""},
        {{"--steer", "s.txt"}, true, true, false, ""},
        // These alone leave it a person's run.
        {{"--fps", "30", "--seed", "3", "--start-row", "8"}, false, true, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"play", "level"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const WindowRun run = ReadWindowRun(ParseAppOptions(args));
        SCOPED_TRACE(args.back());
        EXPECT_EQ(run.scripted, c.scripted);
        EXPECT_EQ(run.untilEnd, c.untilEnd);
        EXPECT_EQ(run.stats, c.stats);
        EXPECT_EQ(run.screenshot, c.screenshot);
    }
}

TEST(WindowRun, ScreenshotsArePngFilesAndNeedTheWindow) {
    // The ending alone decides: "png" has no dot, and "shot.png.txt" ends in .txt. Case does not
    // matter, as Shot.PNG is accepted above.
    for (const char* bad : {"shot.jpg", "png", "shot.png.txt"})
        EXPECT_THROW(ReadWindowRun(ParseAppOptions({"play", "level", "--screenshot", bad})), UsageError) << bad;

    ::testing::internal::CaptureStderr();
    // The file name is a valid one here, so the refusal comes from pairing it with --headless.
    // RunPlay reports this by exit code and stderr, not by an exception.
    const int code = RunPlay(ParseAppOptions({"play", "level", "--headless", "--screenshot", "shot.png"}));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
