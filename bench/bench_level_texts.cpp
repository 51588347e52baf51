// Speed of the level texts: decoding and encoding of header, events and data, and the full
// load of an 8192-row level from its file bytes (container, codec, three texts, grid, maps).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "level/CollisionSetup.h"
#include "level/LevelData.h"
#include "level/LevelEvents.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "level/TrackCodes.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane {
namespace {

constexpr int kRows = 8192;

// Set-up tables shaped like the game's: a dozen plain-ground IDs, ground templates of one to
// six cells (pads, fragile rows, group tiles), object templates up to 3 × 3 cells in several
// layers, and a catalogue of 60 objects of which most have a template.
CollisionTables RealisticTables() {
    CollisionTables t;
    t.ids = {1, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 30};
    for (int id = 20; id < 40; ++id) {
        CollisionSetup s{id, {}, true};
        int len = 1 + id % 6;
        for (int z = 0; z < len; ++z) s.block.push_back({0, z, 0, static_cast<std::uint8_t>(2 + id % 4)});
        if (id % 5 == 0) s.block.push_back({1, 0, kGroundLayer, kFloor});
        t.groundedCollisionBlock.push_back(std::move(s));
    }
    for (int n = 0; n < 30; ++n) {
        CollisionSetup s;
        int w = n % 3, d = (n / 3) % 3;
        for (int x = -w; x <= w; ++x)
            for (int z = 0; z <= d; ++z) s.block.push_back({x, z, n % 3, static_cast<std::uint8_t>(n % 2 ? kSolid : kGem)});
        t.collisionBlock.push_back(std::move(s));
    }
    for (int e = 0; e < 60; ++e) t.enemyCollisionIDs.push_back(e % 7 == 0 ? 0 : 1 + e % 30);
    return t;
}

// A level of bare IDs (most cells), IDs with objects, and cells with argument texts.
std::string RealisticData() {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pick(0, 99);
    const int tiles[] = {1, 1, 1, 1, 5, 0, 20, 23, 27, 31, 6, 12};
    const char* args[] = {"t_2/5", "a_1.5_f", "b/3/0.25/t", "20", "n"};
    std::string text;
    for (int r = 0; r < kRows; ++r) {
        if (r > 0) text += '\n';
        for (int c = 0; c < 5; ++c) {
            if (c > 0) text += ',';
            int p = pick(rng);
            text += std::to_string(tiles[pick(rng) % 12]);
            if (p >= 70) text += ":" + std::to_string(1 + pick(rng) % 60);
            if (p >= 90) text += std::string(":") + args[pick(rng) % 5] + ":" + args[pick(rng) % 5];
        }
    }
    return text;
}

std::vector<ThemeCapsule> RealisticThemes() {
    std::vector<ThemeCapsule> themes;
    for (int i = 0; i < 50; ++i) {
        ThemeCapsule t;
        t.Tile = i == 0 ? -1 : i * 160;
        t.ThemeID = static_cast<std::uint8_t>(i % 12);
        t.levelDesign = {{0, static_cast<std::uint8_t>(i % 3)}, {2, 1}};
        themes.push_back(std::move(t));
    }
    return themes;
}

std::vector<FilterCapsule> RealisticFilters() {
    std::vector<FilterCapsule> filters;
    for (int i = 0; i < 30; ++i) {
        FilterCapsule f;
        f.Tile = 40 + i * 250;
        f.SetGlitch(f.Tile + 20.0f, 1.5f, 3.5f);
        f.SetGrayScale(f.Tile + 30.0f, Color{0.2f, 0.4f, 1, 0.5f}, Color{1, 0.5f, 0, 0});
        if (i % 2) f.SetHueShifting(f.Tile + 12.0f, 0.1f, 0.9f);
        if (i % 3) f.SetChromaticAberration(f.Tile + 8.0f, {0.005f, -0.002f}, {0, 0});
        filters.push_back(std::move(f));
    }
    return filters;
}

struct Level {
    Level() {
        // The codec reads its settings from the data folder; keep the user's folder out of it.
        Files::SetDataFolder(std::filesystem::temp_directory_path() / "velvane-bench-level-texts");
        Log::SetEcho(Log::Echo::None);
        tables = RealisticTables();
        data = RealisticData();
        themes = RealisticThemes();
        filters = RealisticFilters();
        events = LevelEvents::Encode(themes, filters);
        header = std::string(LevelHeader::newLevel);
        grid = LevelData::DecodeForEditor(data);
        fileBytes = LevelFile::Build(LevelFile::Encode(header, events, data, std::vector<uint8_t>(3 << 20, 0x55)));
        fileBytesNoMusic = LevelFile::Build(LevelFile::Encode(header, events, data, LevelFile::kNoMusic));
    }
    CollisionTables tables;
    std::string header, events, data;
    std::vector<ThemeCapsule> themes;
    std::vector<FilterCapsule> filters;
    LevelMemory grid;
    std::vector<uint8_t> fileBytes;         // with 3 MB of music, a few minutes of MP3
    std::vector<uint8_t> fileBytesNoMusic;  // with the placeholder music blob
};

const Level& TheLevel() {
    static const Level level;
    return level;
}

void BM_DecodeData(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelData::Decode(l.data, l.tables));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(l.data.size()));
}
BENCHMARK(BM_DecodeData)->Unit(benchmark::kMillisecond);

