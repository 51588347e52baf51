#pragma once
// `velvane play LEVEL --headless`: the play scene without window or audio device, a fixed time
// step, a seeded random source and a scripted finger. The run starts at once (the first touch);
// the finger steers as a steering file says; the run ends at the death, at the win display or
// after a time limit, and one JSON object describes it:
//   {"result": "win"|"loss"|"timeout", "percent", "gems", "crowns", "boxes", "frames", "seconds",
//    "z", "x", "cause": null|"fall"|"hit"}
// The same level, options, seed and steering give the same result on every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "content/PlayScene.h"
#include "platform/Engine.h"

namespace velvane {

/// One line of a steering file: from the moment the ball's z reaches `row`, the finger steers
/// the ball to world x = `x`.
struct SteerPoint {
    float row = 0;
    float x = 0;
};

/// Reads a steering file's text: lines "ROW X" (numbers with "." as decimal point), blank lines
/// and lines starting with "#" skipped. Throws UsageError naming the line that is not of that form.
std::vector<SteerPoint> ReadSteering(std::string_view text);

struct PlaySettings {
    std::string level;                      // path of the level file
    float fps = 60;                         // frames per simulated second
    float startRow = 0;                     // MainValues::startPos
    std::uint32_t seed = 1;
    double maxSeconds = 600;                // simulated seconds before a timeout
    int screenWidth = 1280;                 // pixels: the window's size, or the screen the
    int screenHeight = 720;                 // headless finger is held to
    std::vector<SteerPoint> steering;
    std::vector<std::string> startOptions;  // "invencible", "show-fps", "music-vol 3", ...
};

/// The settings of `velvane play` from its command line (--screen W H: whole pixels, 1 to 16384
/// each); the steering file is read here.
/// Throws UsageError for a bad option value or steering file, FileError when the steering file
/// cannot be read.
PlaySettings ReadPlaySettings(const AppOptions& options);

struct PlayOutcome {
    std::string result;  // "win", "loss" or "timeout"
    float percent = 0;   // the result panel's figure; for a timeout the percentage reached so far
    int gems = 0, crowns = 0, boxes = 0;
    std::uint64_t frames = 0;
    float seconds = 0;   // simulated
    float z = 0, x = 0;  // the ball at the end
    std::string cause;   // "fall" or "hit" for a loss, else empty
};

/// The result object, keys in the order above; numbers in their shortest form.
nlohmann::ordered_json ToJson(const PlayOutcome& outcome);

/// The level could not be loaded (or the scene not be built); the message says why.
struct PlayLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One headless run: an engine of its own with the play scene. The process-wide game state is
/// put back to that of a fresh process first, so runs in one process repeat exactly.
class HeadlessPlay {
public:
    /// Builds the scene and runs the first frame, in which the level loads (and the finger
    /// touches). Throws PlayLoadError when the level does not load. `prepare`, when given, gets
    /// the new engine before the scene is built: a window attaches its renderer and screen there
    /// and then draws the frames itself (the run never draws on its own).
    explicit HeadlessPlay(const PlaySettings& settings, const std::function<void(Engine&)>& prepare = {});
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;

    /// The result panel has opened (a death, or the win display).
    bool Ended() const;
    /// One more frame.
    void Frame();
    /// Frames until the run ends or the simulated clock reaches `maxSeconds`.
    PlayOutcome Run();
    /// The run as it stands.
    PlayOutcome Outcome() const;
    /// Steers by `points` from the next frame on: a branch of a paused run takes its own way.
    /// It is the run a fresh start with `points` makes as long as the points for rows the ball
    /// has reached are the ones it was steered by.
    void SetSteering(std::vector<SteerPoint> points);

    Engine& engine() { return *engineHolder; }
    const PlayScene& scene() const { return parts; }

private:
    class SteeringFeed;

    PlaySettings settings;
    PlayScene parts;
    std::unique_ptr<Engine> engineHolder;  // after `parts`: the scene goes first
    SteeringFeed* feed = nullptr;          // the engine's input source
};

/// The whole run: HeadlessPlay(settings).Run().
PlayOutcome PlayHeadless(const PlaySettings& settings);

/// ReadPlaySettings, and the window's options refused with --headless, as `velvane play` checks
/// its command line: a failure is one line on stderr, and gives nothing, with `code` the exit
/// code (2 a bad command line, 1 a steering file that cannot be read).
std::optional<PlaySettings> ReadPlayCommand(const AppOptions& options, int& code);

/// `velvane play LEVEL ...`: with --headless prints the result object on stdout (exit 0);
/// without, plays in a window (the window front end: app/window/WindowPlay.h). A failure is one
/// line on stderr: exit 1 when the level cannot be loaded (or no window opens), 2 for a bad
/// command line.
int RunPlay(const AppOptions& options);

}  // namespace velvane
