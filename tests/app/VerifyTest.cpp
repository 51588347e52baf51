// The level verifier end to end: fixture levels that each need a different skill are found
// beatable by `velvane verify`, and the steering it writes wins them in `velvane play
// --headless`; levels made unbeatable are proven so at the right row; the runs it branches go
// on exactly as fresh runs do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ForkedRuns.h"
#include "app/PlayCommand.h"
#include "app/ProgramRun.h"
#include "app/SteeringText.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

/// A level of plain ground, 30 rows long unless said otherwise, some rows written otherwise.
struct Fixture {
    const char* name;
    std::map<int, std::string> rows;
    const char* straightCause = "";  // how the run ends without steering
    int length = 30;
};

std::map<int, std::string> Rows(int from, int to, const std::string& row, std::map<int, std::string> more = {}) {
    for (int r = from; r <= to; ++r) more.emplace(r, row);
    return more;
}

const Fixture kNeedsSkill[] = {
    {"a jump over a hole from a pad in the outer lane", Rows(11, 13, "0,0,0,0,0", {{10, "39,1,1,1,1"}}), "fall"},
    {"a laser switched off by a button in one lane",
     {{6, "1,1,1,1,1:65:Nan:af_1"}, {12, "1:66:Nan:0_fa/1_ta/0_fa,1,1,1,1:66:Nan:1_ta/0_fa/0_fa"}}, "hit"},
    {"over a turret's cell before it rises", Rows(10, 13, "1,0,0,0,0", {{14, "1:64:Nan:nt_0_0,0,0,0,0"}}), "fall"},
    {"across a falling group in its last row", Rows(10, 13, "0,1,9,0,0", Rows(15, 20, "0,0,0,1,1", {{14, "0,0,9,0,0"}})),
     "fall"},
    {"after a moving group pushed aside", Rows(11, 20, "0,0,12,0,0", {{10, "0,0,12:106,0,0"}}), "fall"},
};

struct Blocked {
    Fixture level;
    int row;
    const char* reason;
};

const Blocked kUnbeatable[] = {
    {{"a wall across the track", {{15, "1,1,1:152,1,1"}}}, 15, "hit"},
    {{"a hole wider than a jump", Rows(11, 16, "0,0,0,0,0", {{10, "1,1,39,1,1"}})}, 14, "fall"},
    {{"a laser without its button", {{12, "1:66:Nan:0_fa/1_ta/0_fa,1,1,1,1:66:Nan:1_ta/0_fa/0_fa"}}}, 12, "hit"},
};

class Verify : public testutil::TempDataFolder {
protected:
    std::string Write(const Fixture& f) {
        std::string data;
        for (int r = 0; r < f.length; ++r) {
            auto it = f.rows.find(r);
            data += (r ? "\n" : "") + (it == f.rows.end() ? std::string("1,1,1,1,1") : it->second);
        }
        const std::string header = "VLX380-1b;Fixture;tester;null;8;" + std::to_string(f.length) + ";0;0;false;false;false;";
        const std::string path = (dir / ("level" + std::to_string(count++) + ".vlx")).string();
        LevelFile::Write(path, LevelFile::Encode(header, ";", data, LevelFile::kNoMusic));
        return path;
    }
    testutil::ProgramRun Velvane(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir.string()});
        return testutil::RunProgram(VELVANE_BINARY, args);
    }
    nlohmann::json Play(const std::string& level, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"play", level, "--headless"};
        args.insert(args.end(), extra.begin(), extra.end());
        const testutil::ProgramRun run = Velvane(args);
        EXPECT_EQ(run.code, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    /// `velvane verify LEVEL --json --out FILE`, then the steering played; the result object.
    nlohmann::ordered_json VerifyAndPlay(const std::string& level, std::vector<std::string> extra = {}) {
        const std::string steer = (dir / ("steer" + std::to_string(count++) + ".txt")).string();
        std::vector<std::string> args{"verify", level, "--json", "--out", steer};
        args.insert(args.end(), extra.begin(), extra.end());
        const testutil::ProgramRun run = Velvane(args);
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        const nlohmann::ordered_json result = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(result["beatable"], true) << run.out;
        EXPECT_EQ(result["steer"], steer);
        std::vector<std::string> play{"--steer", steer};
        for (const char* option : {"--seed", "--start-row"})
            if (auto it = std::find(extra.begin(), extra.end(), option); it != extra.end()) play.insert(play.end(), {*it, *(it + 1)});
        EXPECT_EQ(Play(level, play)["result"], "win") << Files::ReadText(steer);
        return result;
    }
    int count = 0;
};

