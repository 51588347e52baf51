#include "content/PlayScene.h"

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/Prefabs.h"
#include "content/SceneFilters.h"
#include "content/Backdrop.h"
#include "content/SceneDisplay.h"
#include "content/SceneMaterials.h"
#include "content/SceneThemes.h"
#include "content/SharedCurves.h"
#include "content/WorldCatalogue.h"
#include "core/CommandLines.h"
#include "core/MainValues.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/SoundEffects.h"
#include "platform/Ui.h"
#include "runtime/BallShadow.h"
#include "runtime/FlyTrail.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;

// Layout of the scene before the start row is added.
constexpr glm::vec3 kBallStart{0, 0, 2};   // over track column 2, row 2: the first cell kept solid
constexpr glm::vec3 kRigStart{0, 0, -3};   // the camera looks on from 5 units behind the ball
constexpr float kCameraPitch = 30;         // degrees, looking down the track
constexpr float kBallRadius = 0.3f;
// Rows are created while the marker plus this is beyond the last row created: with the marker
// on the ball's row it keeps the forty rows ahead that the first rows give.
constexpr float kSpawnOffset = 37;
constexpr float kDeletePos = -4;

// The ball's sounds by index; 6 is not used.
constexpr std::array<const char*, 10> kBallSounds{"jump", "superJump", "hit", "gem", "crown", "fallingGroup", nullptr, "box",
                                                  "finish", "fall"};

std::shared_ptr<Material> Look(const char* shader, const char* name, Color color) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetColor("_Color", color);
    return m;
}

MeshRenderer& Draw(SceneObject& o, Mesh mesh, std::shared_ptr<Material> material) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(mesh));
    r.sharedMaterial = std::move(material);
    return r;
}

/// Every object of the scene, created inactive (roots) and woken by Wake() in load order.
struct Objects {
    explicit Objects(Engine& e) : engine(e) {}
    Engine& engine;
    // One set of shared materials for the whole scene: the theme manager re-skins what the
    // prefabs, the ball and the backdrop draw with.
    SceneMaterials materials;
    SceneObject *options{}, *rig{}, *pivot{}, *cameraObject{}, *progress{}, *canvas{}, *display{};
    SceneObject *state{}, *world{}, *ball{}, *body{}, *shadow{}, *trail{}, *pop{}, *portal{}, *burst{}, *level{};
    SceneObject *meters{}, *sparkle{};
    SceneDisplay hud;

    SceneObject& Root(std::string name) {
        SceneObject& o = engine.CreateObject(std::move(name));
        o.SetActive(false);
        return o;
    }
    void Wake() {
        for (SceneObject* o : {options, rig, progress, canvas, display, state, world, ball, portal, burst, level, meters})
            o->SetActive(true);
    }
};

void BuildCamera(Objects& s) {
    s.rig = &s.Root("camera rig");
    s.rig->transform.localPosition = kRigStart;
    // The tilt and the fly turn the pivot; the shake moves the camera inside it.
    s.pivot = &s.engine.CreateObject("camera pivot", s.rig);
    s.cameraObject = &s.engine.CreateObject("camera", s.pivot);
    s.cameraObject->transform.localPosition = Shake::kRestOffset;
    s.cameraObject->transform.SetLocalEulerAngles({kCameraPitch, 0, 0});
    s.cameraObject->AddComponent<Camera>();
    auto& shake = s.cameraObject->AddComponent<Shake>();
    shake.fallOffSetting = AnimationCurve::EaseInOut(0, 1, 1, 0);
    BuildBackdrop(s.engine, *s.cameraObject, s.materials);
}

void BuildDisplay(Objects& s) {
    s.canvas = &s.Root("in-game display");
    s.hud = BuildSceneDisplay(*s.canvas);
    // Apart from the canvas, so that hiding the display (no-hud) still records the result.
    s.display = &s.Root("run result");
    s.display->AddComponent<RunResult>();
}

