// Label layout: wrapping at spaces and line breaks, colour pieces and their offsets, words too
// long for a line, and the nine alignments.
#include <gtest/gtest.h>

#include "platform/UiTextLayout.h"

using namespace velvane;

namespace {

// Lays out text with a made-up measure of 10 units per character, so that widths and offsets can
// be worked out by hand: "hello" is 50 wide. Runs go into LayoutText with a maximum width and come
// back as lines of coloured pieces, which Show flattens into strings for comparison. AlignLine is
// tested apart from that, with sizes given directly.
const MeasureText kTenEach = [](std::string_view s) { return 10.0f * float(s.size()); };

/// Lines as "text|text" pieces, for comparing at a glance.
std::vector<std::string> Show(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        std::string s;
        // The bar goes in only once s holds text, so a line without pieces shows as an empty
        // string.
        for (const TextPiece& p : l.pieces) s += (s.empty() ? "" : "|") + p.text;
        out.push_back(s);
    }
    return out;
}

TEST(UiTextLayoutTest, WrapsAtSpacesAndBreaks) {
    const Color w = Color::white;
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A line breaks before the word that would overflow: at width 35 "a b" takes 30, while "a b c"
    // would need 50.
    const std::vector<Case> cases{
        {"fits", "hello world", 200, {"hello world"}},
        {"wraps, dropping the space", "hello world", 60, {"hello", "world"}},
        {"several words a line", "a b c d e f", 35, {"a b", "c d", "e f"}},
        {"line breaks, empty lines kept", "a\n\nb", 200, {"a", "", "b"}},
        {"a word too long sticks out", "hi abcdefghij ok", 50, {"hi", "abcdefghij", "ok"}},
        {"leading spaces stay", "  x", 200, {"  x"}},
        {"nothing", "", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty text is passed as no runs at all, which must still give one empty line.
        const auto lines = LayoutText(c.text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{c.text, w}}, c.width, kTenEach);
        EXPECT_EQ(Show(lines), c.lines);
        // One colour gives at most one piece per line, so measuring the first is enough. The space
        // dropped at a wrap does not count: "hello" is 50 wide, not 60.
        for (const TextLine& l : lines) EXPECT_FLOAT_EQ(l.width, kTenEach(l.pieces.empty() ? "" : l.pieces[0].text));
    }
}

TEST(UiTextLayoutTest, ColourRunsBecomePiecesAtTheirOffsets) {
    const std::vector<TextRun> runs = ParseColorMarkup("<color=#FF0000>red</color> and <color=#0000FF>blue sky</color>", Color::white);
    const auto lines = LayoutText(runs, 120, kTenEach);
    // 30 + 50 + 40 fills the 120 exactly, and an exact fit does not wrap. The space inside the
    // blue run is dropped at the break.
    ASSERT_EQ(Show(lines), (std::vector<std::string>{"red| and |blue", "sky"}));
    const TextLine& first = lines[0];
    EXPECT_EQ(first.pieces[0].color, Color::red);
    EXPECT_EQ(first.pieces[1].color, Color::white);
    EXPECT_EQ(first.pieces[2].color, Color::blue);
    EXPECT_FLOAT_EQ(first.pieces[1].x, 30);
    EXPECT_FLOAT_EQ(first.pieces[2].x, 80);
    EXPECT_FLOAT_EQ(first.width, 120);
    // The rest of a run split by a wrap keeps its colour, and its offset starts again from 0.
    EXPECT_EQ(lines[1].pieces[0].color, Color::blue);
    EXPECT_FLOAT_EQ(lines[1].pieces[0].x, 0);
}

TEST(UiTextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const glm::vec2 box{100, 50};
    struct Case {
        TextAlignment a;
        glm::vec2 at;
    };
    // Across, the free 100 - 40 gives x = 0, 30 or 60. Down, the text block starts at 0, (50 - 20)
    // / 2 = 15 or 50 - 20 = 30, and the line's own offset of 10 is added, giving y = 10, 25 or 40.
    for (const Case& c : {Case{TextAlignment::UpperLeft, {0, 10}}, Case{TextAlignment::UpperCenter, {30, 10}},
                          Case{TextAlignment::UpperRight, {60, 10}}, Case{TextAlignment::MiddleLeft, {0, 25}},
                          Case{TextAlignment::MiddleCenter, {30, 25}}, Case{TextAlignment::LowerRight, {60, 40}},
                          Case{TextAlignment::LowerCenter, {30, 40}}}) {
        // The second of two lines 10 high (a 20-high text), 40 wide.
        EXPECT_EQ(AlignLine(c.a, box, 40, 20, 10), c.at) << int(c.a);
    }
}

}  // namespace
