// The menus on screen, as a player sees them: the built program plays a UI script in a window
// (SDL's offscreen driver without a display) and writes screenshots of the title, the level
// library with its thumbnails and a record, the settings and the error notice, in landscape
// 1280 x 720 and portrait 720 x 1280. Each picture must be of its size and show something (many
// colours, none covering nearly all of it), and the screens must differ from each other. The
// script runs once on desktop OpenGL 3.3 and once on OpenGL ES 3.0 (VELVANE_GLES=1), and each
// picture of the one must agree with the other's. Then the verifier's badges (in the library,
// before export and in the editor with the row that cannot be passed) and a practice run at a
// checkpoint and after its restart there.
//
// Runs only when window tests are asked for (VELVANE_WINDOW_TESTS); the pictures stay in
// $VELVANE_SMOKE_OUT when set, else in the test data folder.
#include <gtest/gtest.h>

#include "window/Pictures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "level/LevelFile.h"
#include "window/WindowTests.h"

namespace fs = std::filesystem;

namespace {

using velvane::testing::OutputFolder;
using velvane::testing::WindowTestsWanted;

using Shot = velvane::testing::Picture;
using velvane::testing::ReadPng;

void ExpectAScreen(const std::string& name, const Shot& s, int width, int height) {
    SCOPED_TRACE(name);
    ASSERT_EQ(s.width, width);
    ASSERT_EQ(s.height, height);
    std::map<int, size_t> colours;
    for (size_t i = 0; i < s.rgb.size(); i += 3) ++colours[s.rgb[i] << 16 | s.rgb[i + 1] << 8 | s.rgb[i + 2]];
    EXPECT_GT(colours.size(), 150u) << "too few colours: text and pictures are missing";
    size_t most = 0;
    for (const auto& [c, n] : colours) most = std::max(most, n);
    EXPECT_LT(double(most) / double(s.pixels()), 0.85) << "one colour covers nearly all of it";
}

/// The level of the record: ten rows of ground, then the end.
void PackShortLevel(const fs::path& dir, const fs::path& level, const fs::path& data) {
    fs::create_directories(dir);
    std::ofstream(dir / "Header.txt") << "VLX380-1b;Short Hop;Tester;null;8;14;0;1;false;false;false;";
    std::ofstream(dir / "Events.txt") << "1:-1,2:0,0;";
    std::string rows;
    for (int r = 0; r < 10; ++r) rows += r % 3 == 1 ? "1,1,1:100,1,1\n" : "1,0,1,1,1\n";
    std::ofstream(dir / "Data.txt") << rows;
    const auto run = velvane::testutil::RunProgram(VELVANE_BINARY, {"pack", dir.string(), level.string(), "--data-dir", data.string()});
    ASSERT_EQ(run.code, 0) << run.err;
}

const std::vector<std::pair<std::string, std::pair<int, int>>> kShots = {
    {"title", {1280, 720}},          {"result", {1280, 720}},          {"library", {1280, 720}},
    {"error", {1280, 720}},          {"settings", {1280, 720}},        {"title-portrait", {720, 1280}},
    {"library-portrait", {720, 1280}}, {"settings-portrait", {720, 1280}}};

/// Plays the menus' script with its screenshots named `prefix` + shot; `gles` on OpenGL ES.
std::map<std::string, Shot> PlayTheMenus(const std::string& prefix, bool gles) {
    const fs::path work = fs::temp_directory_path() / ("velvane-menu-shots-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const fs::path data = work / "data", out = OutputFolder();
    std::map<std::string, Shot> read;
    PackShortLevel(work / "short", work / "short.vlx", data);
    if (::testing::Test::HasFatalFailure()) return read;
    std::ofstream(work / "notes.vlx") << "not a level";
    const auto shot = [&](const std::string& name) { return "screenshot \"" + (out / (prefix + name + ".png")).string() + "\"\n"; };
    // A first start (the demo is copied in), the short level imported and played once for a record.
    std::string script = "wait 3\n" + shot("title") + "tap \"Play\"\nwait 1.5\ntap \"Import\"\npick \"" +
                         (work / "short.vlx").string() + "\"\ntap \"Short Hop\"\ntap \"Play\"\nwait 1\npress\nrelease\nwait 5\n" +
                         shot("result") + "tap \"Back\"\nwait 2.5\ntap \"Play\"\nwait 1.5\nexpect \"1 attempt\"\n" + shot("library") +
                         "tap \"Import\"\npick \"" + (work / "notes.vlx").string() + "\"\nwait 0.8\n" + shot("error") +
                         "wait 3\nkey Escape\nwait 1.5\ntap \"Options\"\nwait 1.5\n" + shot("settings") +
                         "key Escape\nwait 1.5\nscreen 720 1280\nwait 3\n" + shot("title-portrait") +
                         "tap \"Play\"\nwait 1.5\n" + shot("library-portrait") + "key Escape\nwait 1.5\ntap \"Options\"\nwait 1.5\n"
                         "screen 720 1280\nwait 1\n" + shot("settings-portrait");
    std::ofstream(work / "script.txt") << script;
    std::vector<std::pair<std::string, std::optional<std::string>>> env = {{"SDL_AUDIODRIVER", "dummy"}};
    env.emplace_back("VELVANE_GLES", gles ? std::optional<std::string>("1") : std::nullopt);
    const auto run = velvane::testutil::RunProgram(VELVANE_BINARY, {"--data-dir", data.string(), "--ui-script", (work / "script.txt").string()},
                                                   {{}, env});
    EXPECT_EQ(run.code, 0) << run.err;
    for (const auto& [name, size] : kShots) {
        read[name] = ReadPng(out / (prefix + name + ".png"));
        ExpectAScreen(prefix + name, read[name], size.first, size.second);
    }
    fs::remove_all(work);
    return read;
}

TEST(MenuScreenshots, TitleLibrarySettingsAndErrorNoticeInLandscapeAndPortraitOnGlAndGles) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    std::map<std::string, Shot> read = PlayTheMenus("menu-", false);
    if (HasFatalFailure()) return;
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"title", "library"}, {"library", "settings"}, {"title", "settings"}, {"library", "error"},
        {"title-portrait", "library-portrait"}};
    for (const auto& [a, b] : pairs) EXPECT_GT(velvane::testing::Changed(read[a], read[b]), 0.02) << a << " / " << b;

    const std::map<std::string, Shot> es = PlayTheMenus("menu-gles-", true);
    // Not the result: the run behind its panel follows the music's clock, which runs in real time,
    // so how far the ball got differs from one run to the next on a busy machine.
    for (const auto& [name, size] : kShots)
        if (name != std::string("result")) {
            EXPECT_LT(velvane::testing::Changed(read[name], es.at(name)), 0.002) << name << " on GL / GLES";
        }
}

