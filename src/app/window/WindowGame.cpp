/*
 * Runs the whole game in one window: it opens the window, attaches an engine, installs sound and
 * the scenes, loads scene 0 and draws frames until the window closes or a quit is requested.
 * Options that cannot be read throw UsageError before a window opens.
 */
#include "app/window/WindowGame.h"

#include <cstdio>

#include "app/window/WindowChoice.h"
#include "content/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/backends/sdlAudio.h"
#include "platform/backends/sdlGameWindow.h"
#include "ui/PlayerOptions.h"

namespace velvane {

int RunWindowGame(const AppOptions& options) {
    std::string error;
    const std::optional<WindowSize> size = ReadWindowSize(options);
    auto window = GameWindow::Open(ChooseWindow(options, size.value_or(WindowSize{})), error);
    if (!window) {
        std::fprintf(stderr, "velvane: cannot open a window (%s)\n", error.c_str());
        return 1;
    }
    // Created after the window and so destroyed before it, as the engine is attached to that
    // window.
    Engine engine;
    window->Attach(engine);
    window->DrawToWindow(true);
    std::string audioError;
    auto audio = SdlAudioSystem::Open(audioError);
    if (!audio->hasDevice()) Log::Warning("no sound: " + audioError);
    Services& services = Services::Of(engine);
    services.SetAudioSystem(std::move(audio));
    // Either the command line or the player's own setting is enough for full screen.
    services.screen.fullScreen = options.fullscreen || PlayerOptions::Fullscreen();
    RegisterScenes(engine);
    engine.LoadSceneNow(0);
    while (!services.quitRequested && window->Frame(engine, [&] { engine.Frame(window->FrameSeconds()); })) {
    }
    return 0;
}

}  // namespace velvane
