// The demo level on screen, as a player sees it: the built `velvane play` plays the packed demo
// level in a window (SDL's offscreen driver without a display), steered by its steering file,
// and writes the last frame after a chosen time. Three moments: before the first theme change,
// after it, and later with a hue-shift filter on. Each picture must show the game (many colours,
// no colour covering most of it), the three must differ pairwise, and the theme change and the
// filter must change the colours themselves, not only where things are on the screen. The three
// are taken on desktop OpenGL 3.3 and again on OpenGL ES 3.0 (--gles), and the two must agree.
// A phone held upright: the whole level in a 720 x 1280 window, won, its result panel on screen.
// In the heaviest frame of each of the level's filters the track keeps its contrast.
//
// Runs only when window tests are asked for (VELVANE_WINDOW_TESTS); the pictures stay in
// $VELVANE_SMOKE_OUT when set, else in the test data folder.
#include <gtest/gtest.h>

#include "window/Pictures.h"
#include "window/WindowTests.h"
#include <sys/wait.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

using velvane::testing::WindowTestsWanted;
using velvane::testing::OutputFolder;

using velvane::testing::Changed;
using velvane::testing::Picture;
using velvane::testing::ReadPng;

/// The picture's colours, eight levels a channel, as shares of its pixels.
std::vector<double> Palette(const Picture& p) {
    std::vector<double> bins(512, 0.0);
    for (size_t i = 0; i < p.pixels(); ++i) {
        const auto c = p.At(i);
        bins[size_t(c[0] / 32 * 64 + c[1] / 32 * 8 + c[2] / 32)] += 1.0 / double(p.pixels());
    }
    return bins;
}

/// How much of one picture's colours the other lacks: 0 the same colours in the same amounts,
/// 1 no colour in common. Moving things around on the screen changes little of it.
double PaletteChange(const Picture& a, const Picture& b) {
    const std::vector<double> p = Palette(a), q = Palette(b);
    double common = 0;
    for (size_t k = 0; k < p.size(); ++k) common += std::min(p[k], q[k]);
    return 1 - common;
}

struct Shot {
    const char* name;
    double seconds;  // simulated, from the first touch: the ball is at row 2 + 8 × seconds
    Picture picture;
    nlohmann::json stats;
};

/// Plays the demo level with its winning steering for `seconds` with more `options`, and
/// returns what it printed.
std::string Play(double seconds, const std::string& options) {
    const fs::path level = fs::path(VELVANE_BINARY).parent_path() / "levels/first-light.vlx";
    const fs::path steer = fs::path(VELVANE_SOURCE_ASSETS) / "levels/src/first-light/steer.txt";
    // A scripted run draws offscreen by itself where there is no display, and opens no sound device.
    const std::string command = std::string("'") + VELVANE_BINARY + "' play '" + level.string() + "' --steer '" +
                                steer.string() + "' --max-seconds " + std::to_string(seconds) + " " + options +
                                " --data-dir '" + velvane::Files::DataFolder().string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
    return out;
}

/// Plays the demo level for `s.seconds` and reads its last frame and statistics line. `window`
/// adds its options ("--gles", "--window 720x1280").
void Take(Shot& s, const std::string& window = "") {
    const fs::path png = OutputFolder() / (std::string(s.name) + ".png");
    fs::remove(png);
    const std::string out = Play(s.seconds, "--screenshot '" + png.string() + "' --stats " + window);
    s.stats = nlohmann::json::parse(out, nullptr, false);
    s.picture = ReadPng(png);
    std::printf("[ stats    ] %s: %s", s.name, out.c_str());
}

/// A picture of the game, not of a blank or single-coloured screen, of the window's size.
void ExpectAPicture(const Shot& s) {
    ASSERT_GT(s.picture.pixels(), 0u) << "no picture was written";
    ASSERT_TRUE(s.stats.is_object()) << "no statistics line";
    EXPECT_EQ(s.stats["width"], s.picture.width);
    EXPECT_EQ(s.stats["height"], s.picture.height);
    EXPECT_GT(s.stats["draw_calls"]["median"].get<int>(), 5);
    EXPECT_LE(s.stats["draw_calls"]["max"].get<int>(), 40) << "materials share their draws";

    std::set<int> colours;
    for (size_t i = 0; i < s.picture.pixels(); ++i) {
        const auto c = s.picture.At(i);
        colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
    }
    EXPECT_GT(colours.size(), 200u);
    const std::vector<double> palette = Palette(s.picture);
    EXPECT_LT(*std::max_element(palette.begin(), palette.end()), 0.8) << "one colour covers most of it";
}

void ExpectTheRunningGame(const Shot& s) {
    SCOPED_TRACE(s.name);
    ExpectAPicture(s);
    EXPECT_EQ(s.stats["result"]["result"], "timeout") << "the ball is still rolling when the picture is taken";
}

