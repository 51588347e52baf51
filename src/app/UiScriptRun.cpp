/*
 * Plays a UI script from the title scene, either handing the whole command line to the window
 * front end or running headless in this process. Headless, the script runner calls the driver,
 * which only stores the wanted pointer, button and key in a shared input source. The engine's
 * input polling then offers them to the widgets' router first and passes on to the game what no
 * widget took.
 */
#include "app/UiScriptRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/WindowFront.h"
#include "content/Scenes.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/UiPointer.h"

namespace velvane {
namespace {

/// Headless: the script's pointer and keys, fed to the widgets first as a person's would be.
class ScriptedPerson : public InputSource {
public:
    explicit ScriptedPerson(Engine& engine) : router(engine) {}

    glm::vec2 at{640, 360};
    bool down = false;
    std::optional<KeyChord> key;
    // Fed only from Poll, except for typed text, which the driver sends straight to it so that a
    // missing focus can fail the script line at once.
    UiPointerRouter router;

    // The pointer moves before the button is handled, so a press lands at the new position. Button
    // changes are found by comparing `down` with `applied`: a press and release set between two
    // polls cancel out and reach nobody, so a tap needs a frame between them.
    void Poll(InputState& state, double) override {
        state.SetPointer(at);
        router.Move(at);
        if (down != applied) {
            applied = down;
            // A press on a widget is the interface's; a release always reaches the game.
            if (down ? !router.Press(at) : (router.Release(at), true)) state.SetButton(0, down);
        }
        // Last poll's keys go up before a new chord goes down, so each key is held for one poll
        // only. A chord the router takes never reaches the game's key state.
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
        // The person is shared with the services, so the driver can keep changing it while the
        // engine polls it.
        Services::Of(e).SetInputSource(person);
    }
    Engine& engine() override { return e; }
    float fps() const override { return kUiScriptFps; }
    void MovePointer(const glm::vec2& p) override { person->at = p; }
    void SetPointerDown(bool d) override { person->down = d; }
    glm::vec2 pointer() const override { return person->at; }
    void PressKey(const KeyChord& chord) override { person->key = chord; }
    void TypeText(std::string_view text) override {
        if (!person->router.Type(text)) throw UiScriptError("no text field has the focus (tap one first)");
    }
    // Stops early once quitting is requested and then returns false, even when the request came in
    // the last frame asked for.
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

/// `screen W H`: the screen's size in pixels.
UiScriptCommands::Registration ScreenCommand(const std::function<void(int, int)>& resize) {
    return UiScriptCommands::Add("screen", [resize](UiScriptDriver&, const std::vector<std::string>& a) {
        if (a.size() != 2) throw UiScriptError("usage: screen WIDTH HEIGHT");
        const int w = std::atoi(a[0].c_str()), h = std::atoi(a[1].c_str());
        // atoi gives 0 for text that is not a number, so a word such as "wide" is refused here by
        // the lower bound.
        if (w < 64 || h < 64 || w > 8192 || h > 8192) throw UiScriptError("the screen needs 64 to 8192 pixels each way");
        resize(w, h);
    });
}

}  // namespace

std::optional<std::string> ReadUiScript(const std::string& script) {
    try {
        return Files::ReadText(script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane: cannot read the UI script: %s\n", e.what());
        return std::nullopt;
    }
}

int PlayUiScriptFromTitle(UiScriptDriver& driver, const std::function<void(int, int)>& resize, std::string_view text,
                          const std::string& script) {
    // Held in a local so that the registration object outlives the whole run of the script.
    const auto screen = ScreenCommand(resize);
    RegisterScenes(driver.engine());
    driver.engine().LoadSceneNow(0);
    const UiScriptResult result = RunUiScript(driver, text, script);
    if (result.code != 0) std::fprintf(stderr, "velvane: %s\n", result.error.c_str());
    return result.code;
}

int RunUiScriptCommand(const AppOptions& options, const std::string& script) {
    const std::optional<std::string> text = ReadUiScript(script);
    // The script is read before the mode is chosen, so an unreadable file gives 2 without opening
    // a window; the front end gets only the arguments, not this text.
    if (!text) return 2;
    if (!options.headless) return RunWindowFront(options.all);
    Engine engine;
    engine.SetFixedStep(1 / kUiScriptFps);
    Services::Of(engine).renderEachFrame = false;
    HeadlessDriver driver(engine);
    return PlayUiScriptFromTitle(
        driver,
        [&](int w, int h) {
            Services::Of(engine).screen.width = w;
            Services::Of(engine).screen.height = h;
        },
        *text, script);
}

}  // namespace velvane
