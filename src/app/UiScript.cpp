/*
 * Runs a text script against the game's interface, one command per line. RunUiScript splits each
 * line into words, finds the command by its first word and calls it with the rest; commands act
 * through the UiScriptDriver, and those that give input step frames so that the game can react. A
 * command fails by throwing UiScriptError, which becomes a message with the script's name and line
 * number. The game ending is no failure by itself, but a further command after it is.
 */
#include "app/UiScript.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/UiTree.h"

namespace velvane {
namespace {

using Args = std::vector<std::string>;

constexpr float kAwaitSeconds = 60;  // real time an await allows without a limit of its own ("60" below)

/// The texts a widget answers to: its name, its own and its inner labels', field and tooltip.
std::vector<std::string> NamesOf(const SceneObject& o) {
    std::vector<std::string> names{o.name};
    const auto add = [&](const SceneObject& x) {
        if (const Label* l = x.GetComponent<Label>(); l && l->isActiveAndEnabled()) names.push_back(l->PlainText());
        if (const TextInput* t = x.GetComponent<TextInput>()) names.push_back(t->text().empty() ? t->placeholder : t->text());
        if (const Tooltip* t = x.GetComponent<Tooltip>()) names.push_back(t->text);
    };
    add(o);
    std::vector<const SceneObject*> stack(o.children().begin(), o.children().end());
    while (!stack.empty()) {
        const SceneObject* x = stack.back();
        stack.pop_back();
        // A nested widget that takes presses answers to its own texts, so its whole subtree is
        // skipped: a panel isn't found by the label of a button inside it.
        if (!x->activeInHierarchy() || TakesPresses(*x)) continue;
        add(*x);
        stack.insert(stack.end(), x->children().begin(), x->children().end());
    }
    return names;
}

glm::vec2 Centre(const UiBox& b) { return (b.min + b.max) * 0.5f; }

/// Press-taking widgets that show and are not covered where a tap would land.
std::vector<UiWidget> Tappable(Engine& engine) {
    std::vector<UiWidget> out;
    for (const UiWidget& w : VisibleWidgets(engine))
        if (w.takesPresses && PressTargetAt(engine, Centre(w.box)) == w.object) out.push_back(w);
    return out;
}

// An exact name beats a partial one: with "Play" and "Play again" showing, the label "Play" finds
// just the first. Without an exact match all partial ones come back, and Tap refuses more than
// one.
std::vector<UiWidget> Matches(Engine& engine, const std::string& label) {
    std::vector<UiWidget> exact, partial;
    for (const UiWidget& w : Tappable(engine)) {
        const std::vector<std::string> names = NamesOf(*w.object);
        if (std::find(names.begin(), names.end(), label) != names.end()) exact.push_back(w);
        else if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(label) != std::string::npos; }))
            partial.push_back(w);
    }
    if (!exact.empty()) return {exact.back()};  // the topmost
    return partial;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

void Need(const Args& args, size_t n, const char* usage) {
    if (args.size() != n) throw UiScriptError(std::string("usage: ") + usage);
}

float Number(const std::string& word, const char* what) {
    float v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be used up, so "3s" fails, as do "inf" and "nan", which from_chars
    // itself accepts.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw UiScriptError(std::string(what) + " must be a number, not " + Quoted(word));
    return v;
}

void Step(UiScriptDriver& d, int frames) {
    // RunUiScript compares this exact text to tell the game's end from a real failure, so both
    // places must change together.
    if (!d.Frames(frames)) throw UiScriptError("the game ended");
}

void Wait(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "wait SECONDS");
    const float s = Number(a[0], "the seconds");
    if (s < 0) throw UiScriptError("the seconds must not be negative");
    // Half a second at 60 frames a second gives 30 frames. The result can go unused because
    // RunUiScript asks after the command whether the game still runs.
    d.Frames(int(std::lround(s * d.fps())));
}

