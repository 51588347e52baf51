#include "runtime/GameStats.h"

#include <algorithm>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/FrameNotes.h"
#include "platform/Input.h"
#include "platform/MathUtil.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "runtime/FpsCounter.h"
#include "runtime/GameEvents.h"
#include "runtime/ProgressTracking.h"
#include "look/Shake.h"
#include "runtime/TriggerEvents.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::InvokeEvents;
using GlobalValues::MainValues;

namespace {
constexpr int kPortalBurst = 30;

void SetShown(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void GameStats::Awake() {
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    PublishGlobals();
    Time::SetScale(MainValues::gameSpeed);
    ApplyStartOptions();
    InvokeEvents::CameraShake = shakeMain;
    // The camera waits for the first touch at the start offset, as it does after a restart, so
    // the offset return that the touch starts moves it smoothly instead of making it jump.
    if (Shake* shake = shakeMain.Get()) shake->ExecuteAction(2);
    if (Label* label = fps.Get()) label->SetText("FPS: 0");
    StartRoutine(CountFrames());
}

void GameStats::PublishGlobals() {
    MainValues::levelProgress = transforms.progress;
    MainValues::camera = transforms.camera;
    MainValues::ball = transforms.ball;
    MainValues::deletePos = floats.deletePos;
    PublishWidthSize();
    MainValues::curves = &curves;
}

void GameStats::PublishWidthSize() {
    // Whole numbers only: 0 on a portrait screen. A window of no height counts as square.
    const int height = Screen::Height();
    MainValues::widthSize = height > 0 ? float(Screen::Width() / height) : 1.0f;
}

void GameStats::ApplyStartOptions() {
    if (Label* label = fps.Get()) label->SetEnabled(MainValues::showFPS);
    SetShown(canvasUI, MainValues::useHud);
}

void GameStats::OnDestroy() {
    if (MainValues::curves == &curves) MainValues::curves = nullptr;
}

Routine GameStats::CountFrames() {
    while (true) {
        co_await Seconds(1.0f);
        Check();
    }
}

void GameStats::Check() {
    if (Label* label = fps.Get()) {
        label->color = FpsCounter::ColorFor(frames);
        label->SetText(FpsCounter::TextFor(frames));
    }
    frames = 0;
}

void GameStats::Update() {
    ++frames;
    PublishWidthSize();  // the device may turn and the window be resized at any time
    if (Input::GetKeyDown(KeyCode::Escape)) Restart();
    if (Input::GetMouseButton(0) || Input::touchCount() > 0) StartGame();
    if (Input::GetKeyDown(KeyCode::Return)) engine().LoadScene(1);
    if (changeSpeed) {
        Time::SetScale(gameSpeed);
        changeSpeed = false;
    }
}

void GameStats::StartGame() {
    if (runing) return;
    MainValues::loose = false;
    if (MeshRenderer* body = ballRenderer.Get()) body->SetEnabled(true);
    if (!MainValues::preview) {
        if (GameEvents* ball = gameEvents.Get()) ball->SetEnabled(true);
        if (ParticleBurst* burst = portalStart.Get()) burst->Emit(kPortalBurst);
    }
    if (ProgressTracking* tracking = progressTracking.Get()) tracking->run = true;
    // A run that starts part-way along the track hears the music from that point.
    if (AudioSource* source = music.Get()) source->SetTime(std::max(0.0f, MainValues::startPos / levelSpeed + audioOffset));
    if (Shake* shake = InvokeEvents::CameraShake.Get()) shake->ExecuteAction(1);
    if (AudioSource* source = music.Get()) source->Play();
    if (RunDisplay* display = ct.Get()) display->StartPlay(false);
    runing = true;
}

void GameStats::Loose() {
    if (AudioSource* source = music.Get()) source->Stop();
    MainValues::loose = true;
    if (ProgressTracking* tracking = progressTracking.Get()) tracking->lose = true;
}

void GameStats::Win() {
    MainValues::win = true;
    if (ProgressTracking* tracking = progressTracking.Get()) tracking->win = true;
}

void GameStats::Restart() {
    FrameNotes::Add("restart");
    runing = false;
    MainValues::loose = false;
    MainValues::win = false;
    if (ProgressTracking* tracking = progressTracking.Get()) tracking->ResetPoses();
    GameEvents* ball = gameEvents.Get();
    if (ball) {
        ball->SetEnabled(false);
        ball->RestoreCollisions();
    }
    if (TileGenerator* world = tileGen.Get()) world->Restart();
    if (AudioSource* source = music.Get()) source->Stop();
    if (Shake* shake = InvokeEvents::CameraShake.Get()) shake->ExecuteAction(2);
    if (ball) ball->RestartTheme();
    SetShown(particleEffect, false);
    if (FilterEffects* filters = filterManager.Get()) filters->DisableAll();
    if (TriggerEvents* triggers = triggerEvent.Get()) triggers->Restart();
    restarted.Invoke();
}

void GameStats::MoveStart(float startPos) {
    const float dz = startPos - MainValues::startPos;
    MainValues::startPos = startPos;
    if (ProgressTracking* tracking = progressTracking.Get()) tracking->ShiftStart(dz);
    if (GameEvents* ball = gameEvents.Get()) ball->StartPos.z += dz;
    if (TileGenerator* world = tileGen.Get()) world->starterPos = RoundToInt(startPos);
}

void GameStats::Quit() {
    // A test run started from the editor returns to it scrolled to the row the run reached (a
    // won run glides on past the finish: it ended at the level's end).
    if (MainValues::editor)
        if (SceneObject* marker = MainValues::levelProgress.Get())
            MainValues::lastEditorPos = std::min(marker->transform.position().z, MainValues::levelLength);
    engine().LoadScene(MainValues::editor ? 2 : 0);
}

}  // namespace velvane