TEST_F(Verify, FindsASteeringThatWinsEachSkillInPlay) {
    for (const Fixture& f : kNeedsSkill) {
        SCOPED_TRACE(f.name);
        const std::string level = Write(f);
        const nlohmann::json straight = Play(level);
        EXPECT_EQ(straight["result"], "loss");
        EXPECT_EQ(straight["cause"], f.straightCause);
        const nlohmann::ordered_json result = VerifyAndPlay(level);
        std::vector<std::string> keys;
        for (auto it = result.begin(); it != result.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"beatable", "steer", "seconds", "runs", "seed", "fps", "startRow",
                                                  "playSeconds"}));
        EXPECT_GT(result["runs"].get<int>(), 0);
        EXPECT_EQ(result["seed"], 1);
        EXPECT_NEAR(result["playSeconds"].get<double>(), (30 + 9.5 - 2) / 8.0, 0.1);
    }
}

TEST_F(Verify, FindsTheDemoLevelBeatable) {
    VerifyAndPlay((fs::path(VELVANE_SOURCE_ASSETS) / "levels/first-light.vlx").string());
}

TEST_F(Verify, ProvesBlockedLevelsUnbeatableAtTheBlockingRow) {
    for (const Blocked& b : kUnbeatable) {
        SCOPED_TRACE(b.level.name);
        const std::string level = Write(b.level);
        const std::string steer = (dir / "unwritten.txt").string();
        const testutil::ProgramRun run = Velvane({"verify", level, "--json", "--out", steer});
        EXPECT_EQ(run.code, 3) << run.err;
        const nlohmann::json result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["beatable"], false);
        EXPECT_EQ(result["row"], b.row) << run.out;
        EXPECT_EQ(result["reason"], b.reason);
        EXPECT_EQ(result["search"], "proven");
        EXPECT_GE(result["column"].get<int>(), 0);
        EXPECT_LE(result["column"].get<int>(), 4);
        EXPECT_FALSE(fs::exists(steer));  // no steering, no file
        // Said in words without --json.
        const testutil::ProgramRun text = Velvane({"verify", level});
        EXPECT_EQ(text.code, 3);
        EXPECT_NE(text.out.find("cannot be beaten"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("row " + std::to_string(b.row)), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Proven"), std::string::npos) << text.out;
    }
}

/// The rows of the "progress: row R of F" lines of a verify's stderr, and their finish rows.
std::vector<std::pair<int, int>> ProgressLines(const std::string& err) {
    std::vector<std::pair<int, int>> lines;
    std::size_t at = 0;
    for (int row = 0, finish = 0; (at = err.find("progress: row ", at)) != std::string::npos; ++at)
        if (std::sscanf(err.c_str() + at, "progress: row %d of %d", &row, &finish) == 2) lines.emplace_back(row, finish);
    return lines;
}

// With --progress the furthest row reached comes on stderr as it moves on: up to the blocking
// row of a level that cannot be passed, up to the finish of one that can.
TEST_F(Verify, TellsTheFurthestRowOnStderrWithProgress) {
    const struct {
        std::string level;
        int code, last;
    } cases[] = {{Write(kUnbeatable[0].level), 3, kUnbeatable[0].row}, {Write({"plain", {}}), 0, 29}};
    for (const auto& c : cases) {
        const testutil::ProgramRun run = Velvane({"verify", c.level, "--json", "--progress"});
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NO_THROW(nlohmann::json::parse(run.out)) << "stdout holds the result alone: " << run.out;
        const auto lines = ProgressLines(run.err);
        ASSERT_FALSE(lines.empty()) << run.err;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].second, 29) << "the finish row of 30 rows";
            if (k) {
                EXPECT_GT(lines[k].first, lines[k - 1].first);
            }
        }
        EXPECT_EQ(lines.back().first, c.last);
    }
    EXPECT_TRUE(ProgressLines(Velvane({"verify", cases[0].level}).err).empty()) << "only when asked for";
}

