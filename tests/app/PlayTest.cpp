// Scenario tests: small levels played headless from the first touch to the end, through the
// same run `velvane play LEVEL --headless` makes, and the command itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/PlayCommand.h"
#include "core/KilledWrite.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/RenderSettings.h"
#include "platform/Settings.h"
#include "ui/UIController.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

/// A level's track: `rows` rows of plain ground (tile 1) in all five columns, with some cells
/// written otherwise ("0" a hole, "1:100" ground with a gem, ...).
struct Track {
    Track() = default;
    explicit Track(int rows) : rows(rows) {}
    int rows = 30;
    std::map<std::pair<int, int>, std::string> cells;  // (column, row)

    Track& Set(int column, int row, std::string cell) {
        cells[{column, row}] = std::move(cell);
        return *this;
    }
    Track& Row(int row, const std::string& cell) {
        for (int c = 0; c < 5; ++c) Set(c, row, cell);
        return *this;
    }
    Track& Rows(int from, int to, int column, const std::string& cell) {
        for (int r = from; r <= to; ++r) Set(column, r, cell);
        return *this;
    }
    std::string Text() const {
        std::string text;
        for (int r = 0; r < rows; ++r) {
            if (r) text += '\n';
            for (int c = 0; c < 5; ++c) {
                if (c) text += ',';
                auto it = cells.find({c, r});
                text += it == cells.end() ? "1" : it->second;
            }
        }
        return text;
    }
};

struct LevelRecipe {
    std::string length = "30";
    Track track;
    std::string events = ";";
    bool invincible = false;
    int gems = 0, crowns = 0;
    std::string name = "Scenario";
    std::string author = "tester";

    std::string Header() const {
        return "VLX380-1b;" + name + ";" + author + ";null;8;" + length + ";" + std::to_string(gems) + ";" +
               std::to_string(crowns) + ";false;" + (invincible ? "true" : "false") + ";false;";
    }
};

struct CommandRun {
    int code;
    std::string out, err;
};

class PlayScenarios : public testutil::TempDataFolder {
protected:
    void TearDown() override {
        GlobalValues::Reset();
        TempDataFolder::TearDown();
    }

    std::string Write(const LevelRecipe& recipe) {
        const std::string path = (dir / ("level" + std::to_string(count++))).string();
        LevelFile::Write(path, LevelFile::Encode(recipe.Header(), recipe.events, recipe.track.Text(), LevelFile::kNoMusic));
        return path;
    }
    PlaySettings Settings(const LevelRecipe& recipe) {
        PlaySettings s;
        s.level = Write(recipe);
        s.maxSeconds = 60;
        return s;
    }
    PlayOutcome Play(const LevelRecipe& recipe, std::vector<SteerPoint> steering = {}, std::vector<std::string> options = {}) {
        PlaySettings s = Settings(recipe);
        s.steering = std::move(steering);
        s.startOptions = std::move(options);
        return PlayHeadless(s);
    }
    CommandRun Command(std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = RunPlay(ParseAppOptions(args));
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();
        return {code, out, ::testing::internal::GetCapturedStderr()};
    }

    static float BallZ(HeadlessPlay& play) { return play.scene().ball->transform().position().z; }
    static float BallX(HeadlessPlay& play) { return play.scene().ball->transform().position().x; }
    /// The percentage a loss at z shows: the running percentage, at most 99.
    static float LossPercent(float z, float length) {
        return Clamp(InverseLerp(1.5f, length - 1.0f, z) * 100.0f, 0.0f, 99.0f);
    }

    int count = 0;
};

TEST_F(PlayScenarios, StraightTrackWinsWithFullPercentage) {
    LevelRecipe level;
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    EXPECT_EQ(play.scene().result->levelName, "Scenario");
    const PlayOutcome o = play.Run();
    EXPECT_EQ(o.result, "win");
    EXPECT_EQ(o.percent, 100.0f);
    EXPECT_EQ(o.cause, "");
    EXPECT_GT(o.z, 30 + 9.5f);  // the win display opens 9.5 units past the level's end
    EXPECT_LT(o.z, 30 + 9.5f + 8.0f / 60 + 1e-3f);
    EXPECT_NEAR(o.x, 0, 1e-4);
    // From the first touch the ball rolls from z = 2 at the level speed, 8 units per second.
    EXPECT_NEAR(o.seconds, (39.5f - 2) / 8, 2.0f / 60);
    EXPECT_EQ(o.frames, std::uint64_t(std::lround(o.seconds * 60)));
    EXPECT_EQ(play.scene().result->finishes, 1);
}

