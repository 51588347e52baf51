/*
 * Checks the conversion between a level's events text and its theme and filter records, in both
 * directions. Decode reads the first line, splits it at ";" and turns "1:" entries into theme
 * records and "2:" entries into a row with its undecoded filter texts. MakeFilterCapsules parses
 * those texts into editor records, which Encode can write out again, so a bad number in a filter
 * text shows up only at that second step. Format errors arrive as LevelFormatError, and the tests
 * check what the message names. The last tests cover theme records themselves, including the
 * global styles they set.
 */
#include "level/LevelEvents.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CommaLocale.h"
#include "core/MainValues.h"

namespace velvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Designs = std::vector<LevelDesign>;

// ---- decoding ---------------------------------------------------------------------------

TEST(LevelEvents, SemicolonAloneGivesTwoEmptyLists) {
    LevelEvents::Decoded d = LevelEvents::Decode(";");
    EXPECT_TRUE(d.themes.empty());
    EXPECT_TRUE(d.filters.empty());
    d = LevelEvents::Decode("");
    EXPECT_TRUE(d.themes.empty() && d.filters.empty());
}

TEST(LevelEvents, OnlyTheFirstLineCountsWhateverItsLineBreak) {
    // The filter text is the last thing on the line, so a carriage return left in place would end
    // up in it as "3,3/1/2\r" and fail the comparison.
    for (const char* text : {"1:-1,3:0,2;2:5:3,3/1/2\nrest", "1:-1,3:0,2;2:5:3,3/1/2\r\nrest", "1:-1,3:0,2;2:5:3,3/1/2"}) {
        LevelEvents::Decoded d = LevelEvents::Decode(text);
        ASSERT_EQ(d.themes.size(), 1u) << text;
        ASSERT_EQ(d.filters.size(), 1u) << text;
        EXPECT_EQ(d.filters[0].data, std::vector<std::string>{"3,3/1/2"}) << text;
    }
}

struct ThemeCase {
    const char* text;
    std::int32_t tile;
    std::uint8_t themeID;
    Designs designs;
};

class DecodeTheme : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(DecodeTheme, ReadsRowThemeAndDesigns) {
    LevelEvents::Decoded d = LevelEvents::Decode(GetParam().text);
    ASSERT_EQ(d.themes.size(), 1u);
    const ThemeCapsule& t = d.themes[0];
    EXPECT_EQ(t.Tile, GetParam().tile);
    EXPECT_EQ(t.ThemeID, GetParam().themeID);
    EXPECT_EQ(t.levelDesign, GetParam().designs);
    // A theme entry carries a row, a theme and designs and nothing about filters, so these fields
    // must come out switched off and clear.
    EXPECT_FALSE(t.useFilter);
    EXPECT_FALSE(t.borderlessMovers);
    EXPECT_EQ(t.filterColor, Color::clear);
}

// In the first case the entry splits at ":" into "1", "-1,3" and "0,2/1,1", and the last part
// splits at "/" into the designs {0, 2} and {1, 1}. Three parts put the designs in the third and
// four parts in the fourth. With two or five parts the entry is still accepted but gets the
// default design.
INSTANTIATE_TEST_SUITE_P(
    Entries, DecodeTheme,
    ::testing::Values(ThemeCase{"1:-1,3:0,2/1,1;", -1, 3, {{0, 2}, {1, 1}}},
                      ThemeCase{"1:40,255:3,7", 40, 255, {{3, 7}}},
                      ThemeCase{"1:40,2,9:3,7", 40, 2, {{3, 7}}},               // items after the theme ignored
                      ThemeCase{"1:40,2:3,7,8", 40, 2, {{3, 7}}},               // items after the style ignored
                      ThemeCase{"1:5,2:anything:0,1", 5, 2, {{0, 1}}},          // four parts: designs in the fourth
                      ThemeCase{"1:5,2", 5, 2, {{0, 0}}},                       // two parts: the default design
                      ThemeCase{"1:5,2:0,1:0,2:0,3", 5, 2, {{0, 0}}},           // five parts: the default design
                      ThemeCase{"1:0,0:-32768,0/32767,255", 0, 0, {{-32768, 0}, {32767, 255}}},
                      ThemeCase{"1:0,1:0,0\n1:5,2:0,0", 0, 1, {{0, 0}}}));      // only the first line counts

