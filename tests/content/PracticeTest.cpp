// Practice mode end to end in the play scene as the game builds it: checkpoints dropped every 8
// rows of safe ground and where the flag asks; a loss restarts at the last one, and the run it
// restarts is the run started at that row (track, tile groups, maps, themes, filters, music),
// with the ball where the checkpoint was and what it had collected and pressed; practice runs
// keep their own best.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/PlayScene.h"
#include "content/Scenes.h"
#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "level/LevelDigest.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/RenderSettings.h"
#include "platform/Services.h"
#include "runtime/PracticeRun.h"
#include "ui/LevelRecords.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

/// A finger that steers the ball to world x = `x` (the screen point the steering maps there),
/// held down while `down`.
class SteeringFinger : public InputSource {
public:
    explicit SteeringFinger(Engine& e) : engine(e) {}
    float x = 0;
    bool down = false;
    void Poll(InputState& s, double) override {
        s.SetButton(0, down);
        const ScreenState& screen = Services::Of(engine).screen;
        const float width = float(screen.width), y = 0.5f * float(screen.height);
        const ProgressTracking* t = engine.FindObjectOfType<ProgressTracking>();
        if (!t) return;
        const float left = t->SteeringTarget({0, y, 0}), right = t->SteeringTarget({width, y, 0});
        s.SetPointer({Clamp((x - left) / (right - left), 0.0f, 1.0f) * width, y});
    }

private:
    Engine& engine;
};

/// What a run has built and shows, to compare two runs: every piece of the track (name, place,
/// shown; but the end piece, drawn at random by every restart as by every start), the collision maps, the random lanes, the look (fog, the ball's colours, styles), the
/// screen filters and the ball's row.
std::string Snapshot(Engine& engine) {
    const PlayScene p = PlayScene::Find(engine);
    std::vector<std::string> pieces;
    std::vector<const SceneObject*> stack{&p.world->gameObject()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->name.rfind("end.", 0) == 0) continue;
        for (const SceneObject* c : o->children()) stack.push_back(c);
        const glm::vec3 at = o->transform.position();
        char line[200];
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f %d", o->name.c_str(), at.x, at.y, at.z, o->activeSelf() ? 1 : 0);
        pieces.push_back(line);
    }
    std::sort(pieces.begin(), pieces.end());
    std::ostringstream out;
    for (const std::string& s : pieces) out << s << "\n";
    const GameEvents& ball = *p.ball;
    out << "ground map " << (ball.i == ball.iBackup ? "as loaded" : LevelDigest(std::string(ball.i.Bytes().begin(), ball.i.Bytes().end()), "", "")) << "\n";
    out << "obstacle map " << LevelDigest(std::string(ball.j.Bytes().begin(), ball.j.Bytes().end()), "", "") << "\n";
    out << "random lanes " << LevelDigest(std::string(reinterpret_cast<const char*>(&MainValues::randers), sizeof MainValues::randers), "", "") << "\n";
    const RenderSettings& look = Services::Of(engine).renderSettings;
    out << "fog " << look.fogColor.r << " " << look.fogColor.g << " " << look.fogColor.b << " " << look.fogStartDistance << " "
        << look.fogEndDistance << "\n";
    const Color ballColor = p.themes->Ball.materials().front()->GetColor("_ColorD");
    out << "ball colour " << ballColor.r << " " << ballColor.g << " " << ballColor.b << "\n";
    out << "styles " << MainValues::levelStyle[0] << MainValues::levelStyle[1] << MainValues::levelStyle[2] << MainValues::levelStyle[3] << "\n";
    for (const Ref<ScreenMaterial>& pass : p.filters->screenMaterial) {
        out << "filter " << (pass->enabled() ? "on" : "off");
        for (const char* name : {"_X", "_Y", "_ColorIntensity", "_BlockSize", "_OpacityScanline", "_Shift"})
            if (pass->screenMat->HasProperty(name)) out << " " << name << "=" << pass->screenMat->GetFloat(name);
        out << "\n";
    }
    out << "ball z " << ball.transform().position().z << "\n";
    return out.str();
}