TEST_F(PlayScenarios, FullWidthHoleLosesWithThePercentageReached) {
    struct Case {
        const char* name;
        const char* length;
        int holeRow;
        float shown;  // the percentage shown, as far as it is a whole number
    } cases[] = {
        {"middle of the track", "30", 15, -1},
        // The percentage reached is 99.6 here: a loss never shows more than 99.
        {"just before the finish", "29.9", 29, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe level;
        level.length = c.length;
        level.track = Track(32);
        level.track.Row(c.holeRow, "0");
        const PlayOutcome o = Play(level);
        EXPECT_EQ(o.result, "loss");
        EXPECT_EQ(o.cause, "fall");
        // The floor behind carries the ball while its footprint (0.2) still reaches it.
        EXPECT_GE(o.z, c.holeRow - 0.3f);
        EXPECT_LT(o.z, c.holeRow - 0.3f + 8.0f / 60);
        EXPECT_FLOAT_EQ(o.percent, LossPercent(o.z, std::stof(c.length)));
        if (c.shown >= 0) {
            EXPECT_EQ(o.percent, c.shown);
        }
    }
}

TEST_F(PlayScenarios, SteeringAroundAOneLaneHoleWins) {
    LevelRecipe level;
    level.track.Rows(10, 14, 2, "0");
    const PlayOutcome straight = Play(level);
    EXPECT_EQ(straight.result, "loss");
    EXPECT_EQ(straight.cause, "fall");
    EXPECT_NEAR(straight.z, 9.7f, 0.15f);

    const PlayOutcome steered = Play(level, {{5, 1}, {17, 0}});
    EXPECT_EQ(steered.result, "win");
    EXPECT_EQ(steered.percent, 100.0f);
}

TEST_F(PlayScenarios, SteeringFileTargetsLandOnTheirX) {
    LevelRecipe level;
    PlaySettings s = Settings(level);
    s.steering = {{0, 1.5f}, {12, -1.25f}};
    HeadlessPlay play(s);
    for (int k = 0; k < 40; ++k) play.Frame();
    ASSERT_LT(BallZ(play), 12);
    EXPECT_NEAR(BallX(play), 1.5f, 1e-3);
    while (BallZ(play) < 17) play.Frame();
    EXPECT_NEAR(BallX(play), -1.25f, 1e-3);
}

TEST_F(PlayScenarios, TheFingerStaysOnTheScreen) {
    // A steering file names world x; a finger can only go as far as the screen's edge.
    LevelRecipe level;
    PlaySettings s = Settings(level);
    s.steering = {{0, 9}};
    HeadlessPlay play(s);
    const float edge = play.scene().tracking->SteeringTarget({float(s.screenWidth), 0.5f * float(s.screenHeight), 0});
    ASSERT_GT(edge, 2);
    ASSERT_LT(edge, 9);
    for (int k = 0; k < 40; ++k) play.Frame();
    EXPECT_NEAR(BallX(play), edge, 1e-3);
}

TEST_F(PlayScenarios, BlockKillsUnlessTheLevelMakesTheRunInvincible) {
    struct Case {
        const char* name;
        bool field9;
        std::vector<std::string> options;
        const char* result;
    } cases[] = {
        {"plain", false, {}, "loss"},
        {"header field 9", true, {}, "win"},
        // Every load sets invincibility from field 9, whatever the start option said.
        {"start option only", false, {"invencible"}, "loss"},
        {"both", true, {"invencible"}, "win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe level;
        level.invincible = c.field9;
        level.track.Set(2, 12, "1:1");  // a low block on the middle lane
        const PlayOutcome o = Play(level, {}, c.options);
        EXPECT_EQ(o.result, c.result);
        if (o.result == "loss") {
            EXPECT_EQ(o.cause, "hit");
            EXPECT_GE(o.z, 11.5f);  // the ball meets the block once it is in its row
            EXPECT_LT(o.z, 11.5f + 8.0f / 60);
        }
    }
}

TEST_F(PlayScenarios, PickupsAreCountedAndRestoredOnRestart) {
    LevelRecipe level;
    level.gems = 2;
    level.crowns = 1;
    level.track.Set(2, 6, "1:100").Set(2, 8, "1:100").Set(2, 11, "1:102").Set(2, 14, "1:122").Set(0, 9, "1:100");
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    const GameEvents& ball = *play.scene().ball;
    EXPECT_EQ(ball.j(0, 5, 6), 20);  // the gem in the obstacle map, ground layer

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const PlayOutcome o = play.Run();
        EXPECT_EQ(o.result, "win");
        EXPECT_EQ(o.gems, 2);  // the gem on the left lane is not on the ball's way
        EXPECT_EQ(o.crowns, 1);
        EXPECT_EQ(o.boxes, 1);
        EXPECT_EQ(ball.j(0, 5, 6), 0);  // collected
        EXPECT_EQ(ball.j(0, 3, 9), 20);

        play.scene().stats->Restart();
        EXPECT_EQ(ball.gems, 0);
        EXPECT_EQ(ball.crowns, 0);
        EXPECT_EQ(ball.boxes, 0);
        EXPECT_EQ(ball.j(0, 5, 6), 20);
        EXPECT_EQ(ball.j(0, 5, 11), 4);
        EXPECT_EQ(ball.j(0, 5, 14), 7);
        EXPECT_FALSE(play.Ended());
    }
    EXPECT_EQ(play.scene().result->finishes, 2);
}

TEST_F(PlayScenarios, TheResultPanelShowsTheLevelsBoxesAndItsAuthor) {
    struct Case {
        std::string author;
        std::string shown;  // "": no author
    } cases[] = {
        {"Ann <color=#00FF00>Lee</color>", "Ann Lee"},
        {"null", ""},
        {"false", ""},  // the editor keeps its grid switch in the same field: no author
        {"true", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.author);
        LevelRecipe level;
        level.author = c.author;
        // Three boxes, two on the ball's way; the header has no box total.
        level.track.Set(2, 6, "1:122").Set(2, 12, "1:122").Set(0, 9, "1:122");
        HeadlessPlay play(Settings(level));
        const PlayOutcome o = play.Run();
        EXPECT_EQ(o.result, "win");
        EXPECT_EQ(o.boxes, 2);
        const UIController* panel = dynamic_cast<const UIController*>(play.scene().result->display.Get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->boxMax, 3);
        EXPECT_EQ(panel->maxBoxes->text(), "3");
        EXPECT_TRUE(panel->boxesIndicators->activeSelf());
        EXPECT_EQ(panel->levelAuthor->PlainText(), c.shown);
        EXPECT_EQ(panel->levelName->PlainText(), "Scenario");
    }
}

TEST_F(PlayScenarios, MoreThan255PickupsAreCountedInFull) {
    // A long level may hold more gems, crowns and boxes than a byte counts; the header's
    // totals are texts, read as they stand.
    LevelRecipe level;
    level.length = "1400";
    level.track = Track(1400);
    level.gems = 455;
    level.crowns = 300;
    for (int k = 0; k < 455; ++k) level.track.Set(2, 10 + 3 * k, "1:100");
    for (int k = 0; k < 300; ++k) level.track.Set(2, 11 + 3 * k, "1:102");
    for (int k = 0; k < 260; ++k) level.track.Set(2, 12 + 3 * k, "1:122");
    PlaySettings s = Settings(level);
    s.maxSeconds = 300;
    HeadlessPlay play(s);
    const PlayOutcome o = play.Run();
    EXPECT_EQ(o.result, "win");
    EXPECT_EQ(o.gems, 455);
    EXPECT_EQ(o.crowns, 300);
    EXPECT_EQ(o.boxes, 260);
    const nlohmann::ordered_json j = ToJson(o);
    EXPECT_EQ(j["gems"], 455);
    EXPECT_EQ(j["crowns"], 300);
    EXPECT_EQ(j["boxes"], 260);
    // The display got the totals and the counts in full.
    const UIController* panel = dynamic_cast<const UIController*>(play.scene().result->display.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gemsMax, 455);
    EXPECT_EQ(panel->crownMax, 300);
    EXPECT_EQ(panel->gems, 455);
    EXPECT_EQ(panel->crowns, 300);
    EXPECT_EQ(panel->boxes, 260);
}

TEST_F(PlayScenarios, JumpPadCarriesTheBallOverAHole) {
    LevelRecipe level;
    level.track.Row(11, "0").Row(12, "0").Row(13, "0");
    const PlayOutcome without = Play(level);
    EXPECT_EQ(without.result, "loss");
    EXPECT_NEAR(without.z, 10.75f, 0.1f);

    level.track.Set(2, 10, "39");  // jump pad on the middle lane
    const PlayOutcome with = Play(level);
    EXPECT_EQ(with.result, "win");
}

TEST_F(PlayScenarios, NeighbourFootprintCarriesTheBallOverTheMargin) {
    // At x = 2.6 the ball is over the margin beside track column 4 but still overlaps it by
    // 0.1 with its footprint of 0.2; at 2.75 it does not. The finger reaches that far only at
    // the higher steering gain.
    velvane::Settings::SetFloat("Sensibility", 1);
    LevelRecipe level;
    const PlayOutcome inside = Play(level, {{0, 2.6f}});
    EXPECT_EQ(inside.result, "win");

    const PlayOutcome outside = Play(level, {{0, 2.75f}});
    EXPECT_EQ(outside.result, "loss");
    EXPECT_EQ(outside.cause, "fall");
    EXPECT_GT(outside.x, 2.7f);
    EXPECT_LT(outside.x, 2.75f);
}

TEST_F(PlayScenarios, FallingGroupDropsOneUnitAfterContact) {
    LevelRecipe level;
    level.track.Rows(10, 14, 2, "9");  // a falling group on the middle lane
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    const GameEvents& ball = *play.scene().ball;
    ASSERT_EQ(ball.i(3, 12), 4);
    while (ball.i(3, 10) == 4 && !play.Ended()) play.Frame();  // contact turns the cell into floor
    const float contact = BallZ(play);
    EXPECT_GE(contact, 9.5f);

    while (!play.Ended()) {
        play.Frame();
        if (BallZ(play) < contact + 1) {
            EXPECT_NE(ball.i(3, 12), 0) << "at z = " << BallZ(play);
        } else {
            EXPECT_EQ(ball.i(3, 12), 0) << "at z = " << BallZ(play);
            break;
        }
    }
    const PlayOutcome o = play.Run();
    EXPECT_EQ(o.result, "loss");
    EXPECT_EQ(o.cause, "fall");
    EXPECT_GE(o.z, contact + 1);
    EXPECT_LT(o.z, contact + 1.3f);
}

TEST_F(PlayScenarios, MoverPushedIntoAnOccupiedCellDoesNotMove) {
    struct Case {
        const char* name;
        const char* target;  // the cells right of the mover
        const char* result;
        float tileX;         // where the mover's tiles end up
    } cases[] = {
        {"free", "0", "loss", 1},
        {"occupied", "1", "win", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe level;
        level.track.Set(2, 10, "12:106").Set(2, 11, "12");  // mover group with a push-right arrow
        level.track.Rows(10, 11, 3, c.target);
        PlaySettings s = Settings(level);
        HeadlessPlay play(s);
        while (BallZ(play) < 9.6f) play.Frame();  // on the arrow
        for (int k = 0; k < 20; ++k) play.Frame();  // a move takes 1 / 5.5 s
        const TileGenerator& world = *play.scene().world;
        const int column = int(c.tileX) + 3;  // cell visuals follow the group
        ASSERT_TRUE(world.levelVisuals(column, 11).Tile);
        EXPECT_NEAR(world.levelVisuals(column, 11).Tile->transform.position().x, c.tileX, 1e-3);
        // Moved: the row ahead of the ball went with the group, so the ball falls there.
        EXPECT_EQ(play.Run().result, c.result);
        EXPECT_EQ(play.scene().ball->i(3, 11), c.tileX == 0 ? 1 : 0);  // the floor went with the tiles
    }
}

/// The theme whose fog the scene shows (the game's themes all differ in fog), or -1.
int ThemeShown(const PlayScene& scene) {
    const Color fog = RenderSettings::Current().fogColor;
    const auto& table = scene.themes->ThemesSettings;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Color& c = table[i].FogColor;
        if (c.r == fog.r && c.g == fog.g && c.b == fog.b && c.a == fog.a) return int(i);
    }
    return -1;
}

TEST_F(PlayScenarios, ExtendingTileCarriesTheBallWhereverItIsBuilt) {
    // The first forty rows are built while the level loads, the rest while it plays: the
    // extending tile's ground must count in both.
    for (int row : {15, 60}) {
        LevelRecipe level;
        level.length = "90";
        level.track = Track(90);
        level.track.Row(row, "0").Set(2, row, "47");  // its ground comes from the tile alone
        PlaySettings s = Settings(level);
        EXPECT_EQ(PlayHeadless(s).result, "win") << "extending tile at row " << row;
    }
}

TEST_F(PlayScenarios, ThemesOnOneRowFireTogetherInListOrder) {
    LevelRecipe level;
    level.events = "1:0,1:0,0;1:10,2:0,0;1:10,3:0,0;";
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    // The ball starts at z = 2: the change at row 0 is behind it and applied at the load.
    EXPECT_EQ(ThemeShown(play.scene()), 1);

    float before = BallZ(play);
    while (ThemeShown(play.scene()) == 1 && !play.Ended()) {
        before = BallZ(play);
        play.Frame();
    }
    EXPECT_LE(before, 10);
    EXPECT_GT(BallZ(play), 10);
    EXPECT_EQ(ThemeShown(play.scene()), 3);  // 2 and then 3, in the same frame
}

TEST_F(PlayScenarios, RestartGoesBackToTheStartingLookWhenTheFirstThemeIsAhead) {
    LevelRecipe level;
    level.events = "1:10,4:0,0;";
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    EXPECT_EQ(ThemeShown(play.scene()), 0);
    while (BallZ(play) < 11 && !play.Ended()) play.Frame();
    EXPECT_EQ(ThemeShown(play.scene()), 4);
    play.scene().stats->Restart();
    play.Frame();
    EXPECT_EQ(ThemeShown(play.scene()), 0);
}

/// Which of the six filter passes are on, by slot.
std::vector<bool> PassesOn(const PlayScene& scene) {
    std::vector<bool> on;
    for (const auto& pass : scene.filters->screenMaterial) on.push_back(pass && pass->activePass() != nullptr);
    return on;
}

TEST_F(PlayScenarios, LaterStartRowCatchesUpFiltersAndThemes) {
    LevelRecipe level;
    level.length = "90";
    level.track = Track(90);
    level.events = "1:10,1:0,0;1:30,2:0,0;1:60,3:0,0;2:20:25,2/0/1;2:40:45,4/0/1;2:70:75,2/1/0";
    PlaySettings s = Settings(level);
    s.startRow = 50;
    HeadlessPlay play(s);
    EXPECT_FLOAT_EQ(BallZ(play), 52);
    // The negative (slot 2) and scan-line (slot 4) changes behind the start row are caught up:
    // past their end rows, they are written with their end values and stay on.
    EXPECT_EQ(PassesOn(play.scene()), (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(ThemeShown(play.scene()), 2);  // rows 10 and 30 behind the start, 60 ahead
    // The run goes on from row 50 and wins; the negative fades out between rows 70 and 75.
    EXPECT_EQ(play.Run().result, "win");
    EXPECT_EQ(ThemeShown(play.scene()), 3);
    EXPECT_EQ(PassesOn(play.scene()), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(PlayScenarios, ThousandRestartsKeepObjectsAndMemoryFlat) {
    LevelRecipe level;
    level.track.Set(2, 3, "1:100").Rows(4, 6, 2, "9").Set(1, 5, "1:1");
    PlaySettings s = Settings(level);
    HeadlessPlay play(s);
    std::vector<size_t> objects;
    size_t heapAfterWarmUp = 0;
    for (int k = 0; k < 1000; ++k) {
        for (int f = 0; f < 24; ++f) play.Frame();  // collects the gem, sets the group falling
        play.scene().stats->Restart();
        play.Frame();  // what the restart destroyed goes at the end of the frame
        objects.push_back(play.engine().ObjectCount());
        if (k == 99) heapAfterWarmUp = mallinfo2().uordblks;
    }
    EXPECT_EQ(play.scene().ball->gems, 0);
    // The end piece is drawn at random each time, so counts vary a little, but never grow.
    const auto first = std::minmax_element(objects.begin(), objects.begin() + 100);
    const auto last = std::minmax_element(objects.end() - 100, objects.end());
    EXPECT_LE(*last.second, *first.second);
    EXPECT_GE(*last.first, *first.first);
    EXPECT_LT(double(mallinfo2().uordblks), double(heapAfterWarmUp) + 1024 * 1024);
}

// ---- the command ----

TEST_F(PlayScenarios, CommandPrintsOneResultObjectAndRepeatsExactly) {
    LevelRecipe level;
    level.invincible = true;  // the random pieces below must not end the run
    level.track.Set(2, 8, "1:247").Set(0, 12, "56").Set(3, 20, "41").Set(1, 24, "1:246");
    const std::string path = Write(level);
    const CommandRun a = Command({"play", path, "--headless", "--json", "--seed", "5"});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.err, "");
    ASSERT_FALSE(a.out.empty());
    EXPECT_EQ(a.out.back(), '\n');
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1);
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(a.out);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "percent", "gems", "crowns", "boxes", "frames", "seconds", "z",
                                              "x", "cause"}));
    EXPECT_EQ(j["result"], "win");
    EXPECT_EQ(j["percent"], 100);
    EXPECT_TRUE(j["cause"].is_null());

    const CommandRun b = Command({"play", path, "--headless", "--seed", "5"});
    EXPECT_EQ(b.out, a.out);
}

