/*
 * Checks the number format in both directions: floats and integers to text, and text back to
 * floats and to integers of several ranges. Most checks go through one constant NumberFormat,
 * since formatting and parsing need no state from one call to the next. Tables of cases feed the
 * parameterized tests, and the remaining tests cover round trips, range limits and refusals.
 * Refused text has to raise a FormatError, and several tests also require its message to quote the
 * text as it was given. The last test repeats a few conversions under a locale with a decimal
 * comma, which must change nothing.
 */
#include "core/NumberFormat.h"

#include "core/CommaLocale.h"

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velvane {
namespace {

using ::testing::HasSubstr;

const NumberFormat ci{};

struct FormatCase {
    float value;
    const char* text;
};

class FormatFloat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloat, GeneralFormatWithSevenDigits) { EXPECT_EQ(ci.Format(GetParam().value), GetParam().text); }

// Up to seven significant digits are written, without trailing zeros: 12345678 becomes
// 1.234568E+07. The exponent form begins below 0.0001 and at 1E+07, so 9999999 is still written
// plainly, and the exponent has a sign and at least two digits. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Values, FormatFloat,
                         ::testing::Values(FormatCase{0.5f, "0.5"}, FormatCase{1.0f, "1"}, FormatCase{35.0f, "35"},
                                           FormatCase{-0.25f, "-0.25"}, FormatCase{0.1f + 0.2f, "0.3"},
                                           FormatCase{1e-05f, "1E-05"}, FormatCase{0.0001f, "0.0001"},
                                           FormatCase{1.5e-07f, "1.5E-07"}, FormatCase{1e7f, "1E+07"},
                                           FormatCase{9999999.0f, "9999999"}, FormatCase{12345678.0f, "1.234568E+07"},
                                           FormatCase{123.456789f, "123.4568"}, FormatCase{1.0f / 360.0f, "0.002777778"},
                                           FormatCase{-1e20f, "-1E+20"}, FormatCase{-0.0f, "0"}, FormatCase{0.0f, "0"}));

// AppendFormat adds to the end and keeps what is there, with no separator: "x", "2.5" and "7" give
// "x2.57".
TEST(NumberFormat, FormatsIntegers) {
    EXPECT_EQ(ci.Format(std::int32_t{-1}), "-1");
    EXPECT_EQ(ci.Format(std::int32_t{2147483647}), "2147483647");
    std::string out = "x";
    ci.AppendFormat(out, 2.5f);
    ci.AppendFormat(out, std::int32_t{7});
    EXPECT_EQ(out, "x2.57");
}

TEST(NumberFormat, WrittenFloatsReadBackToSevenDigits) {
    // Rounding to seven digits moves a value by at most half a unit in the seventh digit, which is
    // at most 5e-7 of the value. That is the tolerance used below; an exact match cannot be asked
    // for.
    for (float v : {0.1f, 1.0f / 3.0f, 3.14159265f, 1e-05f, 2.5e-06f, 1e7f, 123456.7f, -8191.5f}) {
        float back = ci.ParseFloat(ci.Format(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 5e-7f) << ci.Format(v);
    }
}

struct IntCase {
    const char* text;
    std::int64_t value;  // ignored when `ok` is false
    bool ok;
};

class ParseInt : public ::testing::TestWithParam<IntCase> {};

// A refusal is caught by hand rather than with EXPECT_THROW because the message is checked too: it
// must hold the whole text in quotes, blanks included.
TEST_P(ParseInt, AcceptsDecimalIntegersWithBlanksAroundAndASign) {
    const IntCase& c = GetParam();
    if (c.ok) {
        EXPECT_EQ(ci.ParseInt(c.text), c.value);
    } else {
        try {
            ci.ParseInt(c.text);
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"" + std::string(c.text) + "\""));
        }
    }
}

// The limits are those of a 32-bit integer, although the expected value is held in 64 bits:
// 2147483647 passes and 2147483648 does not. One sign may stand directly before the digits and
// blanks only outside them, so " -7 " is read and "- 5" is refused. Leading zeros do not count
// towards the size.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseInt,
    ::testing::Values(IntCase{"0", 0, true}, IntCase{"-12", -12, true}, IntCase{"007", 7, true},
                      IntCase{"2147483647", 2147483647, true}, IntCase{"-2147483648", -2147483648LL, true},
                      // Files of other tools pad numbers and sign them, as any common reader allows.
                      IntCase{"+5", 5, true}, IntCase{" 5", 5, true}, IntCase{"5 ", 5, true}, IntCase{"5\r", 5, true},
                      IntCase{"\t -7 ", -7, true}, IntCase{"+2147483647", 2147483647, true},
                      IntCase{" -2147483648", -2147483648LL, true}, IntCase{"0000000000042", 42, true},
                      IntCase{"", 0, false}, IntCase{" ", 0, false}, IntCase{"-", 0, false}, IntCase{"+", 0, false},
                      IntCase{"+-5", 0, false}, IntCase{"--5", 0, false}, IntCase{"- 5", 0, false},
                      IntCase{"5 5", 0, false}, IntCase{"1.0", 0, false}, IntCase{"0x10", 0, false},
                      IntCase{"n", 0, false}, IntCase{"2147483648", 0, false}, IntCase{"-2147483649", 0, false},
                      IntCase{"99999999999999999999", 0, false}));

