#pragma once
// Keys by name, as scripts and tests write them: "Escape", "Return", "Backspace", "Delete",
// "Tab", "Space", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End", the letters
// "A" to "Z", the digits "1" to "9" (the number row), and chords of "Ctrl+" and "Shift+" before one of them ("Ctrl+Z", "Ctrl+Shift+Z").
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.h"

namespace velvane {

struct KeyChord {
    KeyCode key = KeyCode::Escape;
    bool control = false;
    bool shift = false;
};

/// The chord a name stands for, or nothing for a name that is none (letter case of the key name
/// and the modifiers does not matter).
std::optional<KeyChord> ParseKeyName(std::string_view name);
/// The name ParseKeyName reads back ("Up", "Z", ...), without modifiers.
std::string KeyName(KeyCode key);

}  // namespace velvane