TEST_F(PlayScenarios, CommandOptionsShapeTheRun) {
    LevelRecipe level;
    level.track.Rows(10, 14, 2, "0");
    const std::string path = Write(level);
    const std::string steer = (dir / "steer.txt").string();
    Files::WriteAtomic(steer, "# around the hole\n5 1\n\n17 0\n");

    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"play", path, "--headless"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CommandRun r = Command(args);
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    };
    EXPECT_EQ(run({})["result"], "loss");
    EXPECT_EQ(run({})["cause"], "fall");
    const auto steered = run({"--steer", steer});
    EXPECT_EQ(steered["result"], "win");
    const auto slow = run({"--steer", steer, "--fps", "30"});
    EXPECT_EQ(slow["result"], "win");
    EXPECT_NEAR(slow["frames"].get<double>(), steered["frames"].get<double>() / 2, 2);
    const auto limited = run({"--max-seconds", "0.5"});
    EXPECT_EQ(limited["result"], "timeout");
    EXPECT_TRUE(limited["cause"].is_null());
    EXPECT_GE(limited["seconds"].get<double>(), 0.5);
    EXPECT_LT(limited["seconds"].get<double>(), 0.5 + 1.5 / 60);
    // The percentage reached so far.
    EXPECT_FLOAT_EQ(limited["percent"].get<float>(), InverseLerp(1.5f, 29.0f, limited["z"].get<float>()) * 100);
    // Starting beyond the hole.
    EXPECT_EQ(run({"--start-row", "16"})["result"], "win");
}

