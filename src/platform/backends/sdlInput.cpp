/*
 * Works in two stages: HandleEvent reduces each SDL event to small records in a queue, and Poll
 * replays that queue into InputState once a frame. Positions are converted to bottom-left pixels
 * on arrival, so they use the sizes SetSurface stored last. The finger list outlives a frame and
 * feeds both the published touches and the emulated primary button. After the input, Poll carries
 * orientation and full screen requests to the window and writes its size back to the bound screen.
 */
#include "platform/backends/sdlInput.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "platform/KeyNames.h"

namespace velvane {

const std::vector<SdlKey>& SdlKeys() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const std::vector<SdlKey> keys = [] {
        std::vector<SdlKey> k = {
            {KeyCode::Escape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},       {KeyCode::Return, SDL_SCANCODE_RETURN, SDLK_RETURN},
            {KeyCode::UpArrow, SDL_SCANCODE_UP, SDLK_UP},              {KeyCode::DownArrow, SDL_SCANCODE_DOWN, SDLK_DOWN},
            {KeyCode::LeftArrow, SDL_SCANCODE_LEFT, SDLK_LEFT},        {KeyCode::RightArrow, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
            {KeyCode::Backspace, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {KeyCode::Delete, SDL_SCANCODE_DELETE, SDLK_DELETE},
            {KeyCode::PageUp, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},       {KeyCode::PageDown, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
            {KeyCode::Home, SDL_SCANCODE_HOME, SDLK_HOME},             {KeyCode::End, SDL_SCANCODE_END, SDLK_END},
            {KeyCode::Tab, SDL_SCANCODE_TAB, SDLK_TAB},                {KeyCode::Space, SDL_SCANCODE_SPACE, SDLK_SPACE},
            {KeyCode::Control, SDL_SCANCODE_LCTRL, SDLK_LCTRL},        {KeyCode::Shift, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
        };
        // SDL numbers the letter scancodes in a row and uses lowercase ASCII as keycodes, so one
        // offset serves both: 'C' is offset 2 and gives SDL_SCANCODE_C and 'c'.
        for (char c = 'A'; c <= 'Z'; ++c) {
            const auto chord = ParseKeyName(std::string(1, c));
            k.push_back({chord->key, SDL_Scancode(SDL_SCANCODE_A + (c - 'A')), SDL_Keycode('a' + (c - 'A'))});
        }
        // Covers 1 to 9 and relies on the KeyCode values after Alpha1 being consecutive. Zero has
        // no entry, so KeyOf finds nothing for it.
        for (int d = 0; d < 9; ++d)
            k.push_back({KeyCode(int(KeyCode::Alpha1) + d), SDL_Scancode(SDL_SCANCODE_1 + d), SDL_Keycode('1' + d)});
        return k;
    }();
    return keys;
}

namespace {

// Looks by position first, then for keys that share a game key, then in the table by keycode. On a
// French layout the key at the W position reports SDLK_z, so a table lookup first would return Z
// for it.
std::optional<KeyCode> KeyOf(const SDL_KeyboardEvent& k) {
    // W and S by position, so the axis sits under the same fingers on every keyboard layout.
    switch (k.keysym.scancode) {
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        default: break;
    }
    // The table holds one SDL key per game key, so the right-hand modifiers and the extra Return
    // keys are folded in here.
    switch (k.keysym.sym) {
        case SDLK_AC_BACK: return KeyCode::Escape;  // the back button of a phone
        case SDLK_KP_ENTER:
        case SDLK_RETURN2: return KeyCode::Return;
        case SDLK_RCTRL: return KeyCode::Control;
        case SDLK_RSHIFT: return KeyCode::Shift;
        default: break;
    }
    for (const SdlKey& key : SdlKeys())
        if (key.sym == k.keysym.sym) return key.key;
    return std::nullopt;
}

// SDL counts left, middle, right as 1, 2, 3, while the engine's order is left, right, middle;
// SDL's 3 therefore becomes 1. Other buttons yield nothing and HandleEvent drops them.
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

// Sizes are kept at 1 or more because PixelsFromPoints divides by the point size.
void SdlInputSource::SetSurface(int pw, int ph, int xw, int xh) {
    pointsW = std::max(pw, 1);
    pointsH = std::max(ph, 1);
    pixelsW = std::max(xw, 1);
    pixelsH = std::max(xh, 1);
}

// Scales points to pixels and flips y. With 800x600 points over 1600x1200 pixels, (100, 50)
// becomes (200, 1100).
glm::vec2 SdlInputSource::PixelsFromPoints(float x, float y) const {
    const float sx = float(pixelsW) / float(pointsW), sy = float(pixelsH) / float(pointsH);
    return {x * sx, (float(pointsH) - y) * sy};
}

// SDL gives finger positions as fractions from the top left, so no point size is involved: (0.25,
// 0.25) on 1600x1200 pixels is (400, 900).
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
            // The pointer record goes before the button record, so the press or release takes
            // effect at its own position even if no motion event came first.
            pending.push_back({Kind::Pointer, at});
            pending.push_back({Kind::Button, at, *b, e.type == SDL_MOUSEBUTTONDOWN});
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL negates the amount for a flipped wheel; negating it again gives both settings
            // the same sign convention.
            pending.push_back({.kind = Kind::Scroll,
                               .notches = float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)});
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
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release is queued ahead of the focus change, so nothing is still held when
                // the state learns that the focus is gone.
                pending.push_back({Kind::ReleaseAll});
                pending.push_back({Kind::Focus, {}, 0, false});
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pending.push_back({Kind::Focus, {}, 0, true});
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            pending.push_back({Kind::ReleaseAll});
            pending.push_back({Kind::Focus, {}, 0, false});
            return;
        case SDL_APP_DIDENTERFOREGROUND: pending.push_back({Kind::Focus, {}, 0, true}); return;
        case SDL_DROPFILE:
            // The path must be copied here, because SdlWindow::PumpEvents frees SDL's string right
            // after this call.
            if (e.drop.file) droppedFiles.emplace_back(e.drop.file);
            return;
        default: return;
    }
}

void SdlInputSource::Poll(InputState& state, double) {
    // Fingers that ended or were canceled in the last Poll have been published once with that
    // phase and can go now. The rest start as Stationary, and Apply overwrites that if an event
    // says otherwise.
    std::erase_if(fingers, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (Finger& f : fingers) f.phase = TouchPhase::Stationary;
    for (const Event& e : pending) Apply(e, state);
    pending.clear();
    for (std::string& file : droppedFiles) state.AddDroppedFile(std::move(file));
    droppedFiles.clear();
    PublishTouches(state);
    KeepScreenInStep();
}

void SdlInputSource::Apply(const Event& e, InputState& state) {
    switch (e.kind) {
        case Kind::Pointer: state.SetPointer(e.position); break;
        case Kind::Button: state.SetButton(e.index, e.held); break;
        case Kind::Scroll: state.AddScroll(e.notches); break;
        case Kind::Key: state.SetKey(KeyCode(e.index), e.held); break;
        case Kind::FingerDown: FingerDown(e, state); break;
        case Kind::FingerUp: FingerUp(e, state); break;
        case Kind::FingerMove: {
            auto f = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& g) { return g.sdlId == e.finger; });
            // A move for an unknown finger, or one already lifted in this Poll, is ignored.
            if (f == fingers.end() || f->phase == TouchPhase::Ended) break;
            f->position = e.position;
            // Began outranks Moved, so a finger that lands and moves within one frame still shows
            // its start, at the newest position.
            if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
            if (f->sdlId == primaryFinger) state.SetPointer(e.position);
            break;
        }
        case Kind::Focus: state.SetFocus(e.held); break;
        case Kind::ReleaseAll:
            for (int b = 0; b < InputState::kButtons; ++b) state.SetButton(b, false);
            for (int k = 0; k < int(KeyCode::Count); ++k) state.SetKey(KeyCode(k), false);
            // Canceled fingers stay listed for this frame's touches and are erased by the next
            // Poll. With no primary finger left, the next one down becomes the pointer.
            for (Finger& f : fingers) f.phase = TouchPhase::Canceled;
            primaryFinger = -1;
            break;
    }
}

void SdlInputSource::FingerDown(const Event& e, InputState& state) {
    // With ids 0 and 1 in use, a new finger gets 2; once 0 is erased, the next gets 0. A finger
    // lifted in this Poll is still listed, so its id is not reused within the same touch list.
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
    // Fingers still down do not take over the pointer; only a later FingerDown can claim it.
    primaryFinger = -1;
    state.SetPointer(e.position);
    state.SetButton(0, false);
}

// Replaces the whole list each time, so an empty one clears the touches of the frame before.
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
        // Recorded before the shape is tested, so a request is handled once even when no turn is
        // needed.
        appliedOrientation = screen->orientation;
        // Portrait asked of a 1280x720 window is the wrong shape and swaps it to 720x1280. A
        // square window fits both, and AutoRotation matches neither test.
        const bool wrongShape = (IsPortrait(appliedOrientation) && pixelsW > pixelsH) ||
                                (IsLandscape(appliedOrientation) && pixelsH > pixelsW);
        if (wrongShape && window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
            SDL_SetWindowSize(window, pointsH, pointsW);
            // The resize event may come frames later; report the turned size at once.
            SetSurface(pointsH, pointsW, pixelsH, pixelsW);
        }
    }
    // Without a window the request is not marked as applied, so it takes effect once one is bound.
    if (screen->fullScreen != appliedFullScreen && window) {
        appliedFullScreen = screen->fullScreen;
        SDL_SetWindowFullscreen(window, appliedFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    // Written last, so a window turned above already reports its new size this frame.
    screen->width = pixelsW;
    screen->height = pixelsH;
    screen->dpi = dpi;
}

}  // namespace velvane
