/*
 * Turns the window size, OpenGL ES and antialiasing choices on the command line into values, with
 * a default where an option is absent and a UsageError for a malformed size or mode.
 */
#include "app/WindowSize.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace velvane {
namespace {

constexpr int kMaxSide = 16384;

// The whole text must be a number: an empty side, "12pt" or "+5" fails, and "-5" parses but falls
// below 1. `out` may already be changed when this returns false.
bool ReadSide(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
}

}  // namespace

std::optional<WindowSize> ReadWindowSize(const AppOptions& options) {
    const std::optional<std::string> text = options.Value("window");
    if (!text) return std::nullopt;
    const size_t x = text->find('x');
    WindowSize size;
    // Splits at the first "x": "720x1280" gives 720 and 1280, while in "720x12x8" the second side
    // is "12x8" and is refused.
    if (x == std::string::npos || !ReadSide(std::string_view(*text).substr(0, x), size.width) ||
        !ReadSide(std::string_view(*text).substr(x + 1), size.height))
        throw UsageError("--window needs WIDTHxHEIGHT in whole points from 1 to " + std::to_string(kMaxSide) +
                         " (such as 720x1280), not \"" + *text + "\"");
    return size;
}

bool WantsGles(const AppOptions& options) {
    if (options.gles) return true;
    const char* e = std::getenv("VELVANE_GLES");
    return e && *e && std::string_view(e) != "0";
}

Antialiasing ReadAntialiasing(const AppOptions& options) {
    const std::optional<std::string> word = options.Value("aa");
    if (!word) return Antialiasing::Auto;
    if (const std::optional<Antialiasing> mode = ParseAntialiasing(*word)) return *mode;
    throw UsageError("--aa needs off, fxaa, msaa or auto, not \"" + *word + "\"");
}

}  // namespace velvane
