// libFuzzer target for a level played: its texts decoded, the world generated with every track
// object and its argument text, and the run played headless for a few seconds of game time
// with the runtime, the theme and screen-filter changes, the display and the result.
// fuzz-link: velvane_app
// fuzz-regressions: tests/fixtures/fuzz-play/regressions/* tests/fixtures/fuzz-play/corpus/*
//
// The input carries the level as its three plain texts (through the cipher of a level file a
// fuzzer would almost never reach the game), read by the play scene's own plain-text load:
//   byte 0    seed of the random source
//   byte 1    start options: bit 0 "invencible", bit 1 "no-hud", bit 2 "show-fps"
//   bytes 2-3 start row, low byte first, modulo the grid's 8192 rows
//   then      steering NUL header NUL events NUL data
// Steering byte i (counted from 0) steers the ball from row start + 4 i on to the world x
// ((byte - 1) % 41 - 20) / 10, from -2 to 2. scripts/make-fuzz-play-seeds writes this form.
//
// A finding: a crash, a sanitizer report, an exception that leaves the run, and any exception
// the engine or a routine catches and logs (a component cut off in the middle of its work).
// Only a level that does not load may end with an exception, and then only with one of the
// level texts' documented errors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/PlayCommand.h"
#include "core/Globals.h"
#include "core/NumberFormat.h"
#include "level/GZip.h"
#include "level/LevelData.h"
#include "level/LevelDecompiler.h"
#include "level/LevelEvents.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

using namespace velvane;

namespace {

constexpr float kFps = 60;
constexpr int kFrames = 240;          // four seconds of game time: some 30 rows at speed 8
constexpr size_t kSettingsBytes = 4;  // seed, start options, start row
constexpr int kSteerRows = 4;         // rows per steering byte

struct FuzzInput {
    PlaySettings settings;
    std::string header, events, data;
};

/// FUZZ_PLAY_VERBOSE set: each input's result on stderr (what a seed or a found input does).
bool Verbose() {
    static const bool verbose = std::getenv("FUZZ_PLAY_VERBOSE") != nullptr;
    return verbose;
}

/// Frames played of each input: kFrames, or FUZZ_PLAY_FRAMES (1 to kFrames) for a faster run.
/// A run of fewer frames is the start of the full run, so what it finds the replay finds too.
int Frames() {
    static const int frames = [] {
        const char* text = std::getenv("FUZZ_PLAY_FRAMES");
        const int n = text ? std::atoi(text) : kFrames;
        return n >= 1 && n <= kFrames ? n : kFrames;
    }();
    return frames;
}

/// The pieces of `text` between NUL bytes; the missing last ones empty.
std::vector<std::string_view> Sections(std::string_view text, size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const size_t end = text.find('\0');
        if (end == std::string_view::npos) break;
        out.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    out.push_back(text);
    out.resize(count);
    return out;
}

std::vector<SteerPoint> Steering(std::string_view bytes, float startRow) {
    std::vector<SteerPoint> points;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int b = static_cast<unsigned char>(bytes[i]);
        points.push_back({startRow + float(kSteerRows * i), float((b - 1) % 41 - 20) / 10});
    }
    return points;
}

FuzzInput Read(const uint8_t* data, size_t size, const std::string& folder) {
    FuzzInput in;
    PlaySettings& s = in.settings;
    s.level = folder;
    s.fps = kFps;
    s.maxSeconds = Frames() / kFps;
    s.seed = data[0];
    if (data[1] & 1) s.startOptions.push_back("invencible");
    if (data[1] & 2) s.startOptions.push_back("no-hud");
    if (data[1] & 4) s.startOptions.push_back("show-fps");
    s.startRow = float((data[2] | data[3] << 8) % GlobalValues::kMaxRows);
    const std::string_view rest(reinterpret_cast<const char*>(data) + kSettingsBytes, size - kSettingsBytes);
    const auto sections = Sections(rest, 4);
    s.steering = Steering(sections[0], s.startRow);
    in.header = sections[1];
    in.events = sections[2];
    in.data = sections[3];
    return in;
}

