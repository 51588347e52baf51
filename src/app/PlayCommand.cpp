#include "app/PlayCommand.h"
#include "app/WindowSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "app/WindowFront.h"
#include "core/CommandLines.h"
#include "core/MainValues.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// "ROW X" split at its blanks; false unless it is exactly two numbers.
bool ParseSteerLine(std::string_view line, SteerPoint& p) {
    const size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) return false;
    return ParseNumber(line.substr(0, gap), p.row) && ParseNumber(Trimmed(line.substr(gap)), p.x);
}

constexpr int kMaxScreenSide = 16384;

/// "W H" of --screen: two whole numbers of pixels.
void ReadScreen(const std::string& text, PlaySettings& s) {
    const size_t gap = text.find(' ');
    float w = 0, h = 0;
    const bool numbers = gap != std::string::npos && ParseNumber(std::string_view(text).substr(0, gap), w) &&
                         ParseNumber(std::string_view(text).substr(gap + 1), h);
    const auto side = [](float v) { return v >= 1 && v <= float(kMaxScreenSide) && v == std::floor(v); };
    if (!numbers || !side(w) || !side(h))
        throw UsageError("--screen needs a width and a height in whole pixels from 1 to " + std::to_string(kMaxScreenSide) +
                         ", not \"" + text + "\"");
    s.screenWidth = int(w);
    s.screenHeight = int(h);
}

/// --window, --fullscreen and --gles choose a window: a headless run has none. --window is the
/// window run's spelling of --screen (one size, not two).
void ReadWindowChoice(const AppOptions& options, PlaySettings& s) {
    const char* needsWindow = options.fullscreen ? "--fullscreen" : options.gles ? "--gles" : nullptr;
    if (options.Value("aa")) {
        ReadAntialiasing(options);
        needsWindow = "--aa";
    }
    const std::optional<WindowSize> window = ReadWindowSize(options);
    if (window) needsWindow = "--window";
    if (needsWindow && options.headless)
        throw UsageError(std::string(needsWindow) + " needs the window: leave out --headless" +
                         (window ? " (--screen W H sets a headless run's screen)" : ""));
    if (!window) return;
    if (options.Value("screen") && (window->width != s.screenWidth || window->height != s.screenHeight))
        throw UsageError("--screen and --window give two sizes for one window: give one of them");
    s.screenWidth = window->width;
    s.screenHeight = window->height;
}

/// The shortest decimal that reads back as `v`, as a JSON number (a float widened to double
/// would print all the digits of the widening).
double Shortest(float v) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    double d = 0;
    std::from_chars(text, written.ptr, d);
    return d;
}

/// Keeps the log off stderr while the level loads: a level that does not load is reported in
/// one line of our own. Other errors of that frame are echoed afterwards as the log would have.
class QuietLoad {
public:
    QuietLoad() : before(Log::SetEcho(Log::Echo::None)) {
        listening = Log::MessageReceived().Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception)
                held.push_back({type, text});
        });
    }
    ~QuietLoad() { Log::SetEcho(before); }
    /// Echoes what was held back, except the load's own failure, unless the caller wanted no echo.
    void Release(const std::string& failure) {
        listening = Subscription();
        if (before == Log::Echo::None) return;
        for (const auto& [type, text] : held)
            if (text != failure) std::fprintf(stderr, "velvane %s: %s\n", Log::TypeName(type).data(), text.c_str());
    }

private:
    const Log::Echo before;
    std::vector<std::pair<LogType, std::string>> held;
    Subscription listening;
};

}  // namespace

std::vector<SteerPoint> ReadSteering(std::string_view text) {
    std::vector<SteerPoint> points;
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t eol = text.find('\n', start);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = Trimmed(text.substr(start, eol - start));
        start = eol + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        SteerPoint p;
        if (!ParseSteerLine(line, p))
            throw UsageError("steering line " + std::to_string(number) + " is not \"ROW X\": \"" + std::string(line) + "\"");
        points.push_back(p);
    }
    // Lines may come in any order; one row given twice takes its later line.
    std::stable_sort(points.begin(), points.end(), [](const SteerPoint& a, const SteerPoint& b) { return a.row < b.row; });
    return points;
}

