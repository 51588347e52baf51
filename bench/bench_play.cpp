// A long level played headless from the first touch to the win display: 8000 rows with tile
// groups (falling, movers), pads, pickups, obstacles, random pieces and decoration, made
// invincible so the ball crosses all of it. Reported per frame of game logic:
//   median_us, p99_us, max_us     every frame
//   gen_median_us, gen_max_us     frames in which world generation built a row
//   gen_max_per_median            the slowest generation frame over the median frame
//   sim_per_wall                  simulated seconds per wall-clock second
//   load_ms                       building the scene and the first frame (decoding the level, first 40 rows)
//   objects                       scene objects at the end (templates included)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

namespace {

using namespace velvane;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 8000;

/// One row of the repeating 40-row pattern (cells of columns 0 to 4).
std::string PatternRow(int r) {
    switch (r % 40) {
        case 5: return "1:190,1,1:100,1,1:191";           // gem, decoration beside the track
        case 7: return "1,1:1,1,1:2,1";                   // low block, spikes
        case 9: case 10: case 11: return "9,9,9,9,9";     // a falling group across the track
        case 13: return "1,1,39,1,1";                     // jump pad ...
        case 14: case 15: case 16: return "1,1,0,1,1";    // ... over a hole
        case 18: return "1,12:106,0,1,1";                 // mover pushed right into the hole
        case 19: return "1,12,0,1,1";
        case 22: return "1,1,1:102,1:122,1";              // crown, box
        case 24: return "1,1,1:247,1,1";                  // random obstacle
        case 26: return "3,3,3,3,3";                      // fragile tiles
        case 28: return "1,1,1:101,1,1";                  // super jump pad
        case 30: return "1,1,46,1,1";                     // small jump pad
        case 32: return "1:4,1,1,1,1:3";                  // pillar, tall block
        case 34: return "1,1,1:123,1,1";                  // air gem
        case 36: return "56,1,1,1,1";                     // random ground
        default: return "1,1,1,1,1";
    }
}

std::string LevelData() {
    std::string text;
    for (int r = 0; r < kRows; ++r) {
        if (r) text += '\n';
        text += r < 4 ? "1,1,1,1,1" : PatternRow(r);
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

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_PlayLongLevel(benchmark::State& state) {
    char folder[] = "/tmp/velvane-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Files::SetDataFolder(folder);
    PlaySettings settings;
    settings.level = std::string(folder) + "/long";
    settings.maxSeconds = 2 * kRows / 8.0;
    const std::string header = "VLX380-1b;Long;bench;null;8;" + std::to_string(kRows) + ";0;0;false;true;false;";
    LevelFile::Write(settings.level, LevelFile::Encode(header, LevelEvents(), LevelData(), LevelFile::kNoMusic));

    std::vector<double> frames, generation;
    double loadMs = 0, wall = 0, simulated = 0, objects = 0;
    std::string result;
    for (auto _ : state) {
        frames.clear();
        generation.clear();
        const auto loadStart = Clock::now();
        HeadlessPlay play(settings);
        loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
        const TileGenerator& world = *play.scene().world;
        const auto runStart = Clock::now();
        while (!play.Ended() && play.engine().time.time < settings.maxSeconds) {
            const int builtBefore = world.creationStep;
            const auto t0 = Clock::now();
            play.Frame();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            frames.push_back(us);
            if (world.creationStep != builtBefore) generation.push_back(us);
        }
        wall = std::chrono::duration<double>(Clock::now() - runStart).count();
        objects = double(play.engine().ObjectCount());
        const PlayOutcome o = play.Outcome();
        simulated = o.seconds;
        result = o.result;
    }
    std::filesystem::remove_all(folder);
    Files::ResetDataFolder();
    if (result != "win") state.SkipWithError(("the long level ended in a " + result).c_str());

    const double median = Percentile(frames, 0.5);
    state.counters["frames"] = double(frames.size());
    state.counters["median_us"] = median;
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["max_us"] = Percentile(frames, 1.0);
    state.counters["gen_frames"] = double(generation.size());
    state.counters["gen_median_us"] = Percentile(generation, 0.5);
    state.counters["gen_p99_us"] = Percentile(generation, 0.99);
    state.counters["gen_max_us"] = Percentile(generation, 1.0);
    state.counters["gen_max_per_median"] = median > 0 ? Percentile(generation, 1.0) / median : 0;
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["load_ms"] = loadMs;
    state.counters["objects"] = objects;
}
BENCHMARK(BM_PlayLongLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