class Practice : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        Log::SetEcho(Log::Echo::None);
        LevelRecords::Reload();
    }
    void TearDown() override {
        engine.reset();
        Log::SetEcho(Log::Echo::Errors);
        TempDataFolder::TearDown();
    }
    /// Plain ground `length` rows long, some rows written otherwise, with the demo's music (and
    /// the start portal, when asked).
    void Write(int length, const std::map<int, std::string>& rows, const std::string& events = ";", bool startPortal = false) {
        std::string data;
        for (int r = 0; r < length; ++r) {
            auto it = rows.find(r);
            data += (r ? "\n" : "") + (it == rows.end() ? std::string("1,1,1,1,1") : it->second);
        }
        const auto music = Files::ReadBytes(std::string(VELVANE_SOURCE_ASSETS) + "/levels/src/first-light/music.mp3");
        level = (dir / "level").string();
        LevelFile::Write(level, LevelFile::Encode("VLX380-1b;Practice;T;null;8;" + std::to_string(length) + ";0;0;" +
                                                      (startPortal ? "true" : "false") + ";false;false;",
                                                  events, data, music));
    }
    /// Scene 1 as the game plays it, in practice mode or from `startPos` (the first frame loads the level).
    void Load(bool practice, float startPos = 0) {
        engine.reset();
        MainValues::levelPath = level;
        MainValues::practice = practice;
        MainValues::startPos = startPos;
        engine = std::make_unique<Engine>();
        engine->SetFixedStep(1.0f / 60);
        finger = std::make_shared<SteeringFinger>(*engine);
        Services::Of(*engine).SetInputSource(finger);
        RegisterScenes(*engine);
        engine->LoadSceneNow(1);
        engine->Frame();
        play = PlayScene::Find(*engine);
        practiceRun = engine->FindObjectOfType<PracticeRun>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    /// Frames until `done` (at most a minute of game time).
    template <typename Done>
    void Until(Done done) {
        for (int i = 0; i < 3600 && !done(); ++i) engine->Frame();
        ASSERT_TRUE(done()) << "not within a minute of the run";
    }
    float BallZ() const { return play.ball->transform().position().z; }
    std::vector<int> rowsDropped;
    void NoteDrops() {
        if (practiceRun && practiceRun->checkpoint() && (rowsDropped.empty() || rowsDropped.back() != practiceRun->checkpoint()->row))
            rowsDropped.push_back(practiceRun->checkpoint()->row);
    }

    testutil::GlobalsGuard globals;
    std::string level;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<SteeringFinger> finger;
    PlayScene play;
    PracticeRun* practiceRun = nullptr;
};

// Themes at 20, 50, 64 (behind the last checkpoint) and 68 (ahead of it), a filter running
// over the checkpoint, a gem in the ball's lane at row 5, a falling group ahead, a hole at 70.
const std::string kEvents = "1:-1,0:0,0;1:20,2:0,0;1:50,3:0,0;1:64,1:0,0;1:68,4:0,0;;2:60:68,2/0/1";
const std::map<int, std::string> kRows = {{5, "1,1:100,1,1,1"}, {66, "1,1,1,9,9"}, {67, "1,1,1,9,9"}, {70, "0,0,0,0,0"}};

TEST_F(Practice, ALossRestartsAtTheLastCheckpointAsARunStartedThere) {
    Write(120, kRows, kEvents);
    Load(true);
    ASSERT_NE(practiceRun, nullptr);
    finger->x = -1;  // lane 1
    finger->down = true;
    Until([&] { NoteDrops(); return MainValues::loose; });
    EXPECT_EQ(rowsDropped, (std::vector<int>{9, 17, 25, 33, 41, 49, 57, 65})) << "every 8 rows of safe ground";
    const PracticeRun::Checkpoint at = *practiceRun->checkpoint();
    EXPECT_EQ(at.gems, 1);
    EXPECT_NEAR(at.x, -1, 0.01);
    finger->down = false;  // so the restarted run waits for the next touch
    const int restarts = int(engine->time.frameCount);
    Until([&] { return !MainValues::loose; });
    EXPECT_NEAR(double(engine->time.frameCount - restarts) / 60, PracticeRun::kRestartDelay, 0.05);
    Frames(1);
    const std::string restarted = Snapshot(*engine);
    EXPECT_EQ(play.ball->transform().position().x, at.x) << "the ball where the checkpoint was";
    EXPECT_FLOAT_EQ(BallZ(), 65);
    EXPECT_EQ(play.ball->gems, 1) << "what it had collected";
    finger->down = true;
    Frames(1);
    const float music = play.music->time();
    EXPECT_NEAR(music, 63 / 8.0f, 0.05f) << "the music from the checkpoint's time";

    // A reload (the Return key) starts the practice over from the level's start.
    engine->LoadSceneNow(1);
    engine->Frame();
    EXPECT_EQ(MainValues::startPos, 0);
    EXPECT_FLOAT_EQ(PlayScene::Find(*engine).ball->transform().position().z, 2);

    // A run started at that row: start position 63 puts the ball on row 65.
    Load(false, 63);
    EXPECT_EQ(practiceRun, nullptr);
    Frames(1);
    EXPECT_EQ(Snapshot(*engine), restarted);
    EXPECT_EQ(play.ball->transform().position().x, 0);
    finger->down = true;
    Frames(1);
    EXPECT_FLOAT_EQ(play.music->time(), music);
}

