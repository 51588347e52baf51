/*
 * Converts the argument texts of track objects to structs and back. Each reader splits its text,
 * checks the number of pieces and the flag letters, parses the numbers, and returns nothing as
 * soon as something does not fit. Numbers pass through the same MainValues format in both
 * directions. The pieces are views into the caller's text and must not outlive it.
 */
#include "objects/ArgText.h"

#include "core/MainValues.h"
#include "platform/Log.h"

namespace velvane::ArgText {

using GlobalValues::MainValues;

// Each separator ends a piece, even an empty one: "a//b" gives "a", "" and "b", and a trailing
// separator adds an empty last piece. The readers' exact piece counts depend on this.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Part(const std::vector<std::string_view>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string_view();
}

// Turns a FormatError into an empty result, so the readers handle a bad number like any other
// break of the grammar.
std::optional<int> Int(std::string_view text) {
    try {
        return MainValues::GetCI().ParseInt(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<float> Float(std::string_view text) {
    try {
        return MainValues::GetCI().ParseFloat(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

namespace {

/// `text` is exactly two characters, the first one of `first`, the second one of `second`.
bool Flags(std::string_view text, std::string_view first, std::string_view second) {
    // The length test comes first and keeps text[0] and text[1] in range.
    return text.size() == 2 && first.find(text[0]) != std::string_view::npos &&
           second.find(text[1]) != std::string_view::npos;
}

// "3_tb" gives group 3, active, alternative kind; "0_fa" gives group 0 with both flags false.
std::optional<LaserChannelArgs> ReadChannel(std::string_view part) {
    const auto pieces = Split(part, '_');
    if (pieces.size() != 2 || !Flags(pieces[1], "tf", "ab")) return std::nullopt;
    const std::optional<int> group = Int(pieces[0]);
    if (!group) return std::nullopt;
    return LaserChannelArgs{*group, pieces[1][0] == 't', pieces[1][1] == 'b'};
}

// The inverse of ReadChannel, so the letters and their order must change in both together.
std::string Channel(const LaserChannelArgs& c) {
    return MainValues::GetCI().Format(std::int32_t(c.group)) + '_' + (c.active ? 't' : 'f') + (c.alt ? 'b' : 'a');
}

// "0.2_1.3" gives the tiles (0, 2) and (1, 3), both marked with `slot`. An empty list means no
// tiles, while nullopt means unreadable.
std::optional<std::vector<ExtensionArgs>> ReadSlot(std::string_view part, std::uint8_t slot) {
    std::vector<ExtensionArgs> out;
    // An empty part is valid and must be answered before Split, which would return one empty item
    // that then fails the two-number test.
    if (part.empty()) return out;
    for (std::string_view item : Split(part, '_')) {
        const auto numbers = Split(item, '.');
        if (numbers.size() != 2) return std::nullopt;
        const std::optional<int> column = Int(numbers[0]), row = Int(numbers[1]);
        if (!column || !row) return std::nullopt;
        out.push_back({*column, *row, slot});
    }
    return out;
}

}  // namespace

std::optional<LaserArgs> ReadLaser(std::string_view text) {
    const auto parts = Split(text, '/');
    if (parts.size() != 3) return std::nullopt;
    const auto left = ReadChannel(parts[0]), right = ReadChannel(parts[1]), front = ReadChannel(parts[2]);
    if (!left || !right || !front) return std::nullopt;
    return LaserArgs{*left, *right, *front};
}

// "nt_3_4.5" gives inverse false, active true, group 3 and offSet 4.5.
std::optional<TurretArgs> ReadTurret(std::string_view text) {
    const auto parts = Split(text, '_');
    if (parts.size() != 3 || !Flags(parts[0], "in", "tf")) return std::nullopt;
    const std::optional<int> group = Int(parts[1]);
    const std::optional<float> range = Float(parts[2]);
    if (!group || !range) return std::nullopt;
    return TurretArgs{parts[0][0] == 'i', parts[0][1] == 't', *group, *range};
}

// "at_2" gives altVisual false, type true and group 2.
std::optional<ButtonArgs> ReadButton(std::string_view text) {
    const auto parts = Split(text, '_');
    if (parts.size() != 2 || !Flags(parts[0], "ab", "tf")) return std::nullopt;
    const std::optional<int> group = Int(parts[1]);
    if (!group) return std::nullopt;
    return ButtonArgs{parts[0][0] == 'b', parts[0][1] == 't', *group};
}

std::optional<GateArgs> ReadGate(std::string_view text) {
    const auto parts = Split(text, '_');
    // Here the flag follows the group, and it is compared as a whole piece, so "2_tt" is refused.
    if (parts.size() != 2 || (parts[1] != "t" && parts[1] != "f")) return std::nullopt;
    const std::optional<int> group = Int(parts[0]);
    if (!group) return std::nullopt;
    return GateArgs{*group, parts[1] == "t"};
}

std::optional<std::vector<ExtensionArgs>> ReadExtension(std::string_view text) {
    // Tested before the split, since "Nan" has no "/" and would fail the count of four.
    if (text == "Nan") return std::vector<ExtensionArgs>{};
    const auto parts = Split(text, '/');
    if (parts.size() != 4) return std::nullopt;
    std::vector<ExtensionArgs> out;
    // Part 0 is skipped whatever it holds, hence slot + 1. "/0.2_1.3/0.1/1.0" gives (0, 2) and (1,
    // 3) for slot 0, (0, 1) for slot 1 and (1, 0) for slot 2.
    for (std::uint8_t slot = 0; slot < 3; ++slot) {
        auto items = ReadSlot(parts[slot + 1], slot);
        if (!items) return std::nullopt;
        out.insert(out.end(), items->begin(), items->end());
    }
    return out;
}

std::string Write(const LaserArgs& a) { return Channel(a.left) + '/' + Channel(a.right) + '/' + Channel(a.front); }

std::string Write(const TurretArgs& a) {
    const NumberFormat& ci = MainValues::GetCI();
    // The braces build a two-character string from the flags; joining the two chars with + would
    // add them as integers.
    return std::string{a.inverse ? 'i' : 'n', a.active ? 't' : 'f'} + '_' + ci.Format(std::int32_t(a.group)) + '_' +
           ci.Format(a.offSet);
}

std::string Write(const ButtonArgs& a) {
    return std::string{a.altVisual ? 'b' : 'a', a.type ? 't' : 'f'} + '_' + MainValues::GetCI().Format(std::int32_t(a.group));
}

std::string Write(const GateArgs& a) {
    return MainValues::GetCI().Format(std::int32_t(a.group)) + '_' + (a.active ? 't' : 'f');
}

void Unreadable(std::string_view object, int x, int z, std::string_view text, std::string_view fallback) {
    Log::Error(std::string(object) + " at column " + std::to_string(x) + ", row " + std::to_string(z) +
               ": cannot read the argument text \"" + std::string(text) + "\"; " + std::string(fallback));
}

}  // namespace velvane::ArgText
