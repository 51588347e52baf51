/*
 * Opens a window, sets up the chosen level and runs the play scene until the window closes. The
 * level path, start row and random seed are shared global state, set before the scene loads so
 * that it starts from them.
 */
#include "app/WindowPlay.h"

#include <cstdio>
#include <string>

#include "content/PlayScene.h"
#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/sdlAudio.h"
#include "platform/sdlWindow.h"
#include "runtime/LevelLoader.h"

namespace velvane {

using GlobalValues::MainValues;

int RunWindowPlay(const PlaySettings& settings) {
    std::string error;
    // Declared before the engine attached to it, so the window is destroyed after the engine.
    auto window = SdlWindow::Open("Velvane", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr, "velvane play: cannot open a window (%s); add --headless to play without one\n",
                     error.c_str());
        return 1;
    }
    MainValues::levelPath = settings.level;
    MainValues::startPos = settings.startRow;
    Random::Seed(settings.seed);

    Engine engine;
    window->Attach(engine);
    std::string audioError;
    auto audio = SdlAudioSystem::Open(audioError);
    // A missing sound device is only a warning: the audio object is installed all the same and the
    // game plays on.
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services::Of(engine).SetAudioSystem(std::move(audio));
    RegisterPlayScene(engine);
    engine.LoadSceneNow(1);
    const PlayScene parts = PlayScene::Find(engine);

    bool first = true;
    while (window->PumpEvents()) {
        engine.Frame(window->FrameSeconds());
        window->Present();
        // Whether the level loaded is checked once, after the first frame has run and been shown.
        // A missing loader counts as a failure too, and a loader without a message gets a general
        // one.
        if (first) {
            first = false;
            const LevelLoader* loader = parts.loader.Get();
            if (!loader || !loader->loaded) {
                std::fprintf(stderr, "velvane play: cannot load %s: %s\n", settings.level.c_str(),
                             loader && !loader->failure.empty() ? loader->failure.c_str() : "the level was not loaded");
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace velvane
