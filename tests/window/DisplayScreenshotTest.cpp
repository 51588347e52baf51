// The in-game display on screen, as a player sees it: the built program plays the demo level in
// a window (SDL's offscreen driver without a display), steered by its steering file. The
// percentage must read on every sky of the level: its glyphs against the pixels right around
// them at least 4.5 : 1 (the contrast ratio of light), in frames spread over the whole level;
// the result panel must show its drawn icons; "Tap to start" must wait on the first frame of a
// level opened from the library and go once the run starts.
//
// Runs only when window tests are asked for (VELVANE_WINDOW_TESTS); the pictures stay in
// $VELVANE_SMOKE_OUT when set, else in the test data folder.
#include <gtest/gtest.h>

#include "window/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "window/WindowTests.h"

namespace fs = std::filesystem;

namespace {

using velvane::testing::Contrast;
using velvane::testing::Luminance;
using velvane::testing::OutputFolder;
using velvane::testing::Picture;
using velvane::testing::ReadPng;
using velvane::testing::WindowTestsWanted;

struct Box {
    int x0, y0, x1, y1;  // pixels from the top left, x1 and y1 outside
};


size_t Index(const Picture& p, int x, int y) { return size_t(y) * size_t(p.width) + size_t(x); }

struct Legibility {
    size_t glyphPixels = 0;
    double rimmed = 0;  // the glyphs against the pixels around them
    double bare = 0;    // the glyphs against what lies behind them: as plain text would show
};

/// The glyphs are the light pixels that the display changed (`with` against `without`, the same
/// frame drawn without it). What the eye reads them against is what surrounds them: the pixels
/// up to four steps from a glyph that are no glyph, taken at their median (the soft edges of
/// the letters are few).
Legibility Measure(const Picture& with, const Picture& without, const Box& box) {
    std::vector<char> glyph(with.pixels(), 0), around(with.pixels(), 0);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const size_t i = Index(with, x, y);
            const auto a = with.At(i), b = without.At(i);
            const int change = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            glyph[i] = Luminance(a) > 0.85 && change > 40;
        }
    std::vector<double> fill, behind, surround;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const size_t i = Index(with, x, y);
            if (!glyph[i]) continue;
            fill.push_back(Luminance(with.At(i)));
            behind.push_back(Luminance(without.At(i)));
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < box.x0 || v < box.y0 || u >= box.x1 || v >= box.y1) continue;
                    const size_t j = Index(with, u, v);
                    if (glyph[j] || around[j]) continue;
                    around[j] = 1;
                    surround.push_back(Luminance(with.At(j)));
                }
        }
    Legibility out;
    out.glyphPixels = fill.size();
    if (fill.empty() || surround.empty()) return out;
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double text = median(fill);
    out.rimmed = Contrast(text, median(surround));
    out.bare = Contrast(text, median(behind));
    return out;
}

/// Pixels of `box` whose colour is near `rgb` (each channel within `tolerance`).
size_t CountNear(const Picture& p, const Box& box, std::array<int, 3> rgb, int tolerance) {
    size_t n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const auto c = p.At(Index(p, x, y));
            if (std::abs(c[0] - rgb[0]) <= tolerance && std::abs(c[1] - rgb[1]) <= tolerance && std::abs(c[2] - rgb[2]) <= tolerance) ++n;
        }
    return n;
}

/// Light pixels with a dark one two steps to the right or below: rimmed text.
size_t RimmedTextPixels(const Picture& p, const Box& box) {
    size_t n = 0;
    for (int y = box.y0; y < box.y1 - 2; ++y)
        for (int x = box.x0; x < box.x1 - 2; ++x) {
            if (Luminance(p.At(Index(p, x, y))) < 0.8) continue;
            if (Luminance(p.At(Index(p, x + 2, y))) < 0.03 || Luminance(p.At(Index(p, x, y + 2))) < 0.03) ++n;
        }
    return n;
}