TEST(DemoScreenshots, ThemesAndFiltersRecolourTheRunningGameAlikeOnDesktopGlAndGles) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    Shot shots[] = {{"demo-before-theme", 8.0, {}, {}},   // row 66, the first theme
                    {"demo-after-theme", 12.25, {}, {}},  // row 100, the second theme since row 74
                    {"demo-hue-filter", 16.75, {}, {}}};  // row 136, a hue shift of 0.35 since row 124
    Shot es[] = {{"demo-before-theme-gles", 8.0, {}, {}},
                 {"demo-after-theme-gles", 12.25, {}, {}},
                 {"demo-hue-filter-gles", 16.75, {}, {}}};
    for (size_t i = 0; i < 3; ++i) {
        Take(shots[i]);
        ExpectTheRunningGame(shots[i]);
        Take(es[i], "--gles");
        ExpectTheRunningGame(es[i]);
        EXPECT_NE(es[i].stats["gl"].get<std::string>().find("OpenGL ES"), std::string::npos) << es[i].stats["gl"];
        EXPECT_EQ(shots[i].stats["gl"].get<std::string>().find("OpenGL ES"), std::string::npos) << shots[i].stats["gl"];
        // The same shaders in the two dialects: the same picture, within rounding.
        EXPECT_LT(Changed(shots[i].picture, es[i].picture), 0.002) << shots[i].name << " on GL / GLES";
    }
    if (HasFatalFailure()) return;
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_GT(Changed(shots[a].picture, shots[b].picture), 0.2) << shots[a].name << " / " << shots[b].name;
    // Two pictures of one theme a few seconds apart differ by about a tenth in their colours.
    const double theme = PaletteChange(shots[0].picture, shots[1].picture);
    const double filter = PaletteChange(shots[1].picture, shots[2].picture);
    std::printf("[ palette  ] theme change %.3f, hue filter %.3f\n", theme, filter);
    EXPECT_GT(theme, 0.6) << "the second theme should re-colour the track, the fog and the sky";
    EXPECT_GT(filter, 0.6) << "a hue shift of a third of a turn should re-colour everything";
}

/// How far apart the track's light and dark parts are, under the ball and ahead of it (the
/// lower middle of the screen): the contrast ratio between its 10th and 90th luminance
/// percentiles, which a lined track or its hazards against the tiles keep well above 1.
double TrackContrast(const Picture& p) {
    std::vector<double> light;
    for (int y = p.height * 6 / 10; y < p.height * 95 / 100; ++y)
        for (int x = p.width * 35 / 100; x < p.width * 65 / 100; ++x)
            light.push_back(velvane::testing::Luminance(p.At(size_t(y) * size_t(p.width) + size_t(x))));
    if (light.empty()) return 0;
    std::sort(light.begin(), light.end());
    return velvane::testing::Contrast(light[light.size() / 10], light[light.size() * 9 / 10]);
}

TEST(DemoScreenshots, TheTrackStaysReadableInTheHeaviestFrameOfEachFilter) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    // The ball is at row 2 + 8 x seconds; each moment is where the level's filter is strongest
    // (the negative's halfway point, where the plain blend turns the whole picture one grey).
    const std::vector<std::pair<const char*, double>> moments = {
        {"scan lines", 24},  {"chromatic aberration", 28.5}, {"gray scale", 35},
        {"glitch", 41.2},    {"negative", 53},               {"negative halfway", 53.4}};
    std::string at;
    for (const auto& m : moments) at += (at.empty() ? "" : ",") + std::to_string(m.second);
    const fs::path png = OutputFolder() / "demo-filters.png";
    Play(54, "--screenshot '" + png.string() + "' --screenshot-at " + at);
    for (size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(moments[i].first);
        const Picture p = ReadPng(OutputFolder() / ("demo-filters-" + std::to_string(i + 1) + ".png"));
        ASSERT_GT(p.pixels(), 0u);
        const double contrast = TrackContrast(p);
        std::printf("[ track    ] %s at %.1f s: %.2f : 1\n", moments[i].first, moments[i].second, contrast);
        EXPECT_GT(contrast, 1.35);
    }
}

TEST(DemoScreenshots, APhoneHeldUprightWinsTheLevelAndShowsTheResultPanel) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    Shot running{"demo-portrait-running", 12.25, {}, {}};
    Take(running, "--window 720x1280");
    {
        SCOPED_TRACE(running.name);
        ExpectTheRunningGame(running);
        EXPECT_EQ(running.picture.width, 720);
        EXPECT_EQ(running.picture.height, 1280);
    }
    Shot end{"demo-portrait-won", 62, {}, {}};  // the win at 57.5 s, then the result panel counts up
    Take(end, "--window 720x1280");
    SCOPED_TRACE(end.name);
    ExpectAPicture(end);
    EXPECT_EQ(end.stats["result"]["result"], "win");
    EXPECT_EQ(end.stats["result"]["percent"], 100);
    EXPECT_EQ(end.picture.height, 1280);
}

TEST(DemoScreenshots, ScriptedRunsAtTheRatesOfPhoneDisplaysEndInTheWindowAsWithout) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    // A fixed step per frame: drawing, however long it takes, changes nothing in the run.
    for (const char* fps : {"60", "90", "120"}) {
        SCOPED_TRACE(fps);
        const auto headless = nlohmann::json::parse(Play(9, std::string("--headless --fps ") + fps), nullptr, false);
        const auto window = nlohmann::json::parse(Play(9, std::string("--stats --fps ") + fps), nullptr, false);
        ASSERT_TRUE(headless.is_object() && window.is_object());
        EXPECT_EQ(window["result"], headless) << window["result"].dump() << " / " << headless.dump();
    }
}

}  // namespace
