/*
 * Breaks coloured runs into measured lines and computes where each line goes. LayoutText splits
 * the runs into words, spaces and line breaks and feeds them to a builder, which holds spaces back
 * until the next word shows whether they stay or give way to a wrap.
 */
#include "platform/UiTextLayout.h"

namespace velvane {
namespace {

/// Builds lines word by word.
class LineBuilder {
public:
    LineBuilder(float maxWidth, const MeasureText& measure) : maxWidth(maxWidth), measure(measure) {}

    void Word(std::string_view word, const Color& color) {
        const float w = measure(word);
        const float spaces = pendingSpaces.empty() ? 0 : measure(pendingSpaces);
        if (!Current().pieces.empty() && Current().width + spaces + w > maxWidth) {
            Break();
            pendingSpaces.clear();  // the wrap takes the place of the spaces
        }
        if (!pendingSpaces.empty()) Append(pendingSpaces, pendingColor);
        pendingSpaces.clear();
        Append(word, color);
    }
    void Spaces(std::string_view spaces, const Color& color) {
        if (pendingSpaces.empty()) pendingColor = color;
        pendingSpaces += spaces;
    }
    void Break() {
        pendingSpaces.clear();
        lines.emplace_back();
    }
    std::vector<TextLine> Finish() {
        // Trailing spaces count towards the width of the last line only if it already has text.
        if (!pendingSpaces.empty() && !Current().pieces.empty()) Append(pendingSpaces, pendingColor);
        return std::move(lines);
    }

private:
    TextLine& Current() { return lines.back(); }
    void Append(std::string_view text, const Color& color) {
        TextLine& line = Current();
        if (!line.pieces.empty() && line.pieces.back().color == color) {
            line.pieces.back().text += text;
        } else {
            line.pieces.push_back({std::string(text), color, line.width});
        }
        // Measured as a whole so the line's width follows the font's spacing inside a piece.
        line.width = line.pieces.back().x + measure(line.pieces.back().text);
    }

    float maxWidth;
    const MeasureText& measure;
    // Starts with one line so that Current() is valid from the outset; empty input therefore
    // yields one empty line.
    std::vector<TextLine> lines{TextLine{}};
    std::string pendingSpaces;
    Color pendingColor;
};

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure) {
    LineBuilder builder(maxWidth, measure);
    for (const TextRun& run : runs) {
        const std::string_view t = run.text;
        for (size_t i = 0; i < t.size();) {
            if (t[i] == '\n') {
                builder.Break();
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            if (space) builder.Spaces(t.substr(i, j - i), run.color);
            else builder.Word(t.substr(i, j - i), run.color);
            i = j;
        }
    }
    return builder.Finish();
}

glm::vec2 AlignLine(TextAlignment alignment, const glm::vec2& box, float lineWidth, float blockHeight, float lineTop) {
    const int a = int(alignment);
    const int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
    const float x = column == 0 ? 0 : column == 1 ? (box.x - lineWidth) / 2 : box.x - lineWidth;
    const float top = row == 0 ? 0 : row == 1 ? (box.y - blockHeight) / 2 : box.y - blockHeight;
    return {x, top + lineTop};
}

}  // namespace velvane