TEST(LevelEvents, DecodesFilterEntriesAndIgnoresOtherEntries) {
    // Of these eight entries the empty one, "3:9" and "x" are skipped without an error, which
    // leaves two themes and three filters in their written order.
    LevelEvents::Decoded d =
        LevelEvents::Decode("1:0,1:0,0;;3:9;x;1:5,2:1,1;2:10:25,2/0.5/0/x:20,9/1/1;2:-4;2:7:");
    ASSERT_EQ(d.themes.size(), 2u);
    EXPECT_EQ(d.themes[1].Tile, 5);
    ASSERT_EQ(d.filters.size(), 3u);
    EXPECT_EQ(d.filters[0], FilterInfo(10, {"25,2/0.5/0/x", "20,9/1/1"}));  // texts kept as they stand
    // A filter entry with no second colon has no texts at all, while the trailing colon of "2:7:"
    // below gives one text that is empty.
    EXPECT_EQ(d.filters[1], FilterInfo(-4, {}));
    EXPECT_EQ(d.filters[2], FilterInfo(7, {""}));
}

struct EventErrorCase {
    const char* text;
    const char* message;
};

class DecodeEventErrors : public ::testing::TestWithParam<EventErrorCase> {};

TEST_P(DecodeEventErrors, StopTheLoadNamingTheEntry) {
    try {
        LevelEvents::Decode(GetParam().text);
        ADD_FAILURE() << "accepted " << GetParam().text;
    } catch (const LevelFormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Entries are counted from 1 and empty ones count too, so the bad theme in ";1:0,256:0,0" is
// reported as entry 2. A trailing "/" leaves an empty design behind it, which is refused rather
// than skipped. A row and theme part needs its comma, so "1:0:0,0" fails although it has three
// parts.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeEventErrors,
    ::testing::Values(EventErrorCase{"1:a,3:0,0", "entry 1: \"a\""}, EventErrorCase{";1:0,256:0,0", "entry 2: \"256\""},
                      EventErrorCase{"1:0,-1:0,0", "\"-1\" is outside 0..255"},
                      EventErrorCase{"1:0:0,0", "has no row and theme"}, EventErrorCase{"1", "has no row and theme"},
                      EventErrorCase{"1:0,1:02", "the design \"02\" has no \",\""},
                      EventErrorCase{"1:0,1:0,1/", "the design \"\" has no \",\""},
                      EventErrorCase{"1:0,1:0,300", "\"300\""}, EventErrorCase{"1:0,1:40000,1", "\"40000\""},
                      EventErrorCase{"1:0,1:0,0;2:z", "entry 2: \"z\""}, EventErrorCase{"2", "has no row"},
                      EventErrorCase{"2:1.5:3,2/1/0", "\"1.5\""}));

// ---- encoding ---------------------------------------------------------------------------

FilterCapsule AtRowOnly(int tile) {
    // No filter kind is switched on, so the record encodes as its row alone, for example "2:9".
    FilterCapsule f;
    f.Tile = tile;
    return f;
}

// The id is narrowed to eight bits without a check, so callers have to pass 0 to 255.
ThemeCapsule Theme(int tile, int id, Designs designs) {
    ThemeCapsule t;
    t.Tile = tile;
    t.ThemeID = static_cast<std::uint8_t>(id);
    t.levelDesign = std::move(designs);
    return t;
}

TEST(LevelEvents, EncodesThemesThenSemicolonThenFilters) {
    FilterCapsule f;
    f.Tile = 5;
    f.SetNegative(15.0f, 1.0f, 0.0f);
    std::vector<ThemeCapsule> themes{Theme(-1, 3, {{0, 2}, {1, 1}}), Theme(20, 0, {{0, 0}})};
    std::vector<FilterCapsule> filters{f, AtRowOnly(9)};
    // The semicolon after the themes is written even when both lists are empty. Decode skips the
    // empty entry that this leaves in front of the filters.
    EXPECT_EQ(LevelEvents::Encode({}, {}), ";");
    EXPECT_EQ(LevelEvents::Encode(themes, {}), "1:-1,3:0,2/1,1;1:20,0:0,0;");
    EXPECT_EQ(LevelEvents::Encode({}, filters), ";2:5:15,2/1/0;2:9");
    EXPECT_EQ(LevelEvents::Encode(themes, filters), "1:-1,3:0,2/1,1;1:20,0:0,0;2:5:15,2/1/0;2:9");
}

TEST(LevelEvents, FilterTextsAreWrittenInFixedKindOrder) {
    // All six kinds are switched on in one record, so the order in the text can come only from
    // Encode and not from the order of the calls.
    FilterCapsule f;
    f.Tile = 0;
    // Switched on in the reverse of the written order.
    f.SetNegative(1, 0, 0);
    f.SetScanLines(1, 0, 0);
    f.SetHueShifting(1, 0, 0);
    f.SetGrayScale(1, Color::red, Color::red);
    f.SetChromaticAberration(1, {0, 0}, {0, 0});
    f.SetGlitch(1, 0, 0);
    std::string text = LevelEvents::Encode({}, std::vector<FilterCapsule>{f});
    LevelEvents::Decoded d = LevelEvents::Decode(text);
    ASSERT_EQ(d.filters.size(), 1u);
    std::vector<std::string> kinds;
    // Cutting at the first "/" leaves the leading number and the kind code, so "1,3/0/0" becomes
    // "1,3". The expected codes run 3, 1, 0, 5, 4, 2, which is not numeric order, so sorting by
    // code would break the written format.
    for (const std::string& change : d.filters[0].data) kinds.push_back(change.substr(0, change.find('/')));
    // glitch, chromatic aberration, gray scale, hue shift, scan lines, negative
    EXPECT_THAT(kinds, ElementsAre("1,3", "1,1", "1,0", "1,5", "1,4", "1,2"));

    // The row is left at its default and is written as 0. Glitch comes first in the text although
    // it was switched on second.
    FilterCapsule two;
    two.SetNegative(3, 0.5f, 0);
    two.SetGlitch(3, 0.5f, 0);
    EXPECT_EQ(LevelEvents::Encode({}, std::vector<FilterCapsule>{two}), ";2:0:3,3/0.5/0:3,2/0.5/0");
}

TEST(LevelEvents, NumbersKeepTheDecimalPointUnderACommaLocale) {
    CommaLocale locale;
    // Without such a locale the numbers would have a point anyway and the test would prove
    // nothing, so it is skipped instead of passing.
    if (!locale.active) GTEST_SKIP() << "no locale with a decimal comma is installed";
    FilterCapsule f;
    f.Tile = 2;
    // The comma separates items in this format. Written with a decimal comma, 4.5 would become
    // "4,5" and read back as two items.
    f.SetGrayScale(4.5f, Color{1, 0, 0, 0.5f}, Color{1, 0, 0, 0.25f});
    const std::string text = LevelEvents::Encode({}, std::vector<FilterCapsule>{f});
    EXPECT_EQ(text, ";2:2:4.5,0/1,0,0,0.5/1,0,0,0.25");
    std::vector<FilterCapsule> back = LevelEvents::MakeFilterCapsules(LevelEvents::Decode(text).filters);
    ASSERT_EQ(back.size(), 1u);
    // The text holds an absolute position and the record holds the distance from its own row: 4.5
    // less row 2 gives 2.5.
    EXPECT_EQ(back[0].endGrayScale, 2.5f);
    // Intensities are kept as whole percentages of the colour's alpha, so 0.25 becomes 25.
    EXPECT_EQ(back[0].eGrayScaleIntensity, 25);
}

// ---- editor records from filter entries ---------------------------------------------------

TEST(LevelEvents, FilterEntriesBecomeEditorRecordsThatWriteTheSameText) {
    // The six texts stand in the order Encode uses. Any other order would decode just as well but
    // could not come back as the same text.
    const std::string text = ";2:10:30,3/1/0.5:14,1/0.0075,0/0,-0.0075:40,0/1,0,0,0.5/0,0,1,1:12,5/0.25/0:20,4/0.3/0:11,2/1/0";
    LevelEvents::Decoded d = LevelEvents::Decode(text);
    std::vector<FilterCapsule> records = LevelEvents::MakeFilterCapsules(d.filters);
    ASSERT_EQ(records.size(), 1u);
    const FilterCapsule& f = records[0];
    EXPECT_EQ(f.Tile, 10);
    // The end is relative to the row: 40 less row 10 is 30. In the same way the negative filter's
    // 11 gives an end of 1 below.
    EXPECT_EQ(f.endGrayScale, 30.0f);
    EXPECT_EQ(f.sGrayScaleIntensity, 50);
    // Colours are kept as a hue in degrees, and the pure blue 0,0,1 has the hue 240.
    EXPECT_EQ(f.eGrayScaleColor, 240);
    // Offsets are stored multiplied by 10000, so 0.0075 becomes 75 and -0.0075 becomes -75.
    EXPECT_EQ(f.sChromaticAberrationXOffset, 75);
    EXPECT_EQ(f.eChromaticAberrationYOffset, -75);
    EXPECT_EQ(f.sArtifactsIntensity, 10);
    EXPECT_EQ(f.endNegative, 1.0f);
    EXPECT_EQ(LevelEvents::Encode({}, records), text);
}

TEST(LevelEvents, EditorRecordsSkipOtherKindsAndKeepDefaults) {
    // Kind 7 is unknown and is passed over without an error, so the entry after it still takes
    // effect. Its end is 20 less row 8, which is 12.
    FilterCapsule f = LevelEvents::MakeFilterCapsule(FilterInfo(8, {"20,7/1/0", "20,2/0.5/1"}));
    EXPECT_EQ(f.Tile, 8);
    EXPECT_TRUE(f.useNegative);
    EXPECT_FALSE(f.useArtifacts);
    EXPECT_EQ(f.sArtifactsIntensity, 35);
    EXPECT_EQ(f.endNegative, 12.0f);
    try {
        // Decode keeps filter texts as they stand, so a bad number in one is first noticed here.
        // The message names the row, because a FilterInfo holds no entry number.
        LevelEvents::MakeFilterCapsule(FilterInfo(8, {"20,2/x/1"}));
        ADD_FAILURE();
    } catch (const LevelFormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr("row 8"));
        EXPECT_THAT(e.what(), HasSubstr("\"x\""));
    }
    // The first colour has three numbers where four are needed, and a known kind with a malformed
    // colour is an error rather than a default.
    EXPECT_THROW(LevelEvents::MakeFilterCapsule(FilterInfo(8, {"20,0/1,1,1/1,1,1,1"})), LevelFormatError);
}

