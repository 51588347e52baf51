// `velvane edit` as a level maker starts it: the built program hands the command to its window
// front end, which opens the editor (offscreen without a display), draws scripted frames and
// writes the last one. A new level and one taken from a fan-made text must both show the editor,
// and the imported cells must change the picture.
//
// Runs only when window tests are asked for (VELVANE_WINDOW_TESTS); the pictures stay in
// $VELVANE_SMOKE_OUT when set, else in the test data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "window/Pictures.h"
#include "window/WindowTests.h"

namespace fs = std::filesystem;

namespace {

using velvane::testing::Picture;
using velvane::testing::ReadPng;
using velvane::testing::WindowTestsWanted;

size_t Colours(const Picture& p) {
    std::set<int> seen;
    for (size_t i = 0; i < p.pixels(); ++i) {
        const auto c = p.At(i);
        seen.insert(c[0] / 16 * 256 + c[1] / 16 * 16 + c[2] / 16);
    }
    return seen.size();
}

TEST(EditCommandWindow, TheProgramOpensTheEditorOnANewLevelAndOnAFanMadeText) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    const fs::path work = fs::temp_directory_path() / ("velvane-edit-window-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path out = velvane::testing::OutputFolder(), fanmade = work / "fanmade.txt";
    std::ofstream(fanmade) << "data:1,1,1,1,1,0,0,0,0,0,1,1,1,1,1,1,0,1,0,1";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {{"edit-new", {"edit"}}, {"edit-fanmade", {"edit", "--import-fanmade", fanmade.string()}}};
    std::vector<Picture> shots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path png = out / (std::string(c.name) + ".png");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--screenshot", png.string(), "--max-seconds", "0.5", "--stats", "--data-dir",
                                 (work / "data").string()});
        const auto run = velvane::testutil::RunProgram(VELVANE_BINARY, args, {{}, {{"SDL_AUDIODRIVER", "dummy"}}});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_GT(nlohmann::json::parse(run.out).at("frames").get<int>(), 0) << run.out;
        shots.push_back(ReadPng(png));
        EXPECT_EQ(shots.back().width, 1280);
        EXPECT_EQ(shots.back().height, 720);
        EXPECT_GT(Colours(shots.back()), 20u);  // the editor's panels and grid, not a cleared frame
    }
    EXPECT_GT(velvane::testing::Changed(shots[0], shots[1]), 0.01);
    fs::remove_all(work);
}

}  // namespace