/// A level of 30 rows of ground in `levels`, walled off across the track at row `wall` (if any).
void PutLevel(const fs::path& levels, const std::string& file, const std::string& name, int wall) {
    std::string data;
    for (int r = 0; r < 30; ++r) data += (r ? "\n" : "") + std::string(r == wall ? "1,1,1:152,1,1" : "1,1,1,1,1");
    fs::create_directories(levels);
    velvane::LevelFile::Write(levels / file, velvane::LevelFile::Encode("VLX380-1b;" + name + ";Tester;null;8;30;0;0;false;false;false;",
                                                                        ";", data, velvane::LevelFile::kNoMusic));
}

// The badges' colours (ui/LevelVerifier.cpp) as they come out of the window.
constexpr std::array<int, 3> kBeatableRgb{64, 184, 102}, kBlockedRgb{217, 71, 71};

TEST(MenuScreenshots, VerifierBadgesAndAPracticeRunAtItsCheckpoint) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    const fs::path work = fs::temp_directory_path() / ("velvane-verify-shots-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const fs::path out = OutputFolder();
    const auto shot = [&](const std::string& name) { return "screenshot \"" + (out / ("verify-" + name + ".png")).string() + "\"\n"; };
    const std::string toLibrary = "wait 3\ntap \"Play\"\nwait 1.5\n";
    // Both levels verified before export (the picker cancelled, the export left), then the walled
    // one practised: rolling past its first checkpoint, back at it after the loss, and its
    // practice best in the library.
    const std::string library = toLibrary + shot("library") + "tap \"Open Road\"\ntap \"Export\"\nawait \"Beatable\"\nwait 0.2\ncancel\n"
                                "wait 0.5\ntap \"Cancel\"\nwait 0.5\ntap \"Walled\"\ntap \"Export\"\nawait \"Row 15 cannot be passed\"\nwait 0.2\n" + shot("export-check") +
                                "tap \"Cancel\"\nwait 0.5\ntap \"Cancel\"\nwait 0.5\n" + shot("library-badges") + "tap \"Walled\"\ntap \"Practice\"\nwait 1\npress\n"
                                "release\nwait 1.2\n" + shot("practice-checkpoint") + "wait 2\n" + shot("practice-restarted") +
                                "tap \"Back\"\nwait 2.5\ntap \"Play\"\nwait 1.5\nexpect \"practice best \"\n" + shot("library-practised");
    // The editor's settings window before and after "Verify", then the grid at the row it found.
    const std::string editor = toLibrary + "tap \"Walled\"\ntap \"Edit\"\nwait 0.5\ntap \"Settings\"\nwait 0.3\n" + shot("editor-settings") +
                               "tap \"Verify\"\nawait \"Row 15 cannot be passed\"\nwait 0.2\n" + shot("editor-badge") +
                               "tap \"Row 15 cannot be passed\"\ntap \"Done\"\nwait 0.5\n" + shot("editor-blocked-row");
    // Each in a data folder of its own, so neither finds what the other verified.
    for (const auto& [name, script] : {std::pair{"library", &library}, std::pair{"editor", &editor}}) {
        const fs::path data = work / name;
        PutLevel(data / "levels", "level00000", "Open Road", -1);
        PutLevel(data / "levels", "level00001", "Walled", 15);
        std::ofstream(data / "settings.json") << "{\"FirstStartDone\": 1}";
        std::ofstream(work / "script.txt") << *script;
        const auto run = velvane::testutil::RunProgram(VELVANE_BINARY, {"--data-dir", data.string(), "--ui-script", (work / "script.txt").string()},
                                                       {{}, {{"SDL_AUDIODRIVER", "dummy"}}});
        ASSERT_EQ(run.code, 0) << run.err;
    }
    std::map<std::string, Shot> read;
    for (const char* name : {"library", "export-check", "library-badges", "practice-checkpoint", "practice-restarted",
                             "library-practised", "editor-settings", "editor-badge", "editor-blocked-row"}) {
        read[name] = ReadPng(out / ("verify-" + std::string(name) + ".png"));
        ExpectAScreen(name, read[name], 1280, 720);
    }
    using velvane::testing::PixelsOf;
    // A badge is text in its colour: more pixels of it than the screen had before.
    EXPECT_GT(PixelsOf(read["library-badges"], kBeatableRgb), PixelsOf(read["library"], kBeatableRgb) + 15);
    EXPECT_GT(PixelsOf(read["library-badges"], kBlockedRgb), PixelsOf(read["library"], kBlockedRgb) + 15);
    EXPECT_GT(PixelsOf(read["export-check"], kBlockedRgb), PixelsOf(read["library"], kBlockedRgb) + 15);
    EXPECT_GT(PixelsOf(read["editor-badge"], kBlockedRgb), PixelsOf(read["editor-settings"], kBlockedRgb) + 15);
    EXPECT_GT(velvane::testing::Changed(read["practice-checkpoint"], read["practice-restarted"]), 0.02);
    EXPECT_GT(velvane::testing::Changed(read["library-badges"], read["library-practised"]), 0.0005) << "the practice best";
    EXPECT_GT(velvane::testing::Changed(read["editor-settings"], read["editor-blocked-row"]), 0.02);
    fs::remove_all(work);
}

}  // namespace
