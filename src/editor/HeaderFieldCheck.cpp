/*
 * Judges typed text before it goes into a level header: the two problem functions return a message
 * to show, or nothing when the text can be stored, and the speed check relies on the same reader
 * that yields the number.
 */
#include "editor/HeaderFieldCheck.h"

#include <algorithm>
#include <cmath>

#include "core/MainValues.h"

namespace velvane::HeaderFieldCheck {

std::optional<std::string> TextProblem(std::string_view text) {
    if (text.find(';') != std::string_view::npos) return "no \";\" here: it separates the level's settings";
    if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos)
        return "one line only";
    return std::nullopt;
}

std::optional<float> ReadSpeed(std::string_view text) {
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    try {
        const float v = GlobalValues::MainValues::GetCI().ParseFloat(t);
        // Text that parses to 0, -2 or infinity ends in the same empty result as text that throws
        // FormatError.
        if (std::isfinite(v) && v > 0) return v;
    } catch (const FormatError&) {
    }
    return std::nullopt;
}

std::optional<std::string> SpeedProblem(std::string_view text) {
    if (ReadSpeed(text)) return std::nullopt;
    return "the speed is a positive number of rows per second, like 8.5";
}

}  // namespace velvane::HeaderFieldCheck