// The range applies to the value, not to its spelling: "-0" is a valid byte because it is 0, and "
// +255 " is still 255.
TEST(NumberFormat, ByteCountAndShortRanges) {
    EXPECT_EQ(ci.ParseByte("0"), 0);
    EXPECT_EQ(ci.ParseByte("255"), 255);
    EXPECT_THROW(ci.ParseByte("256"), FormatError);
    EXPECT_THROW(ci.ParseByte("-1"), FormatError);
    // A count of things has no upper limit short of the integer's.
    EXPECT_EQ(ci.ParseCount("0"), 0);
    EXPECT_EQ(ci.ParseCount("455"), 455);
    EXPECT_EQ(ci.ParseCount("2147483647"), 2147483647);
    EXPECT_THROW(ci.ParseCount("-1"), FormatError);
    EXPECT_THROW(ci.ParseCount("2147483648"), FormatError);
    EXPECT_EQ(ci.ParseInt16("-32768"), -32768);
    EXPECT_EQ(ci.ParseInt16("32767"), 32767);
    EXPECT_THROW(ci.ParseInt16("32768"), FormatError);
    EXPECT_EQ(ci.ParseByte(" +255 "), 255);
    EXPECT_EQ(ci.ParseByte("-0"), 0);
    EXPECT_EQ(ci.ParseInt16(" -32768"), -32768);
    EXPECT_THROW(ci.ParseByte(" 256"), FormatError);
    // The message has to name the allowed range as well as the refused text.
    try {
        ci.ParseByte("300");
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"300\""));
        EXPECT_THAT(e.what(), HasSubstr("0..255"));
    }
}

// The floats are compared exactly: each text must give the very float that the compiler makes of
// the same literal.
TEST(NumberFormat, ParsesFloatsWithPoint) {
    EXPECT_EQ(ci.ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ci.ParseFloat("-0.25"), -0.25f);
    EXPECT_EQ(ci.ParseFloat(".5"), 0.5f);
    EXPECT_EQ(ci.ParseFloat("7"), 7.0f);
    EXPECT_EQ(ci.ParseFloat("1E-05"), 1e-05f);
    EXPECT_EQ(ci.ParseFloat("1E+07"), 1e7f);
    EXPECT_EQ(ci.ParseFloat("2e3"), 2000.0f);
    EXPECT_EQ(ci.ParseFloat("1e-50"), 0.0f);  // too small for a float: zero, not an error
    EXPECT_EQ(ci.ParseFloat(" 7 "), 7.0f);      // padded and signed, as other tools write them
    EXPECT_EQ(ci.ParseFloat("+1.5"), 1.5f);
    EXPECT_EQ(ci.ParseFloat("\t-.5\r"), -0.5f);
}

// Too large is an error where too small is not: 1e39 is beyond the largest float, about 3.4e38,
// and is refused instead of becoming infinity. Words for infinity and NaN and hexadecimal digits
// are refused too, though strtof would accept them.
TEST(NumberFormat, RefusesWhatIsNoDecimalNumber) {
    for (const char* text : {"", " ", "-", "+", "1,5", "abc", "inf", "-inf", "+inf", "nan", "1e", "0x10", "+-1", "-+1",
                             "- 1", "1 1", "1e39", "-1e39", "+1e39"}) {
        try {
            ci.ParseFloat(text);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("\"" + std::string(text) + "\""));
        }
    }
}

TEST(NumberFormat, IgnoresACommaLocale) {
    CommaLocale locale;
    // Without such a locale the checks below would pass without proving anything, so the test
    // reports itself as skipped.
    if (!locale.active) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(ci.Format(0.5f), "0.5");
    EXPECT_EQ(ci.Format(1e-05f), "1E-05");
    EXPECT_EQ(ci.ParseFloat("0.5"), 0.5f);
    EXPECT_THROW(ci.ParseFloat("0,5"), FormatError);
}

}  // namespace
}  // namespace velvane