void Tap(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "tap \"LABEL\"");
    const std::vector<UiWidget> found = Matches(d.engine(), a[0]);
    if (found.empty()) throw UiScriptError("no visible widget shows or is named " + Quoted(a[0]));
    if (found.size() > 1) {
        std::string list;
        for (const UiWidget& w : found) list += (list.empty() ? "" : ", ") + Quoted(w.object->name) + " (" + WidgetText(*w.object) + ")";
        throw UiScriptError(std::to_string(found.size()) + " widgets hold " + Quoted(a[0]) + ": " + list);
    }
    // The pointer arrives a frame before the press, and press and release fall in separate frames,
    // so the game gets a frame to see each change.
    d.MovePointer(Centre(found[0].box));
    Step(d, 1);
    d.SetPointerDown(true);
    Step(d, 1);
    d.SetPointerDown(false);
    Step(d, 2);  // a window's interface hands the click over at the next frame
}

void Type(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "type \"TEXT\"");
    d.TypeText(a[0]);
    Step(d, 2);
}

void Key(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "key NAME");
    const auto chord = ParseKeyName(a[0]);
    if (!chord) throw UiScriptError("no key is named " + Quoted(a[0]));
    d.PressKey(*chord);
    Step(d, 2);
}

void Pointer(UiScriptDriver& d, const Args& a) {
    Need(a, 2, "pointer X Y");
    const float x = Number(a[0], "X"), y = Number(a[1], "Y");
    // Script coordinates count Y from the top, the driver from the bottom: on a screen 720 high, Y
    // 100 becomes 620. Tap passes a box's centre without this flip.
    d.MovePointer({x, float(Services::Of(d.engine()).screen.height) - y});
    Step(d, 1);
}

void Button(UiScriptDriver& d, const Args& a, bool down) {
    Need(a, 0, down ? "press" : "release");
    d.SetPointerDown(down);
    Step(d, 1);
}

bool Shows(Engine& engine, const std::string& text) {
    for (const UiWidget& w : VisibleWidgets(engine)) {
        const SceneObject& o = *w.object;
        const Label* l = o.GetComponent<Label>();
        const TextInput* t = o.GetComponent<TextInput>();
        // Part of a text is enough, and a masked field's content doesn't count. Nor do
        // placeholders and tooltips, though Tap can find a widget by them.
        if ((l && l->isActiveAndEnabled() && l->PlainText().find(text) != std::string::npos) ||
            (t && !t->masked && t->text().find(text) != std::string::npos))
            return true;
    }
    return false;
}

void Expect(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "expect \"TEXT\"");
    // Looks once at the present state without running a frame; Await is the one that waits.
    if (!Shows(d.engine(), a[0])) throw UiScriptError("no visible widget shows " + Quoted(a[0]));
}

// What runs beside the game (the verifier's process) takes real time, not game time: the game
// goes on a frame at a time, each frame about as long as one of a real run, until it shows.
void Await(UiScriptDriver& d, const Args& a) {
    if (a.empty() || a.size() > 2) throw UiScriptError("usage: await \"TEXT\" [SECONDS]");
    const float limit = a.size() == 2 ? Number(a[1], "the seconds") : kAwaitSeconds;
    const auto start = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration<double>(1.0 / d.fps());
    // Text that already shows returns at once without a frame. The limit is checked before each
    // frame, and if the game ends meanwhile, Step throws and so leaves the loop.
    while (!Shows(d.engine(), a[0])) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit)
            throw UiScriptError("no visible widget showed " + Quoted(a[0]) + " within " + (a.size() == 2 ? a[1] : "60") + " seconds");
        Step(d, 1);
        std::this_thread::sleep_for(frame);
    }
}

// Pick and Cancel both go through here, so using either without an open dialog is a script error.
FilePicker& OpenPicker(UiScriptDriver& d) {
    FilePicker& picker = Services::Of(d.engine()).filePicker;
    if (!picker.isOpen()) throw UiScriptError("no file dialog is open");
    return picker;
}

