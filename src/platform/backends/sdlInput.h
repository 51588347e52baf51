#pragma once
// The window's input source: SDL mouse, touch and key events turned into the engine's InputState.
// The window hands every event to HandleEvent as it arrives; Poll applies them at the start of the
// next frame, in arrival order, so a click shorter than a frame still counts as a press.
//
// Mouse and the first finger down are one pointer driving the primary button; further fingers only
// show in the touch list. Positions are drawable pixels from the bottom-left corner, whatever the
// window's dpi scaling. Poll also keeps the engine's screen size in step with the window and turns
// the window when the game asks for a fixed orientation.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Input.h"
#include "platform/Screen.h"

union SDL_Event;
struct SDL_Window;

namespace velvane {

/// A key of the game and the SDL key that gives it (scripts send the SDL key for the game's key).
struct SdlKey {
    KeyCode key;
    int scancode;  // SDL_Scancode
    int sym;       // SDL_Keycode
};
const std::vector<SdlKey>& SdlKeys();

class SdlInputSource : public InputSource {
public:
    /// The window's size in points (what mouse events use) and its drawable size in pixels.
    void SetSurface(int pointsWidth, int pointsHeight, int pixelsWidth, int pixelsHeight);
    /// The screen Poll keeps in step (size, dpi, orientation); null for none.
    void BindScreen(ScreenState* s) { screen = s; }
    /// The window Poll may turn for a fixed orientation; null once the window is gone.
    void BindWindow(SDL_Window* w) { window = w; }
    void SetDpi(float d) { dpi = d; }

    /// Translates one SDL event; unrelated events are ignored.
    void HandleEvent(const SDL_Event& e);
    /// Applies what arrived since the last call.
    void Poll(InputState& state, double time) override;

    glm::vec2 PixelsFromPoints(float x, float y) const;
    glm::vec2 PixelsFromNormalized(float x, float y) const;

private:
    enum class Kind { Pointer, Button, Key, Scroll, FingerDown, FingerMove, FingerUp, ReleaseAll, Focus };
    struct Event {
        Kind kind;
        glm::vec2 position{0.0f};
        int index = 0;         // button or key
        bool held = false;
        int64_t finger = 0;    // SDL's finger id
        float notches = 0;     // wheel
    };
    struct Finger {
        int64_t sdlId;
        int fingerId;          // small and stable while the finger is down, as games expect
        glm::vec2 position;
        TouchPhase phase;
    };
    void Apply(const Event& e, InputState& state);
    void FingerDown(const Event& e, InputState& state);
    void FingerUp(const Event& e, InputState& state);
    void PublishTouches(InputState& state);
    void KeepScreenInStep();

    std::vector<Event> pending;
    std::vector<std::string> droppedFiles;
    std::vector<Finger> fingers;
    int64_t primaryFinger = -1;  // the finger acting as the pointer, if any
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    float dpi = 96.0f;
    ScreenState* screen = nullptr;
    SDL_Window* window = nullptr;
    ScreenOrientation appliedOrientation = ScreenOrientation::AutoRotation;
    bool appliedFullScreen = false;
};

}  // namespace velvane
