/*
 * Checks how a filter record stores its effects and how the text form of a filter change is read.
 * A text such as "40,0/1,0,0,0.5/0,1,1,0.01" holds the end row, a kind code, the start values and
 * the end values. Parsing turns it into a change, applying the change fills the record's fields
 * for that kind, and the matching getter writes the text again. The record keeps scaled whole
 * numbers and an end relative to its own row, so rounding and offsets are checked along with the
 * texts.
 */
#include "level/FilterCapsule.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velvane {
namespace {

using ::testing::HasSubstr;

// The row has to be set before any setter runs, because end rows are stored as their distance from
// it.
FilterCapsule AtRow(int tile) {
    FilterCapsule f;
    f.Tile = tile;
    return f;
}

// The end row 30 less the record's row 10 is stored as 20, and the getter adds the row back. Alpha
// becomes the strength in percent, so 0.5 is kept as 50.
TEST(FilterCapsule, GrayScaleStoresHueSaturationAndStrength) {
    FilterCapsule f = AtRow(10);
    f.SetGrayScale(30.0f, Color{1, 0, 0, 0.5f}, Color{0, 0, 0.5f, 1});
    EXPECT_TRUE(f.useGrayScale);
    EXPECT_EQ(f.endGrayScale, 20.0f);
    EXPECT_EQ(f.sGrayScaleColor, 0);
    EXPECT_EQ(f.sGrayScaleSaturation, 100);
    EXPECT_EQ(f.sGrayScaleIntensity, 50);
    EXPECT_EQ(f.eGrayScaleColor, 240);
    EXPECT_EQ(f.eGrayScaleSaturation, 100);
    EXPECT_EQ(f.eGrayScaleIntensity, 100);
    // Written back at full brightness: the dark blue comes back as pure blue.
    EXPECT_EQ(f.GetGrayScale(), "30,0/1,0,0,0.5/0,0,1,1");
}

TEST(FilterCapsule, SettersStoreEndOffsetAndRoundHalvesToEven) {
    FilterCapsule f = AtRow(100);
    f.SetNegative(112.5f, 0.125f, 0.375f);  // 12.5 -> 12, 37.5 -> 38
    EXPECT_EQ(f.endNegative, 12.5f);
    EXPECT_EQ(f.sNegativeIntensity, 12);
    EXPECT_EQ(f.eNegativeIntensity, 38);
    // Glitch strength is kept in tenths, where the negative filter uses hundredths.
    f.SetGlitch(101.0f, 0.25f, 0.35f);  // 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(f.sArtifactsIntensity, 2);
    EXPECT_EQ(f.eArtifactsIntensity, 4);
    // Offsets are kept in ten-thousandths, so 0.0075 becomes 75. An end row before the record's
    // own gives a negative distance, which is not clamped.
    f.SetChromaticAberration(90.0f, {0.0075f, -0.0075f}, {0.0f, 0.001f});
    EXPECT_EQ(f.endChromatic, -10.0f);
    EXPECT_EQ(f.sChromaticAberrationXOffset, 75);
    EXPECT_EQ(f.sChromaticAberrationYOffset, -75);
    EXPECT_EQ(f.eChromaticAberrationYOffset, 10);
    // A shift is a fraction of the full circle stored in degrees: 0.25 * 360 = 90.
    f.SetHueShifting(100.0f, 0.25f, 1.0f);
    EXPECT_EQ(f.sHueShift, 90);
    EXPECT_EQ(f.eHueShift, 360);
    f.SetScanLines(150.0f, 0.3f, 0.7f);
    EXPECT_EQ(f.sScanLinesIntensity, 30);
    EXPECT_EQ(f.eScanLinesIntensity, 70);
    EXPECT_TRUE(f.useNegative && f.useArtifacts && f.useChromatic && f.useHueShift && f.useLines);
    EXPECT_FALSE(f.useGrayScale);
}

// The getter writes a text even while the effect is switched off; with no distance set, the end
// row is the record's own.
TEST(FilterCapsule, NewRecordStartsItsGlitchAtThreePointFive) {
    FilterCapsule f = AtRow(4);
    EXPECT_EQ(f.GetGlitch(), "4,3/3.5/0");
    EXPECT_FALSE(f.useArtifacts);
}

// Parse -> setter -> getter gives back the written text.
class FilterTextRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(FilterTextRoundTrip, ReadsIntoTheRecordAndWritesTheSameText) {
    std::optional<FilterChange> change = FilterChange::Parse(GetParam());
    ASSERT_TRUE(change.has_value());
    FilterCapsule f = AtRow(10);
    f.Apply(*change);
    std::string written;
    // A kind without a case would leave the text empty and fail the comparison below.
    switch (change->kind) {
        case FilterKind::GrayScale: written = f.GetGrayScale(); break;
        case FilterKind::ChromaticAberration: written = f.GetChromaticAberration(); break;
        case FilterKind::Negative: written = f.GetNegative(); break;
        case FilterKind::Glitch: written = f.GetGlitch(); break;
        case FilterKind::ScanLines: written = f.GetScanLines(); break;
        case FilterKind::HueShift: written = f.GetHueShifting(); break;
    }
    EXPECT_EQ(written, GetParam());
}

// The texts must survive the stored precision: 0.002777778 is one degree of 360, and the colours
// have full brightness because brightness is not kept.
INSTANTIATE_TEST_SUITE_P(Texts, FilterTextRoundTrip,
                         ::testing::Values("40,0/1,0,0,0.5/0,1,1,0.01", "40,0/1,0.5,0,1/1,1,1,0",
                                           "12,1/0.0075,-0.005/0,0.0001", "25,2/0.5/0.25", "30,3/3.5/0",
                                           "30,4/0.3/0.7", "30,5/0.25/1", "10.5,2/1/0", "-3,5/0/0.002777778"));

// The end row stays absolute here; it becomes a distance only once a record takes the change in.
TEST(FilterChange, ParsesTheValuesOfEachKind) {
    auto gray = FilterChange::Parse("40,0/1,0.5,0,1/0,0,1,0.25");
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->endRow, 40.0f);
    EXPECT_EQ(gray->kind, FilterKind::GrayScale);
    EXPECT_EQ(gray->start, (std::array<float, 4>{1, 0.5f, 0, 1}));
    EXPECT_EQ(gray->end, (std::array<float, 4>{0, 0, 1, 0.25f}));
    auto chroma = FilterChange::Parse("7.5,1/0.01,0.02/0.03,0.04,99");  // extra values are ignored
    ASSERT_TRUE(chroma);
    EXPECT_EQ(chroma->endRow, 7.5f);
    EXPECT_EQ(chroma->start[1], 0.02f);
    EXPECT_EQ(chroma->end[0], 0.03f);
}

// The code must match exactly, so "01" and " 2" yield no change rather than an error.
TEST(FilterChange, OtherKindCodesAreSkipped) {
    for (const char* text : {"10,6/1/0", "10,01/1/0", "10, 2/1/0", "10", "10,/1/0", "", "garbage"})
        EXPECT_FALSE(FilterChange::Parse(text).has_value()) << text;
}

TEST(FilterChange, KnownKindWithBadValuesIsAnError) {
    for (const char* text : {"x,2/1/0", "10,2/1", "10,2//0", "10,2/1,5", "10,0/1,0,0/1,1,1,1", "10,1/0.1/0.1,0.2"}) {
        try {
            FilterChange::Parse(text);
            // Reached only when parsing did not throw.
            ADD_FAILURE() << "accepted " << text;
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"")) << text;
        }
    }
}

}  // namespace
}  // namespace velvane