TEST_F(Verify, RunsWithTheStartRowAndSeedThatPlayIsGiven) {
    // Past the wall the level can be beaten.
    const std::string walled = Write(kUnbeatable[0].level);
    EXPECT_EQ(VerifyAndPlay(walled, {"--start-row", "16"})["startRow"], 16);
    // A random obstacle marks two of its three lanes by the seed; the lane left open for seed 2
    // is marked for seed 1, so that steering loses the run of the game's own seed.
    const std::string random = Write({"a random obstacle", {{12, "0,1,1:247,1,0"}}});
    const nlohmann::ordered_json second = VerifyAndPlay(random, {"--seed", "2"});
    EXPECT_EQ(second["seed"], 2);
    EXPECT_EQ(Play(random, {"--steer", second["steer"]})["result"], "loss");
    EXPECT_EQ(VerifyAndPlay(random)["seed"], 1);
}

TEST_F(Verify, GivesUpAtItsTimeLimit) {
    const testutil::ProgramRun run = Velvane({"verify", (fs::path(VELVANE_SOURCE_ASSETS) / "levels/first-light.vlx").string(),
                                              "--json", "--max-seconds", "0.001"});
    EXPECT_EQ(run.code, 3);
    const nlohmann::json result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result["beatable"], false);
    EXPECT_EQ(result["search"], "gave up");
}

TEST_F(Verify, RefusesWhatItCannotVerify) {
    const std::string good = Write({"plain", {}});
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"verify"}, 2, "usage: velvane verify LEVEL"},
        {{"verify", (dir / "missing.vlx").string()}, 1, "velvane verify: cannot load"},
        {{"verify", good, "--steer", "s.txt"}, 2, "--out FILE"},
        {{"verify", good, "--max-seconds", "0"}, 2, "--max-seconds"},
        {{"verify", good, "--start-row", "-1"}, 2, "--start-row"},
        {{"verify", good, "--out", (dir / "no/such/folder/s.txt").string()}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const testutil::ProgramRun run = Velvane(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// A branch of a paused run is the run a fresh start with the whole steering makes, down to the
// frame: forking copies the game's whole state, and the branch only adds lines ahead of the ball.
TEST_F(Verify, ABranchOfAPausedRunEndsWhereAFreshRunEnds) {
    PlaySettings settings;
    settings.level = Write({"a hole across the track", {{25, "0,0,0,0,0"}}});
    const LaneSteering first{{9, 0}}, second{{15, 3}};
    PlayOutcome fresh;
    {
        ForkedRuns runs(settings);
        ASSERT_EQ(runs.Parallel() > 0, true);
        BranchingRuns::Order order;
        order.turns = first;
        order.place = {runs.Plan().Facts().startZ, 0, 9};
        order.pauseZ = 12;
        runs.Branch(order, 1);
        const auto paused = runs.Next(30);
        ASSERT_TRUE(paused);
        ASSERT_EQ(paused->stop.kind, RunStop::Kind::paused);
        ASSERT_GE(paused->node, 0);
        EXPECT_GE(paused->stop.z, 12);
        EXPECT_NEAR(paused->stop.x, -2, 0.01);

        order.from = paused->node;
        order.turns = second;
        order.place = {paused->stop.z, 3, 15};
        order.pauseZ = SteeringPlan::kNoPause;
        runs.Branch(order, 2);
        const auto end = runs.Next(30);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->ticket, 2);
        ASSERT_EQ(end->stop.kind, RunStop::Kind::dead);
        EXPECT_EQ(end->stop.cause, "fall");

        PlaySettings whole = settings;
        whole.steering = SteerPointsOf({first[0], second[0]});
        fresh = PlayHeadless(whole);
        EXPECT_EQ(fresh.cause, "fall");
        EXPECT_EQ(end->stop.z, fresh.z);
        EXPECT_EQ(end->stop.x, fresh.x);
    }
    // The tree is gone with the object: no process of it is left to collect.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
