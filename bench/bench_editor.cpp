// Speed of the level editor, headless (the frame's logic; drawing is measured by the window
// runs): opening an 8192-row level (reading the file, decoding it, handing it to the editor,
// the first frame), a painting stroke over 50 cells and scrolling from the first row to the
// last, each frame timed; taking in an 8192-row fan-made text (reading, converting, placing
// every cell as one step). "max_frame_ms" is the slowest frame of every run measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "content/EditorScene.h"
#include "core/Globals.h"
#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/EditorCameraManager.h"
#include "editor/FanmadeImporter.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"

using namespace velvane;
using GlobalValues::MainValues;
using Clock = std::chrono::steady_clock;

namespace {

const bool dataFolderSet = (Files::SetDataFolder("/tmp/velvane-bench-data"), Log::SetEcho(Log::Echo::None), true);

/// An 8192-row level: ground everywhere, a row of objects every fourth row, a gem now and then.
const std::string& FullLevel() {
    static const std::string path = [] {
        std::string data;
        for (int r = 0; r < Editor1::kRows; ++r) {
            if (r) data += '\n';
            data += r % 4 == 1 ? "1:1,1,1:2,1,1:8" : r % 97 == 0 ? "1,1:100,1,1,1" : "1,1,1,1,1";
        }
        const std::string file = "/tmp/velvane-bench-data/full-level.vlx";
        LevelFile::Write(file, LevelFile::Encode(LevelHeader::newLevel, ";", data, LevelFile::kNoMusic));
        return file;
    }();
    return path;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Editor {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Editor1* editor = nullptr;
    EditorCameraManager* camera = nullptr;

    explicit Editor(const std::string& level) {
        GlobalValues::Reset();
        MainValues::levelPath = level;
        engine = std::make_unique<Engine>();
        engine->SetFixedStep(1.0f / 60);
        Services::Of(*engine).SetInputSource(input);
        engine->RegisterScene(2, BuildEditorScene);
        engine->LoadSceneNow(2);
        engine->Frame();  // the level loads in the first frame
        editor = engine->FindObjectOfType<Editor1>();
        camera = engine->FindObjectOfType<EditorCameraManager>();
    }
    /// Runs one frame and returns how long it took.
    double TimedFrame() {
        const auto start = Clock::now();
        engine->Frame();
        return Ms(Clock::now() - start);
    }
};

void BM_OpenFullLevel(benchmark::State& state) {
    const std::string& level = FullLevel();
    double slowest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Editor e(level);
        slowest = std::max(slowest, Ms(Clock::now() - start));
        benchmark::DoNotOptimize(e.editor);
        state.PauseTiming();
        e.engine.reset();
        state.ResumeTiming();
    }
    state.counters["max_open_ms"] = slowest;
    state.counters["rows"] = double(Editor1::LevelLength(Editor(level).editor->levelData));
}
BENCHMARK(BM_OpenFullLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaintStroke50Cells(benchmark::State& state) {
    Editor e("new");
    e.editor->SetEditor(Editor1::kGround, 1, "n");
    double slowest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.editor->SelectRows(0, 12);
        e.editor->DeleteRows();  // a clear grid for every stroke
        state.ResumeTiming();
        // Down column 0, across, down column 4 ... 50 cells, one new cell each frame.
        const double t0 = e.engine->time.unscaledTime + 0.001;
        int i = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 5; ++x, ++i)
                e.input->MoveTo(t0 + i / 60.0, *e.editor->ScreenOfCell(y % 2 ? 4 - x : x, y));
        e.input->Press(t0).Release(t0 + 50 / 60.0);
        for (int f = 0; f < 52; ++f) {
            const double ms = e.TimedFrame();
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["max_frame_ms"] = slowest;
    state.counters["mean_frame_ms"] = total / frames;
    int painted = 0;  // of the last stroke: all 50 cells
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) painted += e.editor->CellAt(x, y).ID != 0;
    state.counters["cells_painted"] = painted;
}
BENCHMARK(BM_PaintStroke50Cells)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScrollFullLevel(benchmark::State& state) {
    Editor e(FullLevel());
    double slowest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        // Twenty rows a frame from the first row to the last, then back in one jump.
        for (float z = 0; z <= EditorCameraManager::kMaxZ; z += 20) {
            e.camera->SetZ(z);
            const double ms = e.TimedFrame();
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
        e.camera->SetZ(0);
        slowest = std::max(slowest, e.TimedFrame());
    }
    state.counters["max_frame_ms"] = slowest;
    state.counters["mean_frame_ms"] = total / frames;
}
BENCHMARK(BM_ScrollFullLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

/// An 8192-row fan-made text: ground rows, objects and gems among them, and an unknown code.
const std::string& FanmadeText() {
    static const std::string path = [] {
        std::string text = "bench level\ndata:";
        const char* rows[] = {"1,1,1,1,1", "1,21,1,9,1", "6,6,86,6,6", "1,135,1,999,1"};
        for (int r = 0; r < Editor1::kRows; ++r) text += std::string(r ? ",\n" : "") + rows[r % 4];
        const std::string file = "/tmp/velvane-bench-data/fanmade.txt";
        Files::WriteAtomic(file, text);
        return file;
    }();
    return path;
}

void BM_ImportFanmade8192Rows(benchmark::State& state) {
    const std::string& text = FanmadeText();
    double slowest = 0;
    int cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor e("new");
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool ok = e.editor->ImportFanmade(text);
        slowest = std::max(slowest, Ms(Clock::now() - start));
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        cells = 0;
        for (int y = 0; y < Editor1::kRows; ++y)
            for (int x = 0; x < Editor1::kColumns; ++x) cells += e.editor->CellAt(x, y).ID != 0;
        e.engine.reset();
        state.ResumeTiming();
    }
    state.counters["max_import_ms"] = slowest;
    state.counters["cells_with_ground"] = cells;
}
BENCHMARK(BM_ImportFanmade8192Rows)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
