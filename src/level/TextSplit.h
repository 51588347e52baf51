#pragma once
// Splitting of the ";", ":", "," and "/" separated level texts. Empty pieces are kept, so a text
// without the separator is one piece and "a;" is the two pieces "a" and "".
#include <cstddef>
#include <string_view>
#include <vector>

namespace velvane {

/// Calls f(piece) for every piece between separators, in order.
template <typename F>
void ForEachPiece(std::string_view text, char separator, F&& f) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

/// Calls f(line) for every line. Lines end at "\n"; a "\r" before it belongs to the break too,
/// so texts written with "\r\n" line breaks (as on desktops) read the same.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    ForEachPiece(text, '\n', [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
    });
}

/// The pieces as views into `text`.
inline std::vector<std::string_view> SplitView(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    ForEachPiece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
    return pieces;
}

}  // namespace velvane