void BuildBall(Objects& s) {
    s.ball = &s.Root("ball");
    s.ball->transform.localPosition = kBallStart;
    s.body = &s.engine.CreateObject("body", s.ball);
    s.body->transform.localPosition = {0, kBallRadius, 0};
    Draw(*s.body, Mesh::Sphere(kBallRadius), s.materials.Get("ball"));
    s.shadow = &s.engine.CreateObject("shadow", s.ball);
    s.shadow->transform.localPosition = {0, 0.01f, 0};
    Draw(*s.shadow, Mesh::Cylinder(kBallRadius, 0.01f), Look("Unlit", "ballShadow", {0, 0, 0, 0.35f}));
    s.shadow->AddComponent<BallShadow>();  // wired with the ball
    s.trail = &s.engine.CreateObject("fly trail", s.ball);
    // Drawn see-through (its colour's alpha below 1): the ribbon fades out along its length.
    Draw(*s.trail, Mesh(), Look("Unlit", "flyTrail", {0.55f, 0.8f, 1.0f, 0.95f}));
    auto& ribbon = s.trail->AddComponent<FlyTrail>();
    ribbon.follow = s.body;
    ribbon.width = 1.6f * kBallRadius;
    s.trail->SetActive(false);
    s.pop = &s.engine.CreateObject("pop", s.ball);
    s.pop->transform.localPosition = {0, kBallRadius, 0};
    auto& pop = s.pop->AddComponent<ParticleBurst>();
    pop.burstCount = 40;
    pop.playOnEnable = true;
    s.pop->SetActive(false);
    s.sparkle = &s.engine.CreateObject("sparkle", s.ball);
    s.sparkle->transform.localPosition = {0, kBallRadius, 0.2f};
    auto& burst = s.sparkle->AddComponent<ParticleBurst>();
    burst.burstCount = 14;
    burst.lifetime = 0.45f;
    burst.speed = 2.4f;
    burst.size = 0.07f;
    burst.color = {1.0f, 0.95f, 0.7f, 1};
    burst.gravity = {0, -3, 0};
    burst.seed = 7;

    auto& events = s.ball->AddComponent<GameEvents>();
    events.SetEnabled(false);  // game state enables it at the first touch
    ReadBallCurves(*AssetPath::SharedJson("curves.json"), events.ball);
    SceneObject& sounds = s.engine.CreateObject("sounds", s.ball);
    for (const char* name : kBallSounds) {
        if (!name) {
            events.sounds.emplace_back();
            continue;
        }
        auto& source = s.engine.CreateObject(name, &sounds).AddComponent<AudioSource>();
        source.clip = SoundEffects::Shared().Get(name);
        source.outputMixer = &EffectsMixer();
        events.sounds.emplace_back(&source);
    }
}

void BuildPortal(Objects& s) {
    const float startZ = kBallStart.z + MainValues::startPos;
    s.portal = &s.Root("start portal");
    s.portal->transform.localPosition = {0, 0.7f, startZ};
    s.portal->transform.SetLocalEulerAngles({90, 0, 0});
    Draw(*s.portal, Mesh::Cylinder(0.7f, 0.05f), Look("Unlit", "portal", {0.6f, 0.4f, 1.0f, 0.8f}));
    s.burst = &s.Root("start burst");
    s.burst->transform.localPosition = {0, kBallRadius, startZ};
    s.burst->AddComponent<ParticleBurst>().color = {0.7f, 0.5f, 1.0f, 1};
}

/// World generation with the game's catalogue; the level component with the collision set-ups.
void BuildWorldAndLevel(Objects& s) {
    PrefabLibrary prefabs(s.engine, s.materials);
    const WorldCatalogue catalogue = LoadCatalogue(prefabs);

    s.world = &s.Root("world");
    auto& generator = s.world->AddComponent<TileGenerator>();
    catalogue.ApplyTo(generator);
    generator.spawnOffset = kSpawnOffset;

    s.level = &s.Root("level");
    auto& level = s.level->AddComponent<LevelDecompiler>();
    level.SetTables(LoadCollisionTables(catalogue));
    auto& music = s.level->AddComponent<AudioSource>();
    music.outputMixer = &MusicMixer();
    level.musicPlayer = &music;
    s.level->AddComponent<LevelLoader>();
    // Apart from the display, so the speakers on the track move without the HUD too.
    s.meters = &s.Root("music meters");
    AddMusicMeters(*s.meters, music);
    generator.ld = &level;
}

void BuildState(Objects& s) {
    s.state = &s.Root("game state");
    s.state->AddComponent<ProgressTracking>();
    s.state->AddComponent<GameStats>().curves = LoadCurves();
    s.state->AddComponent<TriggerEvents>();
    AddThemeManager(*s.state, s.materials);
    s.progress = &s.Root("progress");
    s.progress->transform.localPosition = kBallStart;
}