TEST_F(PlayScenarios, WindowPlayWithoutADisplaySaysSo) {
    // Without any display the window cannot open; the message points at --headless. (SDL may
    // add a line of its own about the session, so only ours is checked.)
    const std::string good = Write(LevelRecipe{});
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        ::unsetenv(name);
    }
    const CommandRun r = Command({"play", good});
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(PlayScenarios, CommandRefusesWhatItCannotPlay) {
    const std::string good = Write(LevelRecipe{});
    const std::string notLevel = (dir / "notes.txt").string();
    Files::WriteAtomic(notLevel, "these are no level's bytes");
    LevelRecipe broken;
    broken.track.Set(1, 3, "x");  // a cell that is no number
    const std::string damaged = Write(broken);
    const std::string badSteer = (dir / "bad-steer.txt").string();
    Files::WriteAtomic(badSteer, "5 1\nleft\n");

    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {"missing level", {"play", (dir / "none").string(), "--headless"}, 1, "cannot load"},
        {"no level file", {"play", notLevel, "--headless"}, 1, "not a level file"},
        {"damaged level", {"play", damaged, "--headless"}, 1, "cannot load"},
        {"bad fps", {"play", good, "--headless", "--fps", "0"}, 2, "--fps"},
        {"bad seconds", {"play", good, "--headless", "--max-seconds", "-1"}, 2, "--max-seconds"},
        {"bad steering line", {"play", good, "--headless", "--steer", badSteer}, 2, "line 2"},
        {"missing steering file", {"play", good, "--headless", "--steer", (dir / "none.txt").string()}, 1, "steering"},
        {"screenshot without window", {"play", good, "--headless", "--screenshot", "a.png"}, 2, "--screenshot"},
        {"stats without window", {"play", good, "--headless", "--stats"}, 2, "--stats"},
        {"screen of no width", {"play", good, "--headless", "--screen", "0", "720"}, 2, "--screen"},
        {"screen not in pixels", {"play", good, "--headless", "--screen", "720.5", "1280"}, 2, "--screen"},
        {"window without window", {"play", good, "--headless", "--window", "720x1280"}, 2, "--window"},
        {"fullscreen without window", {"play", good, "--headless", "--fullscreen"}, 2, "--fullscreen"},
        {"gles without window", {"play", good, "--headless", "--gles"}, 2, "--gles"},
        {"smoothing without window", {"play", good, "--headless", "--aa", "fxaa"}, 2, "--aa"},
        {"smoothing of no mode", {"play", good, "--aa", "4x"}, 2, "off, fxaa, msaa or auto, not \"4x\""},
        {"window not WxH", {"play", good, "--window", "720 1280"}, 2, "WIDTHxHEIGHT"},
        {"window of no height", {"play", good, "--window", "720x0"}, 2, "WIDTHxHEIGHT"},
        {"window and screen apart", {"play", good, "--window", "720x1280", "--screen", "1280", "720"}, 2, "two sizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun r = Command(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(PlayScenarios, LoadingALevelPutsTheCallersLogEchoBack) {
    const PlaySettings s = Settings(LevelRecipe{});
    for (const Log::Echo echo : {Log::Echo::None, Log::Echo::All, Log::Echo::Errors}) {
        SCOPED_TRACE(int(echo));
        Log::SetEcho(echo);
        { HeadlessPlay play(s); }
        EXPECT_EQ(Log::SetEcho(Log::Echo::Errors), echo);
    }
}

TEST_F(PlayScenarios, StartRemovesWhatKilledWritesLeftInTheDataFolder) {
    const std::string level = Write(LevelRecipe{});
    Files::CreateFolder(dir / "levels");
    const fs::path leftovers[] = {testutil::LeaveKilledWrite(dir / "levels" / "level00000"),
                                  testutil::LeaveKilledWrite(dir / "baseMusic.bm")};
    for (const fs::path& p : leftovers) ASSERT_FALSE(p.empty());
    const std::string command = "'" + std::string(VELVANE_BINARY) + "' play '" + level + "' --headless --data-dir '" +
                                dir.string() + "' --max-seconds 0.1 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
}

TEST(ReadPlaySettings, TheWindowsSizeIsTheScreenOfAWindowRun) {
    const auto settings = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"play", "level.vlx"});
        return ReadPlaySettings(ParseAppOptions(args));
    };
    struct Case {
        std::vector<std::string> args;
        int width, height;
    } cases[] = {
        {{}, 1280, 720},
        {{"--window", "720x1280"}, 720, 1280},
        {{"--window=1080x2340"}, 1080, 2340},
        {{"--screen", "720", "1280"}, 720, 1280},
        {{"--screen", "720", "1280", "--window", "720x1280"}, 720, 1280},  // the same size twice
    };
    for (const Case& c : cases) {
        const PlaySettings s = settings(c.args);
        EXPECT_EQ(s.screenWidth, c.width) << c.args.size();
        EXPECT_EQ(s.screenHeight, c.height) << c.args.size();
    }
}

TEST(ReadSteering, ReadsRowsAndTargetsInRowOrder) {
    const auto points = ReadSteering("# start\n10 1.5\r\n  2\t-1 \n\n10 0\n");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].row, 2);
    EXPECT_EQ(points[0].x, -1);
    EXPECT_EQ(points[1].x, 1.5f);  // a row given twice keeps its lines in file order
    EXPECT_EQ(points[2].x, 0);
    EXPECT_TRUE(ReadSteering("").empty());
    for (const char* bad : {"10", "10 1 2", "ten 1", "10 1,5", "10 nan"}) EXPECT_THROW(ReadSteering(bad), UsageError) << bad;
}

}  // namespace
