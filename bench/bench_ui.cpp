// Speed of the level library: opening the menu scene on a levels folder of 200 levels (each of
// 600 rows of ground, pads, obstacles and pickups, with a theme change) until the first frame of
// the list: renumbering, reading every header, the texts' digests, records and thumbnails. The
// first open makes the thumbnails; a later open in the same process finds them kept.
//   build/bench_ui --benchmark_filter=Library
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/Scenes.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "ui/LevelRecords.h"
#include "ui/MenuLevelManager.h"

using namespace velvane;

namespace {

const fs::path kData = "/tmp/velvane-bench-library";

std::string LevelData(int seed) {
    const char* kinds[] = {"1,1,1,1,1", "1,1:1,1,1:100,1", "2,2,2,2,2", "1,0,1,0,1", "1,1:122,41,1,1", "4,3,1:102,3,4"};
    std::string text;
    for (int r = 0; r < 600; ++r) text += std::string(kinds[(r + seed) % 6]) + "\n";
    return text;
}

void MakeFolder(int levels) {
    fs::remove_all(kData);
    Files::SetDataFolder(kData);
    Settings::Reload();
    LevelRecords::Reload();
    Settings::SetFloat("FirstStartDone", 1);
    fs::create_directories(kData / "levels");
    for (int i = 0; i < levels; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "level%05d", i);
        const std::string header = "VLX380-1b;Level " + std::to_string(i) + ";Bench;null;8;600;12;1;false;false;false;";
        LevelFile::Write(kData / "levels" / name, LevelFile::Encode(header, "1:-1,3:0,0;", LevelData(i), LevelFile::kNoMusic));
    }
}

/// Loads the menu scene into `engine` and runs its first frame.
void OpenMenu(Engine& engine) {
    engine.SetFixedStep(1.0f / 60);
    Services::Of(engine).renderEachFrame = false;
    RegisterScenes(engine);
    engine.LoadSceneNow(0);
    engine.Frame();
}

/// From loading the menu scene to the end of its first frame.
void OpenLibrary(benchmark::State& state) {
    static const bool made = (Log::SetEcho(Log::Echo::None), MakeFolder(200), true);
    (void)made;
    for (auto _ : state) {
        Engine engine;
        OpenMenu(engine);
        const MenuLevelManager* library = engine.FindObjectOfType<MenuLevelManager>();
        if (!library || library->entries().size() != 200) state.SkipWithError("the library does not list 200 levels");
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(OpenLibrary)->Name("Library/Open200Levels")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OpenLibrary)->Name("Library/Open200LevelsAgain")->Unit(benchmark::kMillisecond)->Iterations(5);

/// The title's first frame on a folder holding only the demo level's kind of first start.
void OpenTitle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        MakeFolder(1);
        state.ResumeTiming();
        Engine engine;
        OpenMenu(engine);
    }
}
BENCHMARK(OpenTitle)->Name("Title/FirstFrame")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
