/*
 * Plays a UI script against a real GameWindow. RunWindowUiScript reads the script, opens the
 * window, attaches an engine with a fixed step and passes a WindowDriver to the script player. The
 * driver turns the script's steps into SDL events and runs frames through the window, and it
 * reports trouble as UiScriptError.
 */
#include "app/window/UiScriptWindow.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/UiScriptRun.h"
#include "app/window/WindowChoice.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/imguiLayer.h"
#include "platform/backends/sdlGameWindow.h"
#include "platform/backends/sdlScriptEvents.h"

namespace velvane {
namespace {

class WindowDriver : public UiScriptDriver {
public:
    WindowDriver(GameWindow& w, Engine& e) : window(w), e(e) {}
    Engine& engine() override { return e; }
    float fps() const override { return kUiScriptFps; }
    void MovePointer(const glm::vec2& p) override {
        at = p;
        SdlScriptEvents::MovePointer(window.sdl().handle(), p);
    }
    void SetPointerDown(bool d) override { SdlScriptEvents::Button(window.sdl().handle(), at, d); }
    glm::vec2 pointer() const override { return at; }
    // The key stays down for one whole frame, so that the game sees it held before the release is
    // queued.
    void PressKey(const KeyChord& chord) override {
        SdlScriptEvents::Key(chord, true);
        Frames(1);
        SdlScriptEvents::Key(chord, false);
    }
    void TypeText(std::string_view text) override {
        if (!window.ui() || !window.ui()->wantsKeyboard()) throw UiScriptError("no text field has the focus (tap one first)");
        SdlScriptEvents::Text(text);
    }
    bool Frames(int count) override {
        // The end is tested before each frame, so none runs after a quit or a close, and the
        // remaining count is dropped.
        for (int i = 0; i < count; ++i)
            if (Ended() || !window.Frame(e, [this] { e.Frame(); })) break;
        return !Ended();
    }
    void Screenshot(const std::string& path) override {
        const std::shared_ptr<Texture> shot = window.Screenshot();
        if (!shot) throw UiScriptError("no frame has been drawn yet");
        try {
            WritePng(*shot, path);
        } catch (const std::exception& ex) {
            // File and encoding errors are rethrown as UiScriptError, so a failed screenshot
            // reaches the caller as the same type as other script failures.
            throw UiScriptError(std::string("cannot write the screenshot: ") + ex.what());
        }
    }
    void Resize(int w, int h) {
        window.sdl().SetSize(w, h);
        // The result can be ignored here: Ended() looks at the window and the services afresh, so
        // the next Frames call reports the end.
        Frames(2);
    }

private:
    bool Ended() const { return window.isClosed() || Services::Of(e).quitRequested; }
    GameWindow& window;
    Engine& e;
    // The middle of a 1280x720 window, where a press lands when the script has not moved the
    // pointer yet.
    glm::vec2 at{640, 360};
};

}  // namespace

int RunWindowUiScript(const AppOptions& options, const std::string& script) {
    const std::optional<std::string> text = ReadUiScript(script);
    if (!text) return 2;
    WindowOptions o = ChooseWindow(options, {});
    // Simulated time advances by the fixed step, so there is no need to wait for the display
    // between frames.
    o.vsync = false;
    o.offscreen = !DisplayAvailable();
    std::string error;
    auto window = GameWindow::Open(o, error);
    if (!window) {
        std::fprintf(stderr, "velvane: cannot open a window (%s); add --headless to run the script without one\n",
                     error.c_str());
        return 1;
    }
    // Declared after the window and before the driver: destruction runs backwards, so the driver's
    // references outlive it and the engine goes before its window.
    Engine engine;
    engine.SetFixedStep(1 / kUiScriptFps);
    window->Attach(engine);
    WindowDriver driver(*window, engine);
    return PlayUiScriptFromTitle(driver, [&](int w, int h) { driver.Resize(w, h); }, *text, script);
}

}  // namespace velvane