void Wire(Objects& s) {
    auto* camera = s.cameraObject->GetComponent<Camera>();
    auto* shake = s.cameraObject->GetComponent<Shake>();
    auto* themes = s.state->GetComponent<ThemeManager>();
    auto* result = s.display->GetComponent<RunResult>();
    auto* tracking = s.state->GetComponent<ProgressTracking>();
    auto* stats = s.state->GetComponent<GameStats>();
    auto* triggers = s.state->GetComponent<TriggerEvents>();
    auto* events = s.ball->GetComponent<GameEvents>();
    auto* body = s.body->GetComponent<MeshRenderer>();
    auto* generator = s.world->GetComponent<TileGenerator>();
    auto* level = s.level->GetComponent<LevelDecompiler>();
    auto* loader = s.level->GetComponent<LevelLoader>();
    // The rig wakes before the game state publishes the ball, so the filters get it here.
    auto& filters = AddFilterManager(*s.cameraObject, s.ball);

    tracking->camera = camera;
    tracking->ball = s.ball;
    tracking->cameraPos = s.rig;
    tracking->progress = s.progress;

    events->gameManager = stats;
    events->ct = result;
    events->pt = tracking;
    events->percent = s.hud.percent;
    events->mainCamera = s.pivot;
    events->rend = body;
    events->shadow = s.shadow;
    events->sparkle = s.sparkle->GetComponent<ParticleBurst>();
    if (auto* blob = s.shadow->GetComponent<BallShadow>()) {
        blob->ball = events;
        blob->body = body;
    }
    events->flyEffect = s.trail;
    events->pop = s.pop;
    result->hitSound = events->sounds[kHitSound];

    stats->fps = s.hud.fps;
    stats->music = level->musicPlayer;
    stats->shakeMain = shake;
    stats->progressTracking = tracking;
    stats->triggerEvent = triggers;
    stats->tileGen = generator;
    stats->filterManager = &filters;
    stats->transforms = {s.progress, s.cameraObject, s.ball};
    stats->gameEvents = events;
    stats->ct = result;
    stats->ballRenderer = body;
    stats->floats.deletePos = kDeletePos;
    stats->particleEffect = s.pop;  // the burst of a won level
    stats->canvasUI = s.canvas;
    stats->portalStart = s.burst->GetComponent<ParticleBurst>();

    triggers->themeManager = themes;
    triggers->filterManager = &filters;

    loader->ld = level;
    loader->tg = generator;
    loader->te = triggers;
    loader->levelTracker = tracking;
    loader->gs = stats;
    loader->ge = events;
    loader->ui = result;
    loader->portal = s.portal;

    result->display = s.hud.controller.Get();
    result->info = s.hud.controller.Get();
    WireSceneDisplay(s.hud, *stats);
}

}  // namespace

AudioMixer& EffectsMixer() {
    static AudioMixer mixer("effects");
    return mixer;
}

AudioMixer& MusicMixer() {
    static AudioMixer mixer("music");
    return mixer;
}

void BuildPlayScene(Engine& engine) {
    Objects s{engine};
    // Read once per process, by the first scene: later copies remove themselves.
    s.options = &s.Root("start options");
    s.options->AddComponent<CommandLines>(&EffectsMixer(), &MusicMixer());
    BuildCamera(s);
    BuildDisplay(s);
    BuildState(s);
    BuildWorldAndLevel(s);
    BuildBall(s);
    BuildPortal(s);
    Wire(s);
    s.Wake();
}

void RegisterPlayScene(Engine& engine) { engine.RegisterScene(1, BuildPlayScene); }

PlayScene PlayScene::Find(Engine& engine) {
    PlayScene p;
    p.stats = engine.FindObjectOfType<GameStats>();
    p.tracking = engine.FindObjectOfType<ProgressTracking>();
    p.ball = engine.FindObjectOfType<GameEvents>();
    p.world = engine.FindObjectOfType<TileGenerator>();
    p.triggers = engine.FindObjectOfType<TriggerEvents>();
    p.themes = engine.FindObjectOfType<ThemeManager>();
    p.filters = engine.FindObjectOfType<FilterManager>();
    p.level = engine.FindObjectOfType<LevelDecompiler>();
    p.loader = engine.FindObjectOfType<LevelLoader>();
    p.result = engine.FindObjectOfType<RunResult>();
    p.camera = engine.FindObjectOfType<Camera>();
    p.shake = engine.FindObjectOfType<Shake>();
    if (p.stats) p.music = p.stats->music;
    return p;
}

}  // namespace velvane
