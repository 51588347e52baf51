#pragma once
// Scripted input for a window: SDL events put on SDL's own queue, so they take the path a
// person's mouse and keyboard take (the window's event hook with the interface, then the game's
// input). Positions are screen pixels from the bottom left, as the engine's input has them.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/KeyNames.h"

struct SDL_Window;

namespace velvane::SdlScriptEvents {

void MovePointer(SDL_Window* window, const glm::vec2& screen);
void Button(SDL_Window* window, const glm::vec2& screen, bool down);
void Key(const KeyChord& chord, bool down);
void Text(std::string_view utf8);

}  // namespace velvane::SdlScriptEvents
