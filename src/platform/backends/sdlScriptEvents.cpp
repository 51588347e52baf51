/*
 * Builds zeroed SDL events, fills in the fields that matter and pushes them, so they take effect
 * when the event loop next polls. Mouse positions run through Points, the reverse of
 * SdlInputSource::PixelsFromPoints, and keys are looked up backwards in the SdlKeys table.
 */
#include "platform/backends/sdlScriptEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/sdlInput.h"

namespace velvane::SdlScriptEvents {
namespace {

/// Screen pixels (y up) as window points (y down).
SDL_Point Points(SDL_Window* window, const glm::vec2& screen) {
    int pw = 1, ph = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &pw, &ph);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // With 800x600 points over 1600x1200 pixels, (200, 1100) becomes (100, 50). Fractions are cut
    // off.
    const float sx = float(pw) / float(std::max(dw, 1)), sy = float(ph) / float(std::max(dh, 1));
    return {int(screen.x * sx), int((float(dh) - screen.y) * sy)};
}

}  // namespace

void MovePointer(SDL_Window* window, const glm::vec2& screen) {
    const SDL_Point p = Points(window, screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
}

void Button(SDL_Window* window, const glm::vec2& screen, bool down) {
    const SDL_Point p = Points(window, screen);
    // The zeroed mouse id differs from SDL_TOUCH_MOUSEID, so HandleEvent does not discard the
    // click as a touch copy.
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
}

void Key(const KeyChord& chord, bool down) {
    // The interface reads the modifiers from SDL's own state.
    SDL_SetModState(down ? SDL_Keymod((chord.control ? KMOD_LCTRL : 0) | (chord.shift ? KMOD_LSHIFT : 0)) : KMOD_NONE);
    // Chord modifiers travel only as modifier state, without key events of their own. A key
    // outside the table pushes no event.
    for (const SdlKey& k : SdlKeys()) {
        if (k.key != chord.key) continue;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_Scancode(k.scancode);
        e.key.keysym.sym = SDL_Keycode(k.sym);
        e.key.keysym.mod = Uint16(SDL_GetModState());
        SDL_PushEvent(&e);
        return;
    }
}

void Text(std::string_view utf8) {
    // One event a character, as typing sends them (an event holds at most 31 bytes).
    for (size_t i = 0; i < utf8.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the two bytes C3 A9 go out
        // together as one event.
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copying at most one byte less than the buffer leaves the final zero in place as
        // terminator.
        std::memcpy(e.text.text, utf8.data() + i, std::min(n, sizeof e.text.text - 1));
        SDL_PushEvent(&e);
        i += n;
    }
}

}  // namespace velvane::SdlScriptEvents
