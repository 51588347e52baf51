// Speed of world generation: rows created one per frame ahead of a moving progress marker (with
// tile groups, moving tiles, objects and removal behind the marker), the ground variant choice
// and SpawnGround alone. Reports the cost per row and the heap allocations per row beyond the
// scene objects themselves.
#include <benchmark/benchmark.h>

#include <string>

// Generation may allocate only for the objects it creates.
#include "CountedAllocations.h"
#include "content/Prefabs.h"
#include "content/SceneMaterials.h"
#include "content/WorldCatalogue.h"
#include "core/MainValues.h"
#include "level/LevelData.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "world/GroundVariants.h"
#include "world/TileGenerator.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

const bool dataFolderSet = (Files::SetDataFolder("/tmp/velvane-bench-data"), Log::SetEcho(Log::Echo::None), true);

// A full-length level cycling through plain ground, objects, pads, moving tiles and groups.
std::string LevelText(bool plainOnly) {
    const char* kinds[] = {"1 1 1 1 1",     "1 1:1 1 1:100 1", "2 2 2 2 2",     "1 18 19 20 1", "5 5 0 7 7",
                           "1 1:122 41 1 1", "9 9 1 12 12",     "4 3 1:102 3 4", "1 1:64:n:nt_1_3 1 1:66:n:1_ta/1_ta/0_fa 1"};
    std::string text;
    for (int r = 0; r < 8000; ++r) {
        if (r) text += '\n';
        const std::string row = plainOnly ? "1 1 1 1 1" : kinds[r % 9];
        for (size_t i = 0; i < row.size(); ++i) text += row[i] == ' ' ? ',' : row[i];
    }
    return text;
}

struct Scene {
    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs{engine, materials};
    SceneObject* progress = nullptr;
    TileGenerator* generator = nullptr;
    LevelMemory grid;

    explicit Scene(bool plainOnly) {
        engine.SetFixedStep(1.0f / 60);
        GlobalValues::Reset();
        progress = &engine.CreateObject("progress");
        MainValues::levelProgress = progress;
        SceneObject& g = engine.CreateObject("generator");
        generator = &g.AddComponent<TileGenerator>();
        LoadCatalogue(prefabs).ApplyTo(*generator);
        grid = LevelData::DecodeForEditor(LevelText(plainOnly));
    }
    void Begin() {
        MainValues::levelLength = float(grid.Rows() - 1);
        progress->transform.localPosition.z = 0;
        generator->SetValues(grid, grid.Rows() - 1);
        engine.Frame();
    }
    ~Scene() { GlobalValues::Reset(); }

    // A group whose tiles have all gone removes itself in its own per-frame work (sliding,
    // leaning and dynamic groups); that is not generation's cost, so it is done here untimed.
    void DropEmptyGroups() {
        for (SceneObject* c : generator->gameObject().children())
            if (c->ChildCount() == 0 && c->name != "end.finish" && c->name != "end.gate") engine.Destroy(c);
        engine.Frame();  // builds nothing: the marker has not moved since the last row
    }
};

// One frame per row: the marker moves one row ahead, the generator builds the next row and the
// pieces behind the marker remove themselves. With `frames` off only UpdateTile runs (the
// generation itself); the engine's frame, removal included, runs untimed every 64 rows.
void Rows(benchmark::State& state, bool plainOnly, bool frames) {
    Scene scene(plainOnly);
    scene.Begin();
    scene.progress->transform.localPosition.z = 36;  // the next row is due
    long long rows = 0, allocated = 0;
    for (auto _ : state) {
        if (scene.generator->creationStep >= 7990) {
            state.PauseTiming();
            scene.generator->Restart();
            scene.progress->transform.localPosition.z = 36;
            scene.engine.Frame();
            state.ResumeTiming();
        }
        scene.progress->transform.localPosition.z += 1;
        const long long before = allocations.load();
        if (frames) scene.engine.Frame();
        else scene.generator->UpdateTile();
        allocated += allocations.load() - before;
        if (++rows % 64 == 0) {
            state.PauseTiming();
            if (!frames) scene.engine.Frame();
            scene.DropEmptyGroups();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(rows);
    state.counters["allocs/row"] = benchmark::Counter(double(allocated) / double(rows ? rows : 1));
}

void BM_GenerateRowsInFrames(benchmark::State& state) { Rows(state, false, true); }
void BM_GenerateRows(benchmark::State& state) { Rows(state, false, false); }
void BM_GeneratePlainRows(benchmark::State& state) { Rows(state, true, false); }

// A frame in which no row is due: generation must not allocate at all.
void BM_IdleFrame(benchmark::State& state) {
    Scene scene(false);
    scene.Begin();
    long long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        scene.engine.Frame();
        allocated += allocations.load() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocated) / double(frames ? frames : 1));
}

void BM_ChooseGroundVariant(benchmark::State& state) {
    unsigned mask = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseGroundVariant(static_cast<std::uint8_t>(mask)));
        mask = (mask + 37) & 255;
    }
}

// SpawnGround alone: neighbour test, variant choice and the instantiated piece.
void BM_SpawnGround(benchmark::State& state) {
    Scene scene(false);
    scene.generator->levelMemory = scene.grid;
    SceneObject& parent = scene.engine.CreateObject("parent");
    const TileSet& entry = scene.generator->tiles[0];
    int z = 0;
    long long pieces = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.generator->SpawnGround(z % 5, z / 5 % 7000, 1, entry, parent));
        ++z;
        if (++pieces % 200 == 0) {
            state.PauseTiming();
            for (SceneObject* c : parent.children()) scene.engine.Destroy(c);
            scene.engine.Frame();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(pieces);
}

}  // namespace

BENCHMARK(BM_GenerateRowsInFrames);
BENCHMARK(BM_GenerateRows);
BENCHMARK(BM_GeneratePlainRows);
BENCHMARK(BM_IdleFrame);
BENCHMARK(BM_ChooseGroundVariant);
BENCHMARK(BM_SpawnGround);