PlaySettings ReadPlaySettings(const AppOptions& options) {
    PlaySettings s;
    if (options.operands.empty()) throw UsageError("usage: velvane play LEVEL --headless");
    s.level = options.operands.front();
    s.startOptions = options.startOptions;
    if (auto fps = options.Number("fps")) {
        if (*fps < 1 || *fps > 10000) throw UsageError("--fps needs a number of frames from 1 to 10000");
        s.fps = float(*fps);
    }
    if (auto row = options.Number("start-row")) {
        if (*row < 0 || *row >= GlobalValues::kMaxRows) throw UsageError("--start-row needs a row from 0 to 8191");
        s.startRow = float(*row);
    }
    if (auto seed = options.Number("seed")) {
        if (*seed < 0 || *seed > double(std::numeric_limits<std::uint32_t>::max()) || *seed != std::floor(*seed))
            throw UsageError("--seed needs a whole number from 0 to 4294967295");
        s.seed = std::uint32_t(*seed);
    }
    if (auto seconds = options.Number("max-seconds")) {
        if (!(*seconds > 0)) throw UsageError("--max-seconds needs a number of seconds above 0");
        s.maxSeconds = *seconds;
    }
    if (auto screen = options.Value("screen")) ReadScreen(*screen, s);
    ReadWindowChoice(options, s);
    if (auto file = options.Value("steer")) s.steering = ReadSteering(Files::ReadText(*file));
    return s;
}

nlohmann::ordered_json ToJson(const PlayOutcome& o) {
    nlohmann::ordered_json j;
    j["result"] = o.result;
    j["percent"] = Shortest(o.percent);
    j["gems"] = o.gems;
    j["crowns"] = o.crowns;
    j["boxes"] = o.boxes;
    j["frames"] = o.frames;
    j["seconds"] = Shortest(o.seconds);
    j["z"] = Shortest(o.z);
    j["x"] = Shortest(o.x);
    j["cause"] = o.cause.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.cause);
    return j;
}

/// The finger: on the screen from the first frame (the first touch), and each frame where it
/// has to be for the runtime's own steering to send the ball to the steering file's x for the
/// ball's z (x = 0 before the first line). It stays on the screen, as a real finger does: a
/// target beyond the screen's edge steers only as far as the edge.
class HeadlessPlay::SteeringFeed : public InputSource {
public:
    SteeringFeed(Engine& engine, std::vector<SteerPoint> points, const PlayScene& scene)
        : screen(Services::Of(engine).screen), points(std::move(points)), scene(scene) {}

    void SetPoints(std::vector<SteerPoint> p) { points = std::move(p); }

    void Poll(InputState& state, double) override {
        state.SetButton(0, true);
        const SceneObject* ball = scene.ball ? &scene.ball->gameObject() : nullptr;
        state.SetPointer(PointerFor(TargetAt(ball ? ball->transform.position().z : 0.0f)));
    }

private:
    float TargetAt(float z) const {
        float x = 0;
        for (const SteerPoint& p : points) {
            if (p.row > z) break;
            x = p.x;
        }
        return x;
    }
    /// The steering target is an affine function of the pointer's screen x (the camera maps the
    /// screen onto its near plane), so two samples of it give the screen x for any target. The
    /// camera only turns between frames, so the sample taken at the frame's start holds.
    glm::vec2 PointerFor(float x) const {
        const float width = float(screen.width), y = 0.5f * float(screen.height);
        const ProgressTracking* tracking = scene.tracking.Get();
        if (!tracking) return {0.5f * width, y};
        const float left = tracking->SteeringTarget({0, y, 0});
        const float right = tracking->SteeringTarget({width, y, 0});
        if (std::abs(right - left) < 1e-6f) return {0.5f * width, y};
        return {Clamp((x - left) / (right - left), 0.0f, 1.0f) * width, y};
    }

    const ScreenState& screen;
    std::vector<SteerPoint> points;
    const PlayScene& scene;
};

