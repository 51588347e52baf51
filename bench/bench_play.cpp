// A long level played headless from the first touch to the win display: 8000 rows with tile
// groups (falling, movers), pads, pickups, obstacles, random pieces and decoration, made
// invincible so the ball crosses all of it. BM_PlayLongLevel/runs:N plays it N times and counts
// each frame with its least time (runs:1 is a single run). Reported per frame of game logic:
//   median_us, p99_us, max_us     every frame
//   gen_median_us, gen_max_us     frames in which world generation built a row
//   gen_max_per_median            the slowest generation frame over the median frame
//   gen_max_x_KIND, gen_median_x_KIND
//                                 the slowest and the median frame building a row of one kind
//                                 (randomGround, randomObstacle, fall, ...; "plain" for plain
//                                 ground), over the median frame
//   first_frame_x                 the first frame after the load (it starts every piece of the
//                                 first 40 rows, and builds a row), over the median frame
//   sim_per_wall                  simulated seconds per wall-clock second
//   load_ms                       building the scene and the first frame (decoding the level, first 40 rows)
//   objects                       scene objects at the end (templates included)
// BM_BuildRow/row:R/cold:C builds one row of each kind of the pattern alone, in microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Percentile.h"
#include "app/PlayCommand.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

namespace {

using namespace velvane;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 8000;

/// One row of the repeating 40-row pattern: its cells (columns 0 to 4) and, for the rows that
/// hold something beyond plain ground, a short name under which its generation frames are reported.
struct PatternRow {
    const char* cells;
    const char* kind;
};

PatternRow PatternAt(int r) {
    if (r < 4) return {"1,1,1,1,1", nullptr};
    switch (r % 40) {
        case 5: return {"1:190,1,1:100,1,1:191", "gem"};            // gem, decoration beside the track
        case 7: return {"1,1:1,1,1:2,1", "block"};                   // low block, spikes
        case 9: return {"9,9,9,9,9", "fall"};                        // a falling group across the track
        case 10: case 11: return {"9,9,9,9,9", "fallRest"};
        case 13: return {"1,1,39,1,1", "pad"};                       // jump pad ...
        case 14: case 15: case 16: return {"1,1,0,1,1", "hole"};     // ... over a hole
        case 18: return {"1,12:106,0,1,1", "mover"};                 // mover pushed right into the hole
        case 19: return {"1,12,0,1,1", "moverRest"};
        case 22: return {"1,1,1:102,1:122,1", "crownBox"};           // crown, box
        case 24: return {"1,1,1:247,1,1", "randomObstacle"};         // random obstacle
        case 26: return {"3,3,3,3,3", "fragile"};                    // fragile tiles
        case 28: return {"1,1,1:101,1,1", "superJump"};              // super jump pad
        case 30: return {"1,1,46,1,1", "smallPad"};                  // small jump pad
        case 32: return {"1:4,1,1,1,1:3", "pillar"};                 // pillar, tall block
        case 34: return {"1,1,1:123,1,1", "airGem"};                 // air gem
        case 36: return {"56,1,1,1,1", "randomGround"};              // random ground
        default: return {"1,1,1,1,1", nullptr};
    }
}

std::string LevelData() {
    std::string text;
    for (int r = 0; r < kRows; ++r) {
        if (r) text += '\n';
        text += PatternAt(r).cells;
    }
    return text;
}

std::string LevelEvents() {
    std::string themes, filters;
    for (int r = 0; r < kRows; r += 500) {
        themes += "1:" + std::to_string(r) + "," + std::to_string((r / 500) % 4) + ":0,0;";
        filters += ";2:" + std::to_string(r + 250) + ":" + std::to_string(r + 260) + ",2/0/1";
    }
    return themes + filters;
}

/// The level file of the long level in a temporary data folder, removed with it.
class LongLevel {
public:
    LongLevel() {
        char name[] = "/tmp/velvane-bench-XXXXXX";
        if (::mkdtemp(name)) folder = name;
        if (folder.empty()) return;
        Files::SetDataFolder(folder);
        settings.level = folder + "/long";
        settings.maxSeconds = 2 * kRows / 8.0;
        const std::string header = "VLX380-1b;Long;bench;null;8;" + std::to_string(kRows) + ";0;0;false;true;false;";
        LevelFile::Write(settings.level, LevelFile::Encode(header, LevelEvents(), LevelData(), LevelFile::kNoMusic));
    }
    ~LongLevel() {
        if (folder.empty()) return;
        std::filesystem::remove_all(folder);
        Files::ResetDataFolder();
    }
    bool ok() const { return !folder.empty(); }

