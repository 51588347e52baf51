#pragma once
// Pointer, touch, key and axis input of the current frame. An InputSource fills the engine's
// InputState at the start of every frame: the window backend from its events, ScriptedInput from
// a list of timed steps (tests, headless runs). Game code reads it through Input::.
//
// Screen positions are pixels from the bottom-left corner, as cameras take them.
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velvane {

// The letters come last, A to Z with W and S where they always were.
enum class KeyCode {
    Escape, Return, UpArrow, DownArrow, W, S,
    LeftArrow, RightArrow, Backspace, Delete, PageUp, PageDown, Home, End, Tab, Space, Control, Shift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
    Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,  // the number row
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kButtons = 3;  // 0 primary (also a touch), 1 secondary, 2 middle

    /// Starts a frame: forgets which buttons and keys went down or up in the last one.
    void BeginFrame();

    // Written by input sources. A press and release within one frame still counts as a press.
    void SetPointer(const glm::vec2& screen) { pointer = screen; }
    void SetButton(int button, bool held);
    void SetKey(KeyCode key, bool held);
    /// An axis value set directly (a gamepad stick); clamped to -1..1. Keys add to it.
    void SetAxis(std::string_view name, float value);
    void SetTouches(std::vector<Touch> t) { touches = std::move(t); }  // in the order the fingers went down
    /// The window has the keyboard focus and the app is in the foreground (false: another window
    /// took it, or a phone sent the app to the background).
    void SetFocus(bool on) { focus = on; }
    /// A file dropped onto the window in this frame.
    void AddDroppedFile(std::string path) { dropped.push_back(std::move(path)); }
    /// Adds wheel notches turned this frame (positive: away from the user).
    void AddScroll(float notches) { scroll += notches; }

    // Read by Input::.
    glm::vec2 Pointer() const { return pointer; }
    bool Button(int b) const { return InRange(b) && held[size_t(b)]; }
    bool ButtonDown(int b) const { return InRange(b) && down[size_t(b)]; }
    bool ButtonUp(int b) const { return InRange(b) && up[size_t(b)]; }
    bool Key(KeyCode k) const { return keysHeld[size_t(k)]; }
    bool KeyDown(KeyCode k) const { return keysDown[size_t(k)]; }
    bool KeyUp(KeyCode k) const { return keysUp[size_t(k)]; }
    /// "Vertical": up arrow or W +1, down arrow or S -1, plus a value set directly. The only axis.
    bool HasAxis(std::string_view name) const { return name == "Vertical"; }
    float Axis(std::string_view name) const;
    const std::vector<Touch>& Touches() const { return touches; }
    bool HasFocus() const { return focus; }
    const std::vector<std::string>& DroppedFiles() const { return dropped; }
    /// Wheel notches turned this frame.
    float Scroll() const { return scroll; }

private:
    static bool InRange(int b) { return b >= 0 && b < kButtons; }
    glm::vec2 pointer{0.0f};
    std::bitset<kButtons> held, down, up;
    static constexpr size_t kKeys = size_t(KeyCode::Count);
    std::bitset<kKeys> keysHeld, keysDown, keysUp;
    std::map<std::string, float, std::less<>> axes;
    std::vector<Touch> touches;
    std::vector<std::string> dropped;
    bool focus = true;
    float scroll = 0.0f;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called at the start of every frame, after InputState::BeginFrame; `time` is the unscaled
    /// time the coming frame will have.
    virtual void Poll(InputState& state, double time) = 0;
};

/// Input from a list of timed steps. Each step applies at the first frame whose unscaled time has
/// reached it (exactly so in fixed-step mode), in time order, steps of one time in the order added.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& MoveTo(double time, const glm::vec2& screen);
    ScriptedInput& Press(double time, int button = 0);
    ScriptedInput& Release(double time, int button = 0);
    /// Moves there and presses; released again in the next frame.
    ScriptedInput& Tap(double time, const glm::vec2& screen);
    /// Pressed for one frame.
    ScriptedInput& KeyPress(double time, KeyCode key);
    ScriptedInput& HoldKey(double time, KeyCode key, bool held);
    ScriptedInput& SetAxis(double time, std::string name, float value);
    /// Turns the wheel by `notches` for one frame.
    ScriptedInput& Scroll(double time, float notches);

    void Poll(InputState& state, double time) override;
    /// Every step has been applied.
    bool Finished() const { return next >= steps.size() && releaseNextFrame.empty(); }

private:
    enum class Kind { Move, Button, Tap, Key, KeyPress, Axis, Scroll };
    struct Step {
        double time;
        Kind kind;
        glm::vec2 position{0.0f};
        int index = 0;  // button or key
        bool held = false;
        std::string axis{};
        float value = 0;
    };
    ScriptedInput& Add(Step s);
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<Step> releaseNextFrame;
};

namespace Input {
/// The pointer position (z = 0), as Camera::ScreenToWorldPoint takes it once z is set.
glm::vec3 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
int touchCount();
Touch GetTouch(int index);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
/// -1..1; an unknown axis logs an error and reads 0.
float GetAxis(std::string_view name);
bool HasFocus();
/// Files dropped onto the window in this frame.
const std::vector<std::string>& DroppedFiles();
/// Wheel notches turned this frame (positive: away from the user).
float mouseScrollDelta();
}  // namespace Input

}  // namespace velvane