void Pick(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "pick \"PATH\"");
    OpenPicker(d).Confirm(a[0]);
    Step(d, 2);
}

void Cancel(UiScriptDriver& d, const Args& a) {
    Need(a, 0, "cancel");
    OpenPicker(d).Cancel();
    Step(d, 2);
}

void Shot(UiScriptDriver& d, const Args& a) {
    Need(a, 1, "screenshot FILE.png");
    d.Screenshot(a[0]);
}

// Thrown by the quit command to leave RunUiScript at once with the default result; not being a
// UiScriptError, it isn't reported as a failure.
struct Quit {};

std::vector<UiScriptCommands::Registration> BuiltIns() {
    using UiScriptCommands::Add;
    std::vector<UiScriptCommands::Registration> r;
    r.push_back(Add("wait", Wait));
    r.push_back(Add("tap", Tap));
    r.push_back(Add("type", Type));
    r.push_back(Add("key", Key));
    r.push_back(Add("pointer", Pointer));
    r.push_back(Add("press", [](UiScriptDriver& d, const Args& a) { Button(d, a, true); }));
    r.push_back(Add("release", [](UiScriptDriver& d, const Args& a) { Button(d, a, false); }));
    r.push_back(Add("expect", Expect));
    r.push_back(Add("await", Await));
    r.push_back(Add("pick", Pick));
    r.push_back(Add("cancel", Cancel));
    r.push_back(Add("screenshot", Shot));
    r.push_back(Add("quit", [](UiScriptDriver&, const Args& a) {
        Need(a, 0, "quit");
        throw Quit{};
    }));
    return r;
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote counts only at the start of a word: a"b stays one word with its quote, while
        // "a"b gives two, as the closing quote ends the first.
        if (line[i] == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A backslash takes the next character as it stands, which is how a quoted word
                // can hold a quote.
                if (line[i] == '\\' && i + 1 < line.size()) word += line[++i];
                else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else word += line[i];
            }
            if (!closed) throw UiScriptError("a quote is left open");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Uses the same matching as the tap command: one object means a tap would go ahead, none or
// several that it would throw.
std::vector<SceneObject*> TapCandidates(Engine& engine, const std::string& label) {
    std::vector<SceneObject*> out;
    for (const UiWidget& w : Matches(engine, label)) out.push_back(w.object);
    return out;
}

UiScriptResult RunUiScript(UiScriptDriver& driver, std::string_view text, const std::string& name) {
    const std::vector<UiScriptCommands::Registration> builtIns = BuiltIns();
    int number = 0;
    bool ended = false;
    // With `<=` the empty piece after a final newline is visited too, and skipped as a blank line.
    // The last line sets `start` past the size, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t eol = text.find('\n', start);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = text.substr(start, eol - start);
        start = eol + 1;
        ++number;
        const auto fail = [&](const std::string& why) {
            return UiScriptResult{3, name + ":" + std::to_string(number) + ": " + why};
        };
        try {
            const std::vector<std::string> words = SplitScriptLine(line);
            // Blank and comment lines pass even after the game has ended, so they may follow the
            // command that ended it.
            if (words.empty() || words[0].front() == '#') continue;
            if (ended) return fail("the game ended before this line");
            const UiScriptCommand* command = UiScriptCommands::Find(words[0]);
            if (!command) return fail("unknown command " + Quoted(words[0]));
            (*command)(driver, Args(words.begin() + 1, words.end()));
            // Asking for zero frames tells whether the game is still going; it catches an end that
            // the command did not report, as with Wait.
            ended = !driver.Frames(0);
        } catch (const Quit&) {
            return {};
        } catch (const UiScriptError& e) {
            // The command during which the game ended counts as done; the next real command is
            // what fails.
            if (std::string(e.what()) == "the game ended") {
                ended = true;
                continue;
            }
            return fail(e.what());
        }
    }
    return {};
}

}  // namespace velvane
