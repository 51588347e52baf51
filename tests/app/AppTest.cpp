// `velvane` as a command-line tool: what each kind of command line prints, where, and the exit
// code, through the same RunApp that main() is.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

using namespace velvane;

namespace {

// What one run left behind: its exit code and the text of each stream, kept apart so a test can
// tell where a message went.
struct AppRun {
    int code;
    std::string out, err;
};

// Calls RunApp in this process with both streams captured. The arguments come by value because the
// program name is put in front and argv needs writable strings.
AppRun RunVelvane(std::vector<std::string> args) {
    args.insert(args.begin(), "velvane");
    std::vector<char*> argv;
    // The pointers lead into args, which must not change from here on; hence the name is inserted
    // before.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(int(argv.size()), argv.data());
    // Pushes out text still held by stdio while stdout is being captured.
    std::fflush(stdout);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

TEST(App, HelpAndVersionGoToStdoutAndSucceed) {
    const AppRun help = RunVelvane({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, HelpText());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(RunVelvane({"-h"}).out, HelpText());

    const AppRun version = RunVelvane({"--version"});
    EXPECT_EQ(version.code, 0);
    // The whole output must match: one line with at least two numbers, so velvane 1.2 passes and
    // velvane 1 does not.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("velvane [0-9]+(\\.[0-9]+)+\n"))) << version.out;
    EXPECT_EQ(version.err, "");
    // Asked for after a command, or after a word it does not know, it is still answered.
    EXPECT_EQ(RunVelvane({"play", "level.vlx", "--version"}).out, version.out);
    EXPECT_EQ(RunVelvane({"pley", "--version"}).code, 0);
}

TEST(App, HelpDescribesEveryCommandOptionStartOptionAndKey) {
    const std::string help = HelpText();
    // The leading newline and two spaces demand an entry at the start of an indented line; a
    // mention inside another description does not count.
    for (const auto& c : Commands()) EXPECT_NE(help.find(std::string("\n  ") + c.usage), std::string::npos) << c.name;
    for (const char* word : {"--data-dir", "--headless", "--steer", "--fps", "--start-row", "--seed", "--max-seconds",
                             "--screenshot", "--stats", "--out", "--json", "--window", "--fullscreen", "--gles", "--aa", "--version", "--help",
                             "no-hud", "no-debug", "invencible",
                             "show-fps", "\"general-vol DB\"", "\"music-vol DB\"", "Escape", "Return"})
        EXPECT_NE(help.find(std::string("\n  ") + word), std::string::npos) << word;
}

TEST(App, UnknownWordsAreRefusedInOneLineWithExitStatusTwo) {
    // In the last case no-hud stands for the game itself, so the option is what gets refused, with
    // a pointer to the help.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"pley", "x.vlx"}, "velvane: unknown command \"pley\" (did you mean \"play\"?)\n"},
        {{"xyzzy"}, "velvane: unknown command \"xyzzy\" (commands: play, edit, pack, unpack, info, verify)\n"},
        {{"no-hud", "--frobnicate"}, "velvane: unknown option --frobnicate\n(velvane --help lists the commands)\n"},
    };
    for (const Case& c : cases) {
        const AppRun run = RunVelvane(c.args);
        EXPECT_EQ(run.code, 2) << c.args.front();
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
