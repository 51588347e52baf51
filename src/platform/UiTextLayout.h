#pragma once
// Laying out a label's coloured text in its rectangle: lines broken at spaces to fit the width
// and at line breaks, then placed by the label's alignment. The drawing backend supplies how
// wide a piece of text is in its font; this part knows nothing of fonts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ui.h"

namespace velvane {

struct TextPiece {
    std::string text;
    Color color;
    float x = 0;  // from the line's start
};

struct TextLine {
    std::vector<TextPiece> pieces;  // runs of one colour, left to right
    float width = 0;
};

using MeasureText = std::function<float(std::string_view)>;

/// Breaks `runs` into lines no wider than `maxWidth` where spaces allow (a word wider than a line
/// gets a line of its own and sticks out) and at every '\n'. Spaces at a wrap are dropped.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure);

/// Where a line of `lineWidth` starts in a `box` (y down from the box's top) when the whole text
/// is `blockHeight` high and this line starts `lineTop` below the text's top.
glm::vec2 AlignLine(TextAlignment alignment, const glm::vec2& box, float lineWidth, float blockHeight, float lineTop);

}  // namespace velvane
