#include "platform/backends/sdlInput.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

namespace velvane {
namespace {

std::optional<KeyCode> KeyOf(const SDL_KeyboardEvent& k) {
    // W and S by position, so the axis sits under the same fingers on every keyboard layout.
    switch (k.keysym.scancode) {
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return KeyCode::Control;
        default: break;
    }
    // The number row by position too; the letters of the shortcuts by what the key says.
    if (k.keysym.scancode >= SDL_SCANCODE_1 && k.keysym.scancode <= SDL_SCANCODE_9)
        return KeyCode(int(KeyCode::Alpha1) + (k.keysym.scancode - SDL_SCANCODE_1));
    switch (k.keysym.sym) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the back button of a phone
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_RETURN2: return KeyCode::Return;
        case SDLK_z: return KeyCode::Z;
        case SDLK_y: return KeyCode::Y;
        case SDLK_c: return KeyCode::C;
        case SDLK_x: return KeyCode::X;
        case SDLK_v: return KeyCode::V;
        default: return std::nullopt;
    }
}

std::optional<int> ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

void SdlInputSource::SetSurface(int pw, int ph, int xw, int xh) {
    pointsW = std::max(pw, 1);
    pointsH = std::max(ph, 1);
    pixelsW = std::max(xw, 1);
    pixelsH = std::max(xh, 1);
}

glm::vec2 SdlInputSource::PixelsFromPoints(float x, float y) const {
    const float sx = float(pixelsW) / float(pointsW), sy = float(pixelsH) / float(pointsH);
    return {x * sx, (float(pointsH) - y) * sy};
}

glm::vec2 SdlInputSource::PixelsFromNormalized(float x, float y) const {
    return {x * float(pixelsW), (1.0f - y) * float(pixelsH)};
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events; the finger events below handle them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pending.push_back({Kind::Pointer, PixelsFromPoints(float(e.motion.x), float(e.motion.y))});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const auto b = ButtonOf(e.button.button);
            if (!b) return;
            const glm::vec2 at = PixelsFromPoints(float(e.button.x), float(e.button.y));
            pending.push_back({Kind::Pointer, at});
            pending.push_back({Kind::Button, at, *b, e.type == SDL_MOUSEBUTTONDOWN});
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            pending.push_back({Kind::Scroll, {}, 0, false, 0,
                               float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)});
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;  // a held key stays held; repeats are no new presses
            const auto k = KeyOf(e.key);
            if (k) pending.push_back({Kind::Key, {}, int(*k), e.type == SDL_KEYDOWN});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                              : e.type == SDL_FINGERUP ? Kind::FingerUp
                                                       : Kind::FingerMove;
            pending.push_back({kind, PixelsFromNormalized(e.tfinger.x, e.tfinger.y), 0, false, e.tfinger.fingerId});
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus never reach us: let go of all.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pending.push_back({Kind::ReleaseAll});
            return;
        default: return;
    }
}

void SdlInputSource::Poll(InputState& state, double) {
    std::erase_if(fingers, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (Finger& f : fingers) f.phase = TouchPhase::Stationary;
    for (const Event& e : pending) Apply(e, state);
    pending.clear();
    PublishTouches(state);
    KeepScreenInStep();
}

void SdlInputSource::Apply(const Event& e, InputState& state) {
    switch (e.kind) {
        case Kind::Pointer: state.SetPointer(e.position); break;
        case Kind::Button: state.SetButton(e.index, e.held); break;
        case Kind::Key: state.SetKey(KeyCode(e.index), e.held); break;
        case Kind::Scroll: state.AddScroll(e.notches); break;
        case Kind::FingerDown: FingerDown(e, state); break;
        case Kind::FingerUp: FingerUp(e, state); break;
        case Kind::FingerMove: {
            auto f = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& g) { return g.sdlId == e.finger; });
            if (f == fingers.end() || f->phase == TouchPhase::Ended) break;
            f->position = e.position;
            if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
            if (f->sdlId == primaryFinger) state.SetPointer(e.position);
            break;
        }
        case Kind::ReleaseAll:
            for (int b = 0; b < InputState::kButtons; ++b) state.SetButton(b, false);
            for (int k = 0; k < int(KeyCode::Count); ++k) state.SetKey(KeyCode(k), false);
            for (Finger& f : fingers) f.phase = TouchPhase::Canceled;
            primaryFinger = -1;
            break;
    }
}

void SdlInputSource::FingerDown(const Event& e, InputState& state) {
    int id = 0;  // the smallest id no finger down uses
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.fingerId == id; })) ++id;
    fingers.push_back({e.finger, id, e.position, TouchPhase::Began});
    if (primaryFinger >= 0) return;
    primaryFinger = e.finger;
    state.SetPointer(e.position);
    state.SetButton(0, true);
}

void SdlInputSource::FingerUp(const Event& e, InputState& state) {
    auto f = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& g) { return g.sdlId == e.finger; });
    if (f == fingers.end()) return;
    f->position = e.position;
    f->phase = TouchPhase::Ended;
    if (e.finger != primaryFinger) return;
    primaryFinger = -1;
    state.SetPointer(e.position);
    state.SetButton(0, false);
}

void SdlInputSource::PublishTouches(InputState& state) {
    std::vector<Touch> out;
    out.reserve(fingers.size());
    for (const Finger& f : fingers) out.push_back({f.fingerId, f.position, f.phase});
    state.SetTouches(std::move(out));
}

void SdlInputSource::KeepScreenInStep() {
    if (!screen) return;
    // A fixed orientation asked for by the game turns the window once; afterwards the player may
    // resize it freely again.
    if (screen->orientation != appliedOrientation) {
        appliedOrientation = screen->orientation;
        const bool wrongShape = (IsPortrait(appliedOrientation) && pixelsW > pixelsH) ||
                                (IsLandscape(appliedOrientation) && pixelsH > pixelsW);
        if (wrongShape && window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
            SDL_SetWindowSize(window, pointsH, pointsW);
            // The resize event may come frames later; report the turned size at once.
            SetSurface(pointsH, pointsW, pixelsH, pixelsW);
        }
    }
    screen->width = pixelsW;
    screen->height = pixelsH;
    screen->dpi = dpi;
}

}  // namespace velvane