// ---- theme records ----------------------------------------------------------------------

TEST(ThemeCapsule, DesignSettingsResetTheStylesAndLaterChoicesWin) {
    auto& style = GlobalValues::MainValues::levelStyle;
    // The nines make it visible that styles without a design of their own are set back to 0 and do
    // not keep an earlier value.
    style = {9, 9, 9, 9};
    // For index 1 the later 6 replaces the 4, and index 3 gets 2. The indices -1 and 4 lie outside
    // the four styles and must be ignored, not written out of bounds.
    Theme(0, 1, {{1, 4}, {3, 2}, {1, 6}, {-1, 7}, {4, 7}}).SetDesignSettings();
    EXPECT_EQ(style[0], 0);
    EXPECT_EQ(style[1], 6);
    EXPECT_EQ(style[2], 0);
    EXPECT_EQ(style[3], 2);
    // The styles are global state, so they are reset here for the tests that run afterwards.
    GlobalValues::Reset();
}

TEST(ThemeCapsule, NewRecordHoldsTheDefaultDesign) {
    ThemeCapsule t;
    // This is the same design that Decode falls back to for an entry without usable design parts.
    EXPECT_EQ(t.levelDesign, (Designs{{0, 0}}));
    EXPECT_EQ(LevelDesign::New(2, 5), (LevelDesign{2, 5}));
    ThemeCapsule copy = Theme(7, 4, {{2, 1}}).Copy();
    EXPECT_EQ(copy.Tile, 7);
    EXPECT_EQ(copy.ThemeID, 4);
    EXPECT_EQ(copy.levelDesign, (Designs{{2, 1}}));
}

}  // namespace
}  // namespace velvane