velvane::testutil::ProgramRun Play(const std::vector<std::string>& extra, const fs::path& data) {
    const fs::path level = fs::path(VELVANE_BINARY).parent_path() / "levels/first-light.vlx";
    const fs::path steer = fs::path(VELVANE_SOURCE_ASSETS) / "levels/src/first-light/steer.txt";
    std::vector<std::string> args{"play", level.string(), "--steer", steer.string(), "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return velvane::testutil::RunProgram(VELVANE_BINARY, args, {{}, {{"SDL_AUDIODRIVER", "dummy"}}});
}

// The frames taken along the run: every three seconds from the first to the last before the
// finish (over all the level's themes and filters), a jump over the first jump pad's hole (the
// shadow stays on the ground), the fly (its trail), the ball on the end platform and its burst.
enum class Moment { Sky, Jump, Fly, Finish };
struct Frame {
    double seconds;
    Moment moment;
};
std::vector<Frame> Frames() {
    std::vector<Frame> f;
    for (int t = 1; t <= 55; t += 3) f.push_back({double(t), Moment::Sky});
    for (Frame m : {Frame{9.65, Moment::Jump}, Frame{38.3, Moment::Fly}, Frame{56.0, Moment::Finish}, Frame{57.3, Moment::Finish}})
        f.push_back(m);
    std::sort(f.begin(), f.end(), [](const Frame& a, const Frame& b) { return a.seconds < b.seconds; });
    return f;
}
std::string ShotTimes(const std::vector<Frame>& frames) {
    std::string s;
    for (const Frame& f : frames) s += (s.empty() ? "" : ",") + std::to_string(f.seconds);
    return s;
}

/// Rows of the picture that a bright band crosses from side to side (nine tenths of the row
/// near white): what a beam sweeping over the camera leaves.
int WhiteBands(const Picture& p) {
    int rows = 0;
    for (int y = 0; y < p.height; ++y) {
        int white = 0;
        for (int x = 0; x < p.width; ++x) {
            const auto c = p.At(Index(p, x, y));
            white += c[0] > 235 && c[1] > 235 && c[2] > 235;
        }
        rows += white * 10 > p.width * 9;
    }
    return rows;
}

TEST(DisplayScreenshots, ThePercentageReadsOnEverySkyAndThePanelShowsItsIcons) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    const fs::path out = OutputFolder(), data = out / "display-data";
    const std::vector<Frame> frames = Frames();
    const std::string times = ShotTimes(frames);
    // The same frames drawn twice, with and without the display, side by side.
    auto hud = std::async(std::launch::async, [&] {
        return Play({"--max-seconds", "63", "--screenshot", (out / "display.png").string(), "--screenshot-at", times}, data);
    });
    auto bare = std::async(std::launch::async, [&] {
        return Play({"--max-seconds", "55.5", "--screenshot", (out / "display-bare.png").string(), "--screenshot-at", times, "no-hud"},
                    data);
    });
    const auto withRun = hud.get(), withoutRun = bare.get();
    ASSERT_EQ(withRun.code, 0) << withRun.err;
    ASSERT_EQ(withoutRun.code, 0) << withoutRun.err;

    const Box percent{480, 14, 800, 70};  // the label's rectangle at the top, 1280 x 720
    for (int n = 1; n <= int(frames.size()); ++n) {
        if (frames[size_t(n - 1)].moment == Moment::Finish) continue;  // the percentage has done its work there
        const Picture with = ReadPng(out / ("display-" + std::to_string(n) + ".png"));
        const Picture without = ReadPng(out / ("display-bare-" + std::to_string(n) + ".png"));
        ASSERT_EQ(with.width, 1280);
        ASSERT_EQ(without.pixels(), with.pixels());
        const Legibility l = Measure(with, without, percent);
        std::printf("[ contrast ] frame %d: %zu glyph pixels, %.1f : 1 rimmed, %.1f : 1 as plain text\n", n, l.glyphPixels, l.rimmed,
                    l.bare);
        EXPECT_GT(l.glyphPixels, 150u) << "frame " << n << ": the percentage is missing";
        EXPECT_GE(l.rimmed, 4.5) << "frame " << n << ": the percentage does not stand out from what is around it";
    }

    // The finish: the ball on the end platform, and no beam sweeping over the camera.
    for (int n = 1; n <= int(frames.size()); ++n) {
        if (frames[size_t(n - 1)].moment != Moment::Finish) continue;
        const Picture finish = ReadPng(out / ("display-" + std::to_string(n) + ".png"));
        ASSERT_EQ(finish.width, 1280);
        EXPECT_EQ(WhiteBands(finish), 0) << "frame " << n << ": a white band crosses the screen";
    }

    // The result panel of the win: crowns, the gem and the box in their icons' own colours.
    const Picture panel = ReadPng(out / "display.png");
    ASSERT_EQ(panel.width, 1280);
    EXPECT_GT(CountNear(panel, {560, 350, 720, 414}, {255, 204, 46}, 30), 300u) << "the crowns";
    EXPECT_GT(CountNear(panel, {400, 428, 452, 480}, {64, 209, 255}, 40), 100u) << "the gem";
    EXPECT_GT(CountNear(panel, {660, 428, 712, 480}, {219, 143, 66}, 30), 100u) << "the box";
    EXPECT_GT(CountNear(panel, {400, 320, 880, 350}, {89, 217, 115}, 30), 4000u) << "the full progress bar";
}

TEST(DisplayScreenshots, TapToStartWaitsOnTheFirstFrameAndGoesWithTheRun) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    const fs::path out = OutputFolder(), work = out / "prompt";
    fs::remove_all(work);
    fs::create_directories(work);
    const auto shot = [&](const char* name) { return "screenshot \"" + (out / name).string() + "\"\n"; };
    // A first start copies the demo level into the library.
    std::ofstream(work / "script.txt") << "wait 2\ntap \"Play\"\nwait 1.5\ntap \"First Light\"\ntap \"Play\"\nwait 1.5\n" +
                                              shot("display-start.png") + "press\nrelease\nwait 1.5\n" + shot("display-rolling.png") +
                                              "quit\n";
    const auto run = velvane::testutil::RunProgram(
        VELVANE_BINARY, {"--data-dir", (work / "data").string(), "--ui-script", (work / "script.txt").string()},
        {{}, {{"SDL_AUDIODRIVER", "dummy"}}});
    ASSERT_EQ(run.code, 0) << run.err;
    const Picture start = ReadPng(out / "display-start.png"), rolling = ReadPng(out / "display-rolling.png");
    ASSERT_EQ(start.width, 1280);
    ASSERT_EQ(rolling.width, 1280);
    const Box prompt{320, 580, 960, 660};  // "Tap to start", below the ball
    const size_t waiting = RimmedTextPixels(start, prompt), going = RimmedTextPixels(rolling, prompt);
    std::printf("[ prompt   ] %zu rimmed text pixels while waiting, %zu once rolling\n", waiting, going);
    EXPECT_GT(waiting, 200u) << "no prompt on the waiting level";
    EXPECT_LT(going * 5, waiting) << "the prompt stays after the start";
}

}  // namespace
