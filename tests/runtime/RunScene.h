#pragma once
// A small play scene built by hand for the runtime tests: a ball with its body, shadow, fly
// trail and burst; a camera rig with the tilt pivot and the camera (with its shake); the
// progress marker; game state, forward motion, world generation (for its cell grids only), the
// track triggers with a recording look, and a display that records what it was asked.
// The level is `rows` rows of floor without obstacles until a test says otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "level/LevelData.h"
#include "level/TrackCodes.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "runtime/ProgressTracking.h"
#include "runtime/RunDisplay.h"
#include "look/Shake.h"
#include "runtime/TrackLookRecorder.h"
#include "runtime/TriggerEvents.h"
#include "world/TileGenerator.h"

namespace velvane::testutil {

using GlobalValues::InvokeEvents;
using GlobalValues::MainValues;

/// The in-game display as the runtime sees it, recording every call.
struct RecordingDisplay : Component, RunDisplay {
    struct Call {
        bool finish = false;  // else StartPlay
        bool restart = false;
        int crowns = 0, gems = 0, boxes = 0;
        float percent = 0;
    };
    std::vector<Call> calls;

    void StartPlay(bool restart) override { calls.push_back({false, restart}); }
    void Finish(int c, int g, int b, float percent) override {
        calls.push_back({true, false, c, g, b, percent});
    }
    int Finishes() const {
        int n = 0;
        for (const Call& c : calls) n += c.finish;
        return n;
    }
    int StartPlays() const { return int(calls.size()) - Finishes(); }
    const Call* LastFinish() const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->finish) return &*it;
        return nullptr;
    }
};

/// Options of the scene, applied before it wakes.
struct RunSceneOptions {
    int rows = 60;           // level length L and rows of the maps
    float startZ = 2;        // the ball's z before the start row is added
    float startPos = 0;      // MainValues::startPos
    bool preview = false;
    bool startPortal = false;
    bool hand = true;        // hand the maps over (SetCollisions), as the level loader does
    int screenWidth = 1280, screenHeight = 720;
    float gameSpeed = 1;     // MainValues::gameSpeed
    bool useHud = true;      // the start options, set before the scene as the command line does
    bool showFPS = false;
};

class RunScene {
public:
    GlobalsGuard globals;  // first in, last out
    Engine engine;
    SceneObject *ball = nullptr, *body = nullptr, *shadow = nullptr, *flyEffect = nullptr, *pop = nullptr;
    SceneObject *rig = nullptr, *pivot = nullptr, *cameraObject = nullptr, *progress = nullptr;
    GameEvents* events = nullptr;
    ProgressTracking* tracking = nullptr;
    GameStats* stats = nullptr;
    TileGenerator* world = nullptr;
    TriggerEvents* triggers = nullptr;
    TrackLookRecorder* look = nullptr;
    RecordingDisplay* display = nullptr;
    Camera* camera = nullptr;
    Shake* shake = nullptr;
    Label* percentLabel = nullptr;
    Label* fpsLabel = nullptr;
    SceneObject *canvas = nullptr, *particleEffect = nullptr;
    AudioSource* music = nullptr;
    ParticleBurst* portal = nullptr;
    std::vector<AudioSource*> sounds;
    GroundMap ground;
    ObstacleMap obstacles;

    explicit RunScene(RunSceneOptions o = {}) : ground(o.rows), obstacles(o.rows), options(o) {
        MainValues::levelLength = float(o.rows);
        MainValues::startPos = o.startPos;
        MainValues::preview = o.preview;
        MainValues::startPortal = o.startPortal;
        MainValues::gameSpeed = o.gameSpeed;
        MainValues::useHud = o.useHud;
        MainValues::showFPS = o.showFPS;
        engine.SetFixedStep(1.0f / 60.0f);
        Services::Of(engine).screen.width = o.screenWidth;
        Services::Of(engine).screen.height = o.screenHeight;
        PointAt(0.5f);
        for (int c = 0; c < GlobalValues::kColumns; ++c)
            for (int r = 0; r < o.rows; ++r) ground(GroundColumn(c), r) = kFloor;
        Build();
    }

    // Input.
    InputState& input() { return Services::Of(engine).input; }
    /// Puts the pointer at this fraction of the screen width (0.5: the centre).
    void PointAt(float fraction) {
        input().SetPointer({fraction * float(Services::Of(engine).screen.width), 0.5f * float(Services::Of(engine).screen.height)});
    }
    void Touch(bool held) { input().SetButton(0, held); }

    // Frames.
    void Frames(int n) {
        for (int k = 0; k < n; ++k) engine.Frame();
    }
    /// Runs frames until `done` holds (false after `limit` frames).
    template <typename F>
    bool RunUntil(F done, int limit = 100000) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    /// A touch for one frame: starts the run.
    void StartRun() {
        Touch(true);
        engine.Frame();
        Touch(false);
    }

    // The ball.
    glm::vec3 BallPos() const { return ball->transform.position(); }
    void PlaceBall(float x, float z, float y = 0) { ball->transform.SetPosition({x, y, z}); }

    /// Ground value at track column c (-1..5 reach the margins) and row r, in the ball's map.
    std::uint8_t& Ground(int trackColumn, int row) { return events->i(GroundColumn(trackColumn), row); }
    std::uint8_t& Obstacle(int layer, int trackColumn, int row) {
        return events->j(layer, ObstacleColumn(trackColumn), row);
    }

