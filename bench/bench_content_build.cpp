// Building the play scene (scene 1) in a new engine, as every level start, every reload and every
// return from the menus does: the camera and backdrop, the display, the theme manager with its
// table, the prefab templates and catalogue, the level component with its collision tables, the
// ball. Only the build is timed, not the level load of the first frame.
//   BM_BuildPlayScene      one build, again and again in one process (what the game pays after
//                          its first level)
//   first_ms               the first build of the process, before any other (what the first
//                          level start pays)
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/PlayScene.h"
#include "core/Globals.h"
#include "platform/Engine.h"

namespace {

using namespace velvane;
using Clock = std::chrono::steady_clock;

/// A new engine with scene 1 built in it; the engine goes with the result.
std::unique_ptr<Engine> BuildScene() {
    auto engine = std::make_unique<Engine>();
    RegisterPlayScene(*engine);
    engine->LoadSceneNow(1);
    return engine;
}

double FirstBuildMs() {
    static const double ms = [] {
        GlobalValues::Reset();
        const auto start = Clock::now();
        const std::unique_ptr<Engine> engine = BuildScene();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }();
    return ms;
}

void BM_BuildPlayScene(benchmark::State& state) {
    const double first = FirstBuildMs();
    for (auto _ : state) {
        std::unique_ptr<Engine> engine = BuildScene();
        state.PauseTiming();
        engine.reset();  // taking the scene down is not part of the build
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_BuildPlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
