/*
 * Holds the input of one frame and plays scripted steps into it. A frame starts with BeginFrame,
 * which clears what lasts a single frame; then a source's Poll calls the setters, which compare
 * the new state with the held one to record presses and releases. ScriptedInput keeps its steps
 * sorted by time and walks an index through them. The Input functions read the state that belongs
 * to the current Services.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Services.h"

namespace velvane {

// Held buttons and keys, axis values, the pointer and touches carry over to the new frame until a
// source changes them.
void InputState::BeginFrame() {
    down.reset();
    up.reset();
    keysDown.reset();
    keysUp.reset();
    dropped.clear();
    scroll = 0.0f;
}

void InputState::SetButton(int button, bool on) {
    if (!InRange(button)) return;
    const auto b = size_t(button);
    // Only a change counts: setting a held button again gives no second press. A press and release
    // in one frame leave both marks set while `held` ends up false.
    if (on && !held[b]) down[b] = true;
    if (!on && held[b]) up[b] = true;
    held[b] = on;
}

void InputState::SetKey(KeyCode key, bool on) {
    const auto k = size_t(key);
    // Also catches a negative code, which becomes a huge number as size_t.
    if (k >= kKeys) return;
    if (on && !keysHeld[k]) keysDown[k] = true;
    if (!on && keysHeld[k]) keysUp[k] = true;
    keysHeld[k] = on;
}

void InputState::SetAxis(std::string_view name, float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    auto it = axes.find(name);
    if (it == axes.end()) axes.emplace(std::string(name), v);
    else it->second = v;
}

float InputState::Axis(std::string_view name) const {
    float v = 0;
    if (auto it = axes.find(name); it != axes.end()) v = it->second;
    // Arrow and letter count once together, and opposite directions cancel. A stick at 0.5 with
    // the up arrow held gives 1.5, which the clamp below brings to 1.
    if (name == "Vertical")
        v += float(Key(KeyCode::UpArrow) || Key(KeyCode::W)) - float(Key(KeyCode::DownArrow) || Key(KeyCode::S));
    return std::clamp(v, -1.0f, 1.0f);
}

ScriptedInput& ScriptedInput::Add(Step s) {
    // The search starts at `next`, so a step added late, with its time already past, still lands
    // among the steps to come and is applied at the next Poll. upper_bound puts it behind steps of
    // the same time, which keeps the order they were added in.
    auto at = std::upper_bound(steps.begin() + long(next), steps.end(), s.time,
                               [](double t, const Step& o) { return t < o.time; });
    steps.insert(at, std::move(s));
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(double time, const glm::vec2& screen) {
    return Add({.time = time, .kind = Kind::Move, .position = screen});
}
ScriptedInput& ScriptedInput::Press(double time, int button) {
    return Add({.time = time, .kind = Kind::Button, .index = button, .held = true});
}
ScriptedInput& ScriptedInput::Release(double time, int button) {
    return Add({.time = time, .kind = Kind::Button, .index = button, .held = false});
}
ScriptedInput& ScriptedInput::Tap(double time, const glm::vec2& screen) {
    // The index stays 0, so a tap uses the primary button.
    return Add({.time = time, .kind = Kind::Tap, .position = screen});
}
ScriptedInput& ScriptedInput::KeyPress(double time, KeyCode key) {
    return Add({.time = time, .kind = Kind::KeyPress, .index = int(key)});
}
ScriptedInput& ScriptedInput::HoldKey(double time, KeyCode key, bool held) {
    return Add({.time = time, .kind = Kind::Key, .index = int(key), .held = held});
}
ScriptedInput& ScriptedInput::SetAxis(double time, std::string name, float value) {
    return Add({.time = time, .kind = Kind::Axis, .axis = std::move(name), .value = value});
}
ScriptedInput& ScriptedInput::Scroll(double time, float notches) {
    return Add({.time = time, .kind = Kind::Scroll, .value = notches});
}

void ScriptedInput::Poll(InputState& state, double time) {
    // Releases from the last frame go first, so a new press of the same button or key in this
    // frame is seen as a fresh one. Done after the steps, they would undo it.
    for (const Step& r : releaseNextFrame) {
        if (r.kind == Kind::Tap) state.SetButton(r.index, false);
        else state.SetKey(KeyCode(r.index), false);
    }
    releaseNextFrame.clear();
    // A long frame can make several steps due at once; all of them are applied here, in order.
    for (; next < steps.size() && steps[next].time <= time; ++next) {
        const Step& s = steps[next];
        switch (s.kind) {
            case Kind::Move: state.SetPointer(s.position); break;
            case Kind::Button: state.SetButton(s.index, s.held); break;
            case Kind::Tap:
                state.SetPointer(s.position);
                state.SetButton(s.index, true);
                releaseNextFrame.push_back(s);
                break;
            case Kind::Key: state.SetKey(KeyCode(s.index), s.held); break;
            case Kind::KeyPress:
                state.SetKey(KeyCode(s.index), true);
                releaseNextFrame.push_back(s);
                break;
            case Kind::Axis: state.SetAxis(s.axis, s.value); break;
            case Kind::Scroll: state.AddScroll(s.value); break;
        }
    }
}

namespace Input {
namespace {
const InputState& State() { return Services::Current().input; }
}  // namespace

glm::vec3 mousePosition() { return glm::vec3(State().Pointer(), 0.0f); }
bool GetMouseButton(int button) { return State().Button(button); }
bool GetMouseButtonDown(int button) { return State().ButtonDown(button); }
bool GetMouseButtonUp(int button) { return State().ButtonUp(button); }
int touchCount() { return int(State().Touches().size()); }
Touch GetTouch(int index) {
    const auto& t = State().Touches();
    // An index out of range gives a default touch: finger 0 at the origin, in phase Began. It
    // looks like a real one, so callers need to check touchCount first.
    return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : Touch{};
}
bool GetKey(KeyCode key) { return State().Key(key); }
bool GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool GetKeyUp(KeyCode key) { return State().KeyUp(key); }
float GetAxis(std::string_view name) {
    // HasAxis decides by name alone, so a value that a source set under another name cannot be
    // read here.
    if (!State().HasAxis(name)) {
        Log::Error("Input axis " + std::string(name) + " is not set up");
        return 0.0f;
    }
    return State().Axis(name);
}
bool HasFocus() { return State().HasFocus(); }
const std::vector<std::string>& DroppedFiles() { return State().DroppedFiles(); }
float mouseScrollDelta() { return State().Scroll(); }
}  // namespace Input

}  // namespace velvane