/// The per-process folder the texts are written to (the data folder too: workers run side by side).
const std::string& Folder() {
    static const std::string folder = "/dev/shm/velvane-fuzz-play-" + std::to_string(getpid());
    return folder;
}

void WriteText(const std::string& path, std::string_view text) {
    // Scratch files: no atomic replace or sync needed.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz_play: cannot write %s\n", path.c_str());
        std::abort();
    }
}

/// The texts as the play scene's plain-text load reads them back. Texts the decoders refuse end the
/// input here: they would stop the load before the scene does anything with them, and the
/// level-file target fuzzes the decoders themselves.
bool Decodable(const std::string& folder) {
    try {
        (void)LevelData::DecodeForEditor(Files::ReadText(folder + "/Data.txt"));
        (void)LevelEvents::Decode(Files::ReadText(folder + "/Events.txt"));
    } catch (const FormatError& e) {
        if (Verbose()) std::fprintf(stderr, "fuzz_play: the texts do not decode: %s\n", e.what());
        return false;
    }
    return true;
}

[[noreturn]] void Finding(const std::string& what, const std::string& where) {
    std::fprintf(stderr, "fuzz_play: unexpected exception \"%s\" (%s)\n", what.c_str(), where.c_str());
    std::fflush(stderr);
    std::abort();
}

/// A level that does not load may fail with the documented errors of its texts and file, and
/// nothing else.
bool DocumentedLoadError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const FormatError&) {  // LevelFormatError and the number formats
    } catch (const LevelFileError&) {
    } catch (const CodecError&) {
    } catch (...) {
        return false;
    }
    return true;
}

/// Watches the log for caught exceptions for as long as it lives.
class ExceptionWatch {
public:
    ExceptionWatch() {
        watching = Log::MessageReceived().Subscribe([](const std::string& text, const std::string& where, LogType type) {
            if (type != LogType::Exception) return;
            // The loader logs from inside its handler, so the exception itself can be asked.
            const bool load = std::string_view(where).starts_with("loading the level");
            if (!load || !DocumentedLoadError(std::current_exception())) Finding(text, where);
        });
    }

private:
    Subscription watching;
};

/// Points the scene's level component at the plain texts before its loader starts (the first
/// frame starts every component, after the frame-start signal).
Subscription PlainTextLoad(Engine& engine, const std::string& folder) {
    return engine.frameStarted.Subscribe([&engine, folder] {
        if (engine.time.frameCount > 0) return;
        if (LevelDecompiler* level = engine.FindObjectOfType<LevelDecompiler>()) {
            level->decriptedLoad = true;
            level->arbitraryPath = folder;
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(Folder());
    Files::SetDataFolder(Folder());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    });
    Log::SetEcho(Log::Echo::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSettingsBytes) return 0;
    const FuzzInput in = Read(data, size, Folder());
    WriteText(Folder() + "/Header.txt", in.header);
    WriteText(Folder() + "/Events.txt", in.events);
    WriteText(Folder() + "/Data.txt", in.data);
    if (!Decodable(Folder())) return 0;

    ExceptionWatch watch;
    Subscription plainText;
    try {
        HeadlessPlay play(in.settings, [&](Engine& engine) { plainText = PlainTextLoad(engine, Folder()); });
        Log::SetEcho(Log::Echo::None);  // the run's own errors (unreadable argument texts) are expected
        const PlayOutcome outcome = play.Run();
        if (Verbose()) std::fprintf(stderr, "fuzz_play: %s\n", ToJson(outcome).dump().c_str());
    } catch (const PlayLoadError& e) {
        if (Verbose()) std::fprintf(stderr, "fuzz_play: not loaded: %s\n", e.what());
        // The level did not load: the watch has checked why. The scene itself must build.
        if (std::string_view(e.what()).starts_with("the play scene cannot be built")) Finding(e.what(), "the scene");
    } catch (const std::exception& e) {
        Finding(e.what(), "the run");
    }
    return 0;
}