// Safe ground only: no checkpoint while the ball is in the air or over fragile tiles, while a
// tile group it moved still lies in the rows a restart would rebuild, or where those rows would
// hold a pickup again; the flag drops one at once on safe ground, at the next safe row elsewhere.
TEST_F(Practice, CheckpointsAreDroppedOnSafeGroundOnly) {
    std::map<int, std::string> rows = {{10, "1,1,1,12:106,0"}, {60, "1,1,1,1:100,1"}, {100, "0,0,0,0,0"}};
    for (int r = 11; r <= 30; ++r) rows[r] = "1,1,1,12,0";  // a mover group, pushed right at row 10
    for (int r = 40; r <= 45; ++r) rows[r] = "1,3,1,1,1";   // fragile tiles
    Write(120, rows);
    Load(true);
    finger->x = 1;  // onto the mover's arrow, then away to lane 1
    finger->down = true;
    std::set<int> flagged;
    Until([&] {
        NoteDrops();
        const int row = RoundToInt(BallZ());
        if (row >= 10) finger->x = -1;
        // Asked for on the fragile tiles, and on plain ground.
        for (int at : {42, 70})
            if (row == at && flagged.insert(at).second) practiceRun->RequestFlag();
        return MainValues::loose;
    });
    EXPECT_EQ(rowsDropped, (std::vector<int>{9, 33, 46, 54, 63, 70, 78, 86, 94}));
}

// A start-portal level sends the ball off in a jump with its body hidden until it lands; a
// restart at a checkpoint has it on the ground there, shown, and rolling on from it.
TEST_F(Practice, AStartPortalLevelRestartsAtTheCheckpointOnTheGround) {
    Write(60, {{40, "0,0,0,0,0"}}, ";", true);
    Load(true);
    finger->down = true;
    Until([&] { return MainValues::loose; });
    ASSERT_TRUE(practiceRun->checkpoint());
    const int row = practiceRun->checkpoint()->row;
    finger->down = false;
    Until([&] { return !MainValues::loose; });
    Frames(1);
    EXPECT_FLOAT_EQ(BallZ(), float(row));
    EXPECT_EQ(play.ball->isJumping, kNoMotion);
    EXPECT_TRUE(play.ball->rend->enabled()) << "the ball waits at the checkpoint in sight";
    finger->down = true;
    Frames(8);
    EXPECT_FALSE(MainValues::loose);
    EXPECT_EQ(play.ball->isJumping, kNoMotion);
    EXPECT_GT(BallZ(), float(row) + 0.5f);
}

// Practice runs keep a best of their own: they are no attempts and never the normal best, and a
// normal run leaves the practice best alone.
TEST_F(Practice, PracticeRunsKeepTheirOwnBestApartFromTheRecord) {
    Write(100, {{70, "0,0,0,0,0"}});
    const auto lose = [&] {
        finger->down = true;
        Until([&] { return MainValues::loose; });
        Frames(1);
        return play.result->percent;
    };
    const auto record = [&] {
        const std::string digest = LevelDigest(play.level->levelHeader, play.level->levelEvents, play.level->levelData);
        engine.reset();  // the scene goes, the record is saved
        LevelRecords::Reload();
        return LevelRecords::Get(digest);
    };
    Load(true);
    const float practised = lose();
    ASSERT_GT(practised, 50);
    finger->down = false;
    Until([&] { return !MainValues::loose; });
    const float again = lose();
    EXPECT_NEAR(again, practised, 0.5f) << "from the checkpoint the run gets as far";
    const float best = std::max(practised, again);
    LevelRecord r = record();
    EXPECT_FLOAT_EQ(r.practiceBest, best);
    EXPECT_EQ(r.bestPercent, 0);
    EXPECT_EQ(r.attempts, 0);

    Load(false);
    const float played = lose();
    r = record();
    EXPECT_FLOAT_EQ(r.bestPercent, played);
    EXPECT_EQ(r.attempts, 1);
    EXPECT_FLOAT_EQ(r.practiceBest, best);
}

}  // namespace