    /// A scene object standing in a cell of the world's visuals grid (tile or obstacle).
    SceneObject& PutTile(int trackColumn, int row, std::string name = "tile") {
        SceneObject& o = engine.CreateObject(std::move(name));
        o.transform.SetPosition({float(trackColumn), 0, float(row)});
        world->levelVisuals(VisualsColumn(trackColumn), row).Tile = &o;
        return o;
    }
    SceneObject& PutObstacle(int trackColumn, int row, std::string name = "obstacle") {
        SceneObject& o = engine.CreateObject(std::move(name));
        world->levelVisuals(VisualsColumn(trackColumn), row).Enemy = &o;
        return o;
    }

    bool Playing(int sound) const { return sounds[size_t(sound)]->isPlaying(); }
    void StopSounds() {
        for (AudioSource* s : sounds) s->Stop();
    }

private:
    RunSceneOptions options;

    void Build() {
        clip = std::make_shared<AudioClip>("beep", 1, 8000, std::vector<float>(8000 * 30, 0.0f));

        rig = &engine.CreateObject("camera rig");
        pivot = &engine.CreateObject("camera pivot", rig);
        cameraObject = &engine.CreateObject("camera", pivot);
        cameraObject->transform.localPosition = Shake::kRestOffset;
        camera = &cameraObject->AddComponent<Camera>();
        shake = &cameraObject->AddComponent<Shake>();
        progress = &engine.CreateObject("progress");

        SceneObject& hud = engine.CreateObject("hud");
        percentLabel = &hud.AddComponent<Label>();
        display = &hud.AddComponent<RecordingDisplay>();
        look = &hud.AddComponent<TrackLookRecorder>();
        fpsLabel = &engine.CreateObject("fps").AddComponent<Label>();
        canvas = &engine.CreateObject("canvas");
        particleEffect = &engine.CreateObject("particle effect");

        SceneObject& ballRoot = engine.CreateObject("ball");
        ballRoot.SetActive(false);
        ball = &ballRoot;
        ball->transform.SetPosition({0, 0, options.startZ});
        body = &engine.CreateObject("body", ball);
        auto& renderer = body->AddComponent<MeshRenderer>();
        shadow = &engine.CreateObject("shadow", ball);
        flyEffect = &engine.CreateObject("fly trail", ball);
        flyEffect->SetActive(false);
        pop = &engine.CreateObject("pop", ball);
        pop->SetActive(false);
        events = &ball->AddComponent<GameEvents>();
        events->SetEnabled(false);  // until the first touch
        for (int k = 0; k < 8; ++k) {
            SceneObject& s = engine.CreateObject("sound " + std::to_string(k), ball);
            auto& source = s.AddComponent<AudioSource>();
            source.clip = clip;
            sounds.push_back(&source);
            events->sounds.push_back(&source);
        }

        SceneObject& worldObject = engine.CreateObject("world");
        worldObject.SetActive(false);
        world = &worldObject.AddComponent<TileGenerator>();
        world->SetEnabled(false);  // only its grids are used here
        world->levelMemory = LevelMemory(options.rows + 1);

        SceneObject& state = engine.CreateObject("game state");
        state.SetActive(false);
        tracking = &state.AddComponent<ProgressTracking>();
        stats = &state.AddComponent<GameStats>();
        triggers = &state.AddComponent<TriggerEvents>();
        music = &state.AddComponent<AudioSource>();
        music->clip = clip;
        SceneObject& portalObject = engine.CreateObject("portal");
        portal = &portalObject.AddComponent<ParticleBurst>();

        tracking->camera = camera;
        tracking->ball = ball;
        tracking->cameraPos = rig;
        tracking->progress = progress;

        stats->music = music;
        stats->shakeMain = shake;
        stats->progressTracking = tracking;
        stats->triggerEvent = triggers;
        stats->tileGen = world;
        stats->filterManager = look;
        stats->transforms = {progress, cameraObject, ball};
        stats->gameEvents = events;
        stats->ct = display;
        stats->ballRenderer = &renderer;
        stats->portalStart = portal;
        stats->fps = fpsLabel;
        stats->canvasUI = canvas;
        stats->particleEffect = particleEffect;
        stats->floats.deletePos = -6;
        stats->curves = std::vector<AnimationCurve>(8, AnimationCurve::Linear(0, 0, 1, 1));

        triggers->themeManager = look;
        triggers->filterManager = look;

        events->ball.jumpMotion = {{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
        events->ball.smalljumpMotion = events->ball.jumpMotion;
        events->ball.flyMotion = {{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.9f, 1, 0, 0}, {1, 0, 0, 0}};
        events->ball.yinxingMotion = {{0, 1, 0, 0}, {0.2f, 0.5f, 0, 0}, {0.8f, 0.5f, 0, 0}, {1, 1, 0, 0}};
        events->ball.qingxieMotion = {{0, 1, 0, 0}, {0.2f, 0, 0, 0}, {0.8f, 0, 0, 0}, {1, 1, 0, 0}};
        events->gameManager = stats;
        events->ct = display;
        events->pt = tracking;
        events->percent = percentLabel;
        events->mainCamera = pivot;
        events->rend = &renderer;
        events->shadow = shadow;
        events->flyEffect = flyEffect;
        events->pop = pop;

        // Creation order of the play scene: forward motion and game state, then the ball,
        // then the level hand-over.
        state.SetActive(true);
        worldObject.SetActive(true);
        ballRoot.SetActive(true);
        if (options.hand) events->SetCollisions(ground, obstacles);
    }

    std::shared_ptr<AudioClip> clip;
};

}  // namespace velvane::testutil