HeadlessPlay::HeadlessPlay(const PlaySettings& s, const std::function<void(Engine&)>& prepare) : settings(s) {
    GlobalValues::Reset();  // the process-wide game state of a fresh process
    MainValues::levelPath = settings.level;
    MainValues::startPos = settings.startRow;
    ReadStartOptions(settings.startOptions, &EffectsMixer(), &MusicMixer());
    CommandLines::readed = true;  // read above: the scene's copy leaves the process's arguments alone
    Random::Seed(settings.seed);

    engineHolder = std::make_unique<Engine>();
    Engine& e = *engineHolder;
    e.SetFixedStep(1.0f / settings.fps);
    // A window that attaches below brings its own screen.
    Services::Of(e).screen.width = settings.screenWidth;
    Services::Of(e).screen.height = settings.screenHeight;
    if (prepare) prepare(e);
    RegisterPlayScene(e);
    try {
        e.LoadSceneNow(1);
    } catch (const std::exception& error) {
        throw PlayLoadError(std::string("the play scene cannot be built: ") + error.what());
    }
    parts = PlayScene::Find(e);
    // Nothing is drawn without a window, and a window draws when it wants a frame.
    Services::Of(e).renderEachFrame = false;
    auto steering = std::make_shared<SteeringFeed>(e, settings.steering, parts);
    feed = steering.get();
    Services::Of(e).SetInputSource(std::move(steering));

    QuietLoad quiet;
    e.Frame();
    const LevelLoader* loader = parts.loader.Get();
    const std::string failure = loader ? loader->failure : std::string();
    quiet.Release(failure);
    if (!loader || !loader->loaded) throw PlayLoadError(failure.empty() ? "the level was not loaded" : failure);
}

HeadlessPlay::~HeadlessPlay() = default;

bool HeadlessPlay::Ended() const {
    const RunResult* result = parts.result.Get();
    return result && result->finished;
}

void HeadlessPlay::Frame() { engineHolder->Frame(); }

PlayOutcome HeadlessPlay::Run() {
    while (!Ended() && engineHolder->time.time < settings.maxSeconds) Frame();
    return Outcome();
}

void HeadlessPlay::SetSteering(std::vector<SteerPoint> points) {
    settings.steering = points;
    feed->SetPoints(std::move(points));
}

PlayOutcome HeadlessPlay::Outcome() const {
    PlayOutcome o;
    const RunResult* result = parts.result.Get();
    const GameEvents* ball = parts.ball.Get();
    o.frames = engineHolder->time.frameCount;
    o.seconds = float(engineHolder->time.time);
    if (ball) {
        const glm::vec3 p = ball->transform().position();
        o.z = p.z;
        o.x = p.x;
    }
    if (Ended()) {
        o.result = result->won() ? "win" : "loss";
        o.percent = result->percent;
        o.gems = result->gems, o.crowns = result->crowns, o.boxes = result->boxes;
        if (result->cause == RunResult::Cause::fall) o.cause = "fall";
        if (result->cause == RunResult::Cause::hit) o.cause = "hit";
    } else {
        o.result = "timeout";
        if (ball) {
            o.percent = ball->lastpercentage;
            o.gems = ball->gems, o.crowns = ball->crowns, o.boxes = ball->boxes;
        }
    }
    return o;
}

PlayOutcome PlayHeadless(const PlaySettings& settings) { return HeadlessPlay(settings).Run(); }

std::optional<PlaySettings> ReadPlayCommand(const AppOptions& options, int& code) {
    try {
        PlaySettings settings = ReadPlaySettings(options);
        if (options.Value("screenshot") && options.headless)
            throw UsageError("--screenshot needs the window: leave out --headless");
        if (options.stats && options.headless)
            throw UsageError("--stats reports on drawing and needs the window: leave out --headless");
        return settings;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane play: %s\n", e.what());
        code = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane play: cannot read the steering file: %s\n", e.what());
        code = 1;
    }
    return std::nullopt;
}

int RunPlay(const AppOptions& options) {
    int code = 0;
    const std::optional<PlaySettings> checked = ReadPlayCommand(options, code);
    if (!checked) return code;
    if (!options.headless) return RunWindowFront(options.all);
    const PlaySettings& settings = *checked;
    try {
        const PlayOutcome outcome = PlayHeadless(settings);
        std::printf("%s\n", ToJson(outcome).dump().c_str());
        std::fflush(stdout);
        return 0;
    } catch (const PlayLoadError& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(stderr, "velvane play: cannot load %s: %s\n", settings.level.c_str(), message.c_str());
        return 1;
    }
}

}  // namespace velvane
