#include "app/UiScriptRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/UiScript.h"
#include "app/WindowChoice.h"
#include "content/Scenes.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/UiPointer.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/imguiLayer.h"
#include "platform/backends/sdlGameWindow.h"
#include "platform/backends/sdlScriptEvents.h"

namespace velvane {
namespace {

constexpr float kFps = 60;

/// Headless: the script's pointer and keys, fed to the widgets first as a person's would be.
class ScriptedPerson : public InputSource {
public:
    explicit ScriptedPerson(Engine& engine) : router(engine) {}

    glm::vec2 at{640, 360};
    bool down = false;
    std::optional<KeyChord> key;
    UiPointerRouter router;

    void Poll(InputState& state, double) override {
        state.SetPointer(at);
        router.Move(at);
        if (down != applied) {
            applied = down;
            // A press on a widget is the interface's; a release always reaches the game.
            if (down ? !router.Press(at) : (router.Release(at), true)) state.SetButton(0, down);
        }
        for (KeyCode k : held) state.SetKey(k, false);
        held.clear();
        if (key && !router.Key(key->key)) {
            if (key->control) held.push_back(KeyCode::Control);
            if (key->shift) held.push_back(KeyCode::Shift);
            held.push_back(key->key);
            for (KeyCode k : held) state.SetKey(k, true);
        }
        key.reset();
    }

private:
    bool applied = false;
    std::vector<KeyCode> held;  // released in the next frame
};

class HeadlessDriver : public UiScriptDriver {
public:
    HeadlessDriver(Engine& e) : e(e), person(std::make_shared<ScriptedPerson>(e)) {
        Services::Of(e).SetInputSource(person);
    }
    Engine& engine() override { return e; }
    float fps() const override { return kFps; }
    void MovePointer(const glm::vec2& p) override { person->at = p; }
    void SetPointerDown(bool d) override { person->down = d; }
    glm::vec2 pointer() const override { return person->at; }
    void PressKey(const KeyChord& chord) override { person->key = chord; }
    void TypeText(std::string_view text) override {
        if (!person->router.Type(text)) throw UiScriptError("no text field has the focus (tap one first)");
    }
    bool Frames(int count) override {
        for (int i = 0; i < count && !Ended(); ++i) e.Frame();
        return !Ended();
    }
    void Screenshot(const std::string&) override { throw UiScriptError("screenshots need a window: leave out --headless"); }

private:
    bool Ended() const { return Services::Of(e).quitRequested; }
    Engine& e;
    std::shared_ptr<ScriptedPerson> person;
};

class WindowDriver : public UiScriptDriver {
public:
    WindowDriver(GameWindow& w, Engine& e) : window(w), e(e) {}
    Engine& engine() override { return e; }
    float fps() const override { return kFps; }
    void MovePointer(const glm::vec2& p) override {
        at = p;
        SdlScriptEvents::MovePointer(window.sdl().handle(), p);
    }
    void SetPointerDown(bool d) override { SdlScriptEvents::Button(window.sdl().handle(), at, d); }
    glm::vec2 pointer() const override { return at; }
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
            throw UiScriptError(std::string("cannot write the screenshot: ") + ex.what());
        }
    }
    void Resize(int w, int h) {
        window.sdl().SetSize(w, h);
        Frames(2);
    }

private:
    bool Ended() const { return window.isClosed() || Services::Of(e).quitRequested; }
    GameWindow& window;
    Engine& e;
    glm::vec2 at{640, 360};
};


int Finish(const UiScriptResult& result) {
    if (result.code != 0) std::fprintf(stderr, "velvane: %s\n", result.error.c_str());
    return result.code;
}

/// `screen W H`: the screen's size in pixels.
UiScriptCommands::Registration ScreenCommand(const std::function<void(int, int)>& resize) {
    return UiScriptCommands::Add("screen", [resize](UiScriptDriver&, const std::vector<std::string>& a) {
        if (a.size() != 2) throw UiScriptError("usage: screen WIDTH HEIGHT");
        const int w = std::atoi(a[0].c_str()), h = std::atoi(a[1].c_str());
        if (w < 64 || h < 64 || w > 8192 || h > 8192) throw UiScriptError("the screen needs 64 to 8192 pixels each way");
        resize(w, h);
    });
}

}  // namespace

int RunUiScriptCommand(const AppOptions& options, const std::string& script) {
    std::string text;
    try {
        text = Files::ReadText(script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane: cannot read the UI script: %s\n", e.what());
        return 2;
    }
    if (options.headless) {
        Engine engine;
        engine.SetFixedStep(1 / kFps);
        Services::Of(engine).renderEachFrame = false;
        HeadlessDriver driver(engine);
        const auto screen = ScreenCommand([&](int w, int h) {
            Services::Of(engine).screen.width = w;
            Services::Of(engine).screen.height = h;
        });
        RegisterScenes(engine);
        engine.LoadSceneNow(0);
        return Finish(RunUiScript(driver, text, script));
    }
    WindowOptions o = ChooseWindow(options, {});
    o.vsync = false;
    o.offscreen = NoDisplay();
    std::string error;
    auto window = GameWindow::Open(o, error);
    if (!window) {
        std::fprintf(stderr, "velvane: cannot open a window (%s); add --headless to run the script without one\n",
                     error.c_str());
        return 1;
    }
    Engine engine;
    engine.SetFixedStep(1 / kFps);
    window->Attach(engine);
    WindowDriver driver(*window, engine);
    const auto screen = ScreenCommand([&](int w, int h) { driver.Resize(w, h); });
    RegisterScenes(engine);
    engine.LoadSceneNow(0);
    return Finish(RunUiScript(driver, text, script));
}

}  // namespace velvane
