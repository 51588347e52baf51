/*
 * Translates between key names and key codes in both directions. ParseKeyName takes modifiers off
 * the front and hands the rest to SingleKey, while KeyName searches the same table and letters the
 * other way round. The arithmetic for letters and digits depends on the order of the KeyCode
 * enumeration, so reordering that breaks it.
 */
#include "platform/KeyNames.h"

#include <array>
#include <cctype>

namespace velvane {
namespace {

struct Named {
    std::string_view name;
    KeyCode key;
};

// The size has to match the rows: a spare slot would hold an empty name with Escape, and an empty
// string would then match it.
constexpr std::array<Named, 16> kNamed{{
    {"Escape", KeyCode::Escape},     {"Return", KeyCode::Return},   {"Backspace", KeyCode::Backspace},
    {"Delete", KeyCode::Delete},     {"Tab", KeyCode::Tab},         {"Space", KeyCode::Space},
    {"Up", KeyCode::UpArrow},        {"Down", KeyCode::DownArrow},  {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},  {"PageUp", KeyCode::PageUp},   {"PageDown", KeyCode::PageDown},
    {"Home", KeyCode::Home},         {"End", KeyCode::End},         {"Ctrl", KeyCode::Control},
    {"Shift", KeyCode::Shift},
}};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Expects a capital from A to Z. For 'X' the loop passes 23 letters but does not count S and W,
// giving A + 21.
KeyCode Letter(char c) {
    if (c == 'W') return KeyCode::W;
    if (c == 'S') return KeyCode::S;
    // A..Z in order, W and S left out of the run (they come first in the enumeration).
    int index = 0;
    for (char l : kLetters) {
        if (l == c) break;
        if (l != 'W' && l != 'S') ++index;
    }
    return KeyCode(int(KeyCode::A) + index);
}

std::optional<KeyCode> SingleKey(std::string_view name) {
    for (const Named& n : kNamed)
        if (SameWord(n.name, name)) return n.key;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return Letter(char(std::toupper(static_cast<unsigned char>(name[0]))));
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return KeyCode(int(KeyCode::Alpha1) + (name[0] - '1'));
    return std::nullopt;
}

}  // namespace

std::optional<KeyChord> ParseKeyName(std::string_view name) {
    KeyChord chord;
    for (;;) {
        const size_t plus = name.find('+');
        // A plus at the very end does not separate anything, so "Ctrl+" goes to SingleKey whole
        // and is rejected. "Ctrl+Shift+Z" takes two rounds and leaves "Z"; the modifiers may come
        // in either order.
        if (plus == std::string_view::npos || plus + 1 == name.size()) break;
        const std::string_view modifier = name.substr(0, plus);
        if (SameWord(modifier, "Ctrl")) chord.control = true;
        else if (SameWord(modifier, "Shift")) chord.shift = true;
        else return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    const std::optional<KeyCode> key = SingleKey(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

std::string KeyName(KeyCode key) {
    for (const Named& n : kNamed)
        if (n.key == key) return std::string(n.name);
    for (char l : kLetters)
        if (Letter(l) == key) return std::string(1, l);
    if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha9) return std::string(1, char('1' + (int(key) - int(KeyCode::Alpha1))));
    // Reached for a value that is no key, such as Count; ParseKeyName does not accept this text.
    return "?";
}

}  // namespace velvane