void BM_DecodeDataForEditor(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelData::DecodeForEditor(l.data));
}
BENCHMARK(BM_DecodeDataForEditor)->Unit(benchmark::kMillisecond);

void BM_EncodeData(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelData::Encode(l.grid, kRows));
}
BENCHMARK(BM_EncodeData)->Unit(benchmark::kMillisecond);

void BM_DecodeEvents(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelEvents::Decode(l.events));
}
BENCHMARK(BM_DecodeEvents)->Unit(benchmark::kMicrosecond);

void BM_DecodeEventsForEditor(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) {
        LevelEvents::Decoded d = LevelEvents::Decode(l.events);
        benchmark::DoNotOptimize(LevelEvents::MakeFilterCapsules(d.filters));
    }
}
BENCHMARK(BM_DecodeEventsForEditor)->Unit(benchmark::kMicrosecond);

void BM_EncodeEvents(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelEvents::Encode(l.themes, l.filters));
}
BENCHMARK(BM_EncodeEvents)->Unit(benchmark::kMicrosecond);

void BM_SplitHeader(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelHeader::Split(l.header));
}
BENCHMARK(BM_SplitHeader);

void BM_SetHeader(benchmark::State& state) {
    std::vector<std::string> fields = LevelHeader::Split(TheLevel().header);
    for (auto _ : state) benchmark::DoNotOptimize(LevelHeader::SetHeader(fields));
}
BENCHMARK(BM_SetHeader)->Unit(benchmark::kMicrosecond);

// The parts of the full load that are not the texts' grammar: the container and the codec.
void BM_ParseContainer(benchmark::State& state) {
    const Level& l = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelFile::Parse(l.fileBytes));
}
BENCHMARK(BM_ParseContainer)->Unit(benchmark::kMillisecond);

void BM_DecodeCodecTexts(benchmark::State& state) {
    const Level& l = TheLevel();
    std::optional<LevelBlobs> blobs = LevelFile::Parse(l.fileBytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->data, "data"));
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->events, "events"));
        benchmark::DoNotOptimize(LevelFile::DecodeText(blobs->header, "header"));
    }
}
BENCHMARK(BM_DecodeCodecTexts)->Unit(benchmark::kMillisecond);

// What a run's load does with the file's bytes: container, codec, the three texts, grid and maps.
// Argument 1: the file carries 3 MB of music; 0: no music.
void BM_FullLoad(benchmark::State& state) {
    const Level& l = TheLevel();
    const std::vector<uint8_t>& bytes = state.range(0) ? l.fileBytes : l.fileBytesNoMusic;
    for (auto _ : state) {
        std::optional<LevelBlobs> blobs = LevelFile::Parse(bytes);
        std::string data = LevelFile::DecodeText(blobs->data, "data");
        std::string events = LevelFile::DecodeText(blobs->events, "events");
        std::string header = LevelFile::DecodeText(blobs->header, "header");
        LevelData::Decoded level = LevelData::Decode(data, l.tables);
        LevelEvents::Decoded ev = LevelEvents::Decode(events);
        std::vector<std::string> fields = LevelHeader::Split(header);
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(ev);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_FullLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velvane
