#pragma once
// The argument texts of the configurable track objects, read and written. The level editor's
// panels write them; a level file may still hold anything (a hand-edited file, an object placed
// with another entry's text), so reading is strict: a text that does not follow its object's
// grammar reads as nothing, and the object reports it once (Unreadable) and starts from the
// safe defaults below instead.
//
//   laser block  "{group}_{t|f}{a|b}" for left, right and front joined by "/"   "2_ta/0_fa/3_tb"
//   turret       "{i|n}{t|f}_{group}_{trigger range}"                          "nt_3_4.5"
//   button       "{a|b}{t|f}_{group}"                                          "at_2"
//   door, TV     "{group}_{t|f}"                                               "2_f"
//   extending    "{unread}/{left}/{middle}/{right}", each a "_"-list of "{column}.{row}" items,
//                or "Nan"                                                      "/0.2_1.3/0.1/1.0"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velvane {

struct LaserChannelArgs {
    int group = 0;       // 0: no button reaches it
    bool active = false; // on
    bool alt = false;    // the alternative kind
    friend bool operator==(const LaserChannelArgs&, const LaserChannelArgs&) = default;
};

/// Defaults: every channel off, of group 0.
struct LaserArgs {
    LaserChannelArgs left, right, front;
    friend bool operator==(const LaserArgs&, const LaserArgs&) = default;
};

/// Defaults: left-firing, switched off, group 0, popping up at its own row.
struct TurretArgs {
    bool inverse = false;
    bool active = false;
    int group = 0;
    float offSet = 0;
    friend bool operator==(const TurretArgs&, const TurretArgs&) = default;
};

/// Defaults: first look, sends off, group 0 (such a button only clicks).
struct ButtonArgs {
    bool altVisual = false;
    bool type = false;
    int group = 0;
    friend bool operator==(const ButtonArgs&, const ButtonArgs&) = default;
};

/// Door gate and TV gate. Defaults: group 0, open (absent).
struct GateArgs {
    int group = 0;
    bool active = false;  // closed / present
    friend bool operator==(const GateArgs&, const GateArgs&) = default;
};

/// One extra tile of an extending tile.
struct ExtensionArgs {
    std::int32_t offSetX = 0;  // from the base's cell
    std::int32_t offSetZ = 0;
    std::uint8_t slot = 0;     // 0, 1, 2: under the base's left, middle, right cell
    friend bool operator==(const ExtensionArgs&, const ExtensionArgs&) = default;
};

namespace ArgText {

/// The pieces of `text` between the separators (an empty text gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Piece `index` of `parts`, or the empty text when there are fewer pieces.
std::string_view Part(const std::vector<std::string_view>& parts, size_t index);

/// A decimal 32-bit integer ("-" and digits only), or nothing.
std::optional<int> Int(std::string_view text);
/// A decimal number with "." as separator, or nothing.
std::optional<float> Float(std::string_view text);

std::optional<LaserArgs> ReadLaser(std::string_view text);
std::optional<TurretArgs> ReadTurret(std::string_view text);
std::optional<ButtonArgs> ReadButton(std::string_view text);
std::optional<GateArgs> ReadGate(std::string_view text);
/// The extra tiles in text order (left part first); an empty list for "Nan".
std::optional<std::vector<ExtensionArgs>> ReadExtension(std::string_view text);

std::string Write(const LaserArgs& a);
std::string Write(const TurretArgs& a);
std::string Write(const ButtonArgs& a);
std::string Write(const GateArgs& a);

/// Logs, as an error, that `object` in cell (x, z) cannot read `text` and does `fallback` instead.
void Unreadable(std::string_view object, int x, int z, std::string_view text, std::string_view fallback);

/// The text read by `read`, or the defaults after reporting it (see Unreadable).
template <typename T, typename Read>
T ReadOrDefault(Read read, std::string_view text, std::string_view object, int x, int z, std::string_view fallback) {
    if (std::optional<T> value = read(text)) return *value;
    Unreadable(object, x, z, text, fallback);
    return T{};
}

}  // namespace ArgText
}  // namespace velvane