    std::string folder;
    PlaySettings settings;
};

/// Frame times of one run, with the row each generation frame built (-1 for none).
struct RunTimes {
    std::vector<double> us;
    std::vector<int> built;
    double loadMs = 0, wall = 0, simulated = 0, objects = 0;
    std::string result;
};

RunTimes PlayOnce(const PlaySettings& settings) {
    RunTimes run;
    const auto loadStart = Clock::now();
    HeadlessPlay play(settings);
    run.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    const TileGenerator& world = *play.scene().world;
    const auto runStart = Clock::now();
    while (!play.Ended() && play.engine().time.time < settings.maxSeconds) {
        const int builtBefore = world.creationStep;
        const auto t0 = Clock::now();
        play.Frame();
        run.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        run.built.push_back(world.creationStep != builtBefore ? world.creationStep : -1);
    }
    run.wall = std::chrono::duration<double>(Clock::now() - runStart).count();
    run.objects = double(play.engine().ObjectCount());
    const PlayOutcome o = play.Outcome();
    run.simulated = o.seconds;
    run.result = o.result;
    return run;
}

// The long level played `runs` times (the benchmark's argument). The runs are deterministic, so
// with more than one every frame counts with the least time it took: what the work costs, without
// the moments a shared machine gave the processor to someone else.
void BM_PlayLongLevel(benchmark::State& state) {
    LongLevel level;
    if (!level.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int runs = int(state.range(0));
    RunTimes best;
    for (auto _ : state) {
        best = PlayOnce(level.settings);
        for (int i = 1; i < runs; ++i) {
            const RunTimes again = PlayOnce(level.settings);
            if (again.built != best.built) {
                state.SkipWithError("two runs of the long level built different rows");
                return;
            }
            for (size_t f = 0; f < best.us.size(); ++f) best.us[f] = std::min(best.us[f], again.us[f]);
        }
    }
    if (best.result != "win") state.SkipWithError(("the long level ended in a " + best.result).c_str());

    std::vector<double> generation;
    std::map<std::string, std::vector<double>> byKind;
    for (size_t f = 0; f < best.us.size(); ++f) {
        if (best.built[f] < 0) continue;
        generation.push_back(best.us[f]);
        const char* kind = PatternAt(best.built[f]).kind;
        byKind[kind ? kind : "plain"].push_back(best.us[f]);
    }
    const double median = Percentile(best.us, 0.5);
    state.counters["frames"] = double(best.us.size());
    state.counters["median_us"] = median;
    state.counters["p99_us"] = Percentile(best.us, 0.99);
    state.counters["max_us"] = Percentile(best.us, 1.0);
    state.counters["gen_frames"] = double(generation.size());
    state.counters["gen_median_us"] = Percentile(generation, 0.5);
    state.counters["gen_p99_us"] = Percentile(generation, 0.99);
    state.counters["gen_max_us"] = Percentile(generation, 1.0);
    state.counters["gen_max_per_median"] = median > 0 ? Percentile(generation, 1.0) / median : 0;
    state.counters["first_frame_x"] = median > 0 && !best.us.empty() ? best.us.front() / median : 0;
    for (const auto& [kind, times] : byKind) {
        state.counters["gen_max_x_" + kind] = median > 0 ? Percentile(times, 1.0) / median : 0;
        state.counters["gen_median_x_" + kind] = median > 0 ? Percentile(times, 0.5) / median : 0;
    }
    state.counters["sim_per_wall"] = best.wall > 0 ? best.simulated / best.wall : 0;
    state.counters["load_ms"] = best.loadMs;
    state.counters["objects"] = best.objects;
}
BENCHMARK(BM_PlayLongLevel)->ArgName("runs")->Arg(1)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

/// Reads and writes a buffer larger than the caches, so what is read next comes from memory.
void EvictCaches() {
    static std::vector<char> buffer(64 << 20);
    for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = char(buffer[i] + 1);
    benchmark::ClobberMemory();
}

// Building one row of each kind of the pattern in the running play scene, far ahead of the ball
// (the row's five cells, as the generator builds them in a frame). The pieces are taken down
// again untimed, and the row is made free for its tile group once more. With `cold` set the
// caches are emptied before each row, as in play, where hundreds of frames pass between two rows
// of one kind: the templates, clips and catalogue are then read from memory.
void BM_BuildRow(benchmark::State& state) {
    LongLevel level;
    if (!level.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int offset = int(state.range(0));
    const bool cold = state.range(1) != 0;
    state.SetLabel(PatternAt(40 + offset).kind ? PatternAt(40 + offset).kind : "plain");
    HeadlessPlay play(level.settings);
    for (int i = 0; i < 10; ++i) play.Frame();
    TileGenerator& world = *play.scene().world.Get();
    SceneObject& root = world.gameObject();
    const int z = kRows - 400 + offset;  // rows ahead of any the run builds meanwhile
    std::vector<SceneObject*> built;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictCaches();
            state.ResumeTiming();
        }
        const size_t before = root.ChildCount();
        for (int x = 0; x < 5; ++x) world.GenerateStaticTile(x, z);
        state.PauseTiming();
        built.assign(root.children().begin() + std::ptrdiff_t(before), root.children().end());
        for (SceneObject* piece : built) play.engine().DestroyImmediate(piece);
        for (auto& column : world.checkedTile) std::fill(column.begin() + z, column.begin() + z + 5, false);
        state.ResumeTiming();
    }
}
// One row of every kind of the pattern (0: plain ground), with warm and with cold caches (a
// fixed number of rows: emptying the caches takes far longer than the row).
constexpr int kPatternKinds[] = {0, 5, 7, 9, 13, 18, 22, 24, 26, 28, 30, 32, 34, 36};
void RowArgs(benchmark::internal::Benchmark* b, bool cold) {
    for (int row : kPatternKinds) b->Args({row, cold ? 1 : 0});
    b->ArgNames({"row", "cold"})->Unit(benchmark::kMicrosecond);
    if (cold) b->Iterations(200);
}
BENCHMARK(BM_BuildRow)->Apply([](benchmark::internal::Benchmark* b) { RowArgs(b, false); });
BENCHMARK(BM_BuildRow)->Apply([](benchmark::internal::Benchmark* b) { RowArgs(b, true); });

}  // namespace
