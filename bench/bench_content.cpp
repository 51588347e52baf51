// Restarting a practice run at its checkpoint, in the play scene as the game builds it, on the
// demo level (its tile groups, pickups, themes, filters and music), made invincible so the ball
// reaches any row. BM_CheckpointRestart/row:R rolls to row R, drops a checkpoint there with the
// flag, then restarts at it again and again as a loss does: GameStats::Restart() (the track
// rebuilt from the checkpoint, themes and filters caught up, the music sought, the ball put back)
// and the frame that follows (the rebuilt pieces start there). Reported, in milliseconds:
//   restart_median_ms, restart_max_ms   the restart and the frame after it
//   frame_median_ms                     a frame of the rolling run, for scale
//   restart_max_per_60hz                the slowest restart over one frame at 60 Hz (under 1: no
//                                       frame is missed)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Percentile.h"
#include "content/PlayScene.h"
#include "content/Scenes.h"
#include "core/Globals.h"
#include "core/MainValues.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "runtime/PracticeRun.h"

namespace {

using namespace velvane;
using GlobalValues::MainValues;
using Clock = std::chrono::steady_clock;

constexpr double kFrameAt60HzMs = 1000.0 / 60;

/// A finger held down in the middle of the screen: the run starts and the ball keeps its lane.
class HeldFinger : public InputSource {
public:
    void Poll(InputState& s, double) override {
        s.SetButton(0, true);
        s.SetPointer({640, 360});
    }
};

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

/// The demo level, invincible, in a temporary data folder removed with it.
class InvincibleDemo {
public:
    InvincibleDemo() {
        char name[] = "/tmp/velvane-bench-XXXXXX";
        if (::mkdtemp(name)) folder = name;
        std::error_code ec;
        const auto demo = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "levels" / "first-light.vlx";
        const auto blobs = folder.empty() || ec ? std::nullopt : LevelFile::Read(demo);
        if (!blobs) return;
        Files::SetDataFolder(folder);
        std::vector<std::string> header = LevelHeader::Split(LevelFile::DecodeText(blobs->header, "header"));
        header.at(LevelHeader::kInvincibility) = "true";
        path = folder + "/demo";
        LevelFile::Write(path, LevelFile::Encode(LevelHeader::Join(header), LevelFile::DecodeText(blobs->events, "events"),
                                                 LevelFile::DecodeText(blobs->data, "data"), blobs->music));
    }
    ~InvincibleDemo() {
        if (folder.empty()) return;
        std::filesystem::remove_all(folder);
        Files::ResetDataFolder();
    }

    std::string folder, path;
};

void BM_CheckpointRestart(benchmark::State& state) {
    InvincibleDemo level;
    if (level.path.empty()) {
        state.SkipWithError("the demo level beside the benchmark cannot be read");
        return;
    }
    Log::SetEcho(Log::Echo::Errors);
    GlobalValues::Reset();
    MainValues::levelPath = level.path;
    MainValues::practice = true;
    Engine engine;
    engine.SetFixedStep(1.0f / 60);
    Services::Of(engine).screen.width = 1280;
    Services::Of(engine).screen.height = 720;
    Services::Of(engine).renderEachFrame = false;
    Services::Of(engine).SetInputSource(std::make_shared<HeldFinger>());
    RegisterScenes(engine);
    engine.LoadSceneNow(1);
    engine.Frame();
    const PlayScene play = PlayScene::Find(engine);
    PracticeRun* practice = engine.FindObjectOfType<PracticeRun>();
    if (!play.stats || !play.ball || !practice) {
        state.SkipWithError("no practice run in the play scene");
        return;
    }

    const int row = int(state.range(0));
    std::vector<double> rolling;
    for (int f = 0; f < 60 * 120 && !(practice->checkpoint() && practice->checkpoint()->row >= row); ++f) {
        if (play.ball->transform().position().z >= float(row)) practice->RequestFlag();
        const auto t0 = Clock::now();
        engine.Frame();
        rolling.push_back(Ms(t0));
    }
    if (!practice->checkpoint() || practice->checkpoint()->row < row) {
        state.SkipWithError("no checkpoint at that row");
        return;
    }

    std::vector<double> restarts;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        play.stats->Restart();
        engine.Frame();
        restarts.push_back(Ms(t0));
        if (std::lround(play.ball->transform().position().z) != practice->checkpoint()->row) {
            state.SkipWithError("the restart is not at the checkpoint");
            return;
        }
        // A few frames of the run from the checkpoint, as after a real restart.
        for (int f = 0; f < 30; ++f) engine.Frame();
    }
    state.counters["checkpoint_row"] = practice->checkpoint()->row;
    state.counters["restart_median_ms"] = Percentile(restarts, 0.5);
    state.counters["restart_max_ms"] = Percentile(restarts, 1.0);
    state.counters["frame_median_ms"] = Percentile(rolling, 0.5);
    state.counters["restart_max_per_60hz"] = Percentile(restarts, 1.0) / kFrameAt60HzMs;
}
BENCHMARK(BM_CheckpointRestart)->ArgName("row")->Arg(40)->Arg(220)->Arg(420)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
