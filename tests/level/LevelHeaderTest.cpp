/*
 * Checks how the level header, one text of fields separated by ";", is taken apart, read and put
 * together again. Split gives a list that is indexed with the k constants; ReadFloat and ReadCount
 * then parse single fields, and SetHeader joins the list back into text and logs it. One of the
 * fields is a password, so the tests also hold that neither the log nor an error message reveals a
 * field's value where it could be that password.
 */
#include "level/LevelHeader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/LevelData.h"
#include "platform/Log.h"

namespace velvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(LevelHeader, SplitKeepsEveryFieldIncludingTheEmptyLast) {
    std::vector<std::string> fields = LevelHeader::Split(LevelHeader::newLevel);
    // The new level's text ends in ";", which makes a twelfth, empty field. Dropping it would lose
    // the closing ";" when the fields are joined again.
    EXPECT_THAT(fields, ElementsAre("VLX380-1b", "null", "false", "null", "7", "36", "0", "0", "false", "false",
                                    "false", ""));
    EXPECT_EQ(LevelHeader::Split(LevelHeader::testLevel)[LevelHeader::kAuthor], "<color=#00FF00>Editor Tester</color>");
    // An empty text still has one field, so the result is not an empty list.
    EXPECT_THAT(LevelHeader::Split(""), ElementsAre(""));
    EXPECT_THAT(LevelHeader::Split("a;;b"), ElementsAre("a", "", "b"));
    EXPECT_EQ(LevelHeader::Join(LevelHeader::Split(LevelHeader::testLevel)), LevelHeader::testLevel);
}

// Collects log messages for as long as it lives and silences the echo meanwhile. The destructor
// sets the echo to Errors whatever it was before. The callback holds a pointer to this object, so
// it must not be copied or moved.
class LogCapture {
public:
    LogCapture()
        : sub(Log::MessageReceived().Subscribe(
              [this](const std::string& c, const std::string&, LogType) { lines.push_back(c); })) {
        Log::SetEcho(Log::Echo::None);
    }
    ~LogCapture() { Log::SetEcho(Log::Echo::Errors); }
    std::vector<std::string> lines;

private:
    // Declared after the lines so that it is destroyed before them, since its callback appends to
    // them.
    Subscription sub;
};

TEST(LevelHeader, SetHeaderLogsEveryFieldButThePassword) {
    std::vector<std::string> fields = LevelHeader::Split(LevelHeader::newLevel);
    fields[LevelHeader::kName] = "My level";
    fields[LevelHeader::kPassword] = "s3cret";
    // Inserted before the empty last field, so the joined header still ends in ";".
    fields.insert(fields.end() - 1, "unknown field");  // fields the editor does not know survive
    LogCapture log;
    std::string header = LevelHeader::SetHeader(fields);
    EXPECT_EQ(header, "VLX380-1b;My level;false;s3cret;7;36;0;0;false;false;false;unknown field;");
    // Argument3, the password, is left out while the others keep their own numbers, so the gap is
    // expected.
    EXPECT_THAT(log.lines, ElementsAre("Argument0: VLX380-1b", "Argument1: My level", "Argument2: false",
                                       "Argument4: 7", "Argument5: 36", "Argument6: 0", "Argument7: 0",
                                       "Argument8: false", "Argument9: false", "Argument10: false",
                                       "Argument11: unknown field", "Argument12: "));
}

TEST(LevelHeader, SetHeaderRefusesAFieldThatWouldSplit) {
    std::vector<std::string> fields = LevelHeader::Split(LevelHeader::newLevel);
    fields[LevelHeader::kPassword] = "pass;word";
    LogCapture log;
    try {
        LevelHeader::SetHeader(fields);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("field 3"));
        // The message gives the field's number but not its text. It may not even contain the word
        // "password", because this check would match that too.
        EXPECT_THAT(e.what(), Not(HasSubstr("pass")));
    }
    // The fields are checked before the first one is logged, so a refused header leaves no partial
    // trace.
    EXPECT_TRUE(log.lines.empty());
}

TEST(LevelHeader, NumberFieldsAreRead) {
    // A leading space and a plus sign are both accepted in number fields.
    const std::vector<std::string> fields = LevelHeader::Split("V;n;a;p; 7.5;36;+3;0;false;false;false;");
    EXPECT_FLOAT_EQ(LevelHeader::ReadFloat(fields, LevelHeader::kSpeed), 7.5f);
    EXPECT_FLOAT_EQ(LevelHeader::ReadFloat(fields, LevelHeader::kLength), 36);
    EXPECT_EQ(LevelHeader::ReadCount(fields, LevelHeader::kGems), 3);
    EXPECT_EQ(LevelHeader::Field(fields, LevelHeader::kStartPortal), "false");
}

TEST(LevelHeader, FieldErrorsNameTheFieldNeverItsValue) {
    // The marker s3cret is placed in the field being read, and the whole message is compared, so a
    // leaked value would fail the test. In "300s3cret" the leading digits are not enough: the
    // field is refused, not read as 300. The last header has fields 0 to 3, so asking for field 4
    // reports that it has 4.
    struct Case {
        const char* name;
        std::string header;
        int field;
        const char* message;
    } cases[] = {
        // A ";" inside the name shifts the password into the speed field.
        {"shifted password", "V;my;level;a;s3cret;7;36;0;0;false;false;false;", LevelHeader::kSpeed,
         "header field 4 (speed) is not a decimal number"},
        {"bad length", "V;n;a;p;7;s3cret;0;0;false;false;false;", LevelHeader::kLength,
         "header field 5 (length) is not a decimal number"},
        {"gems not a number", "V;n;a;p;7;36;300s3cret;0;false;false;false;", LevelHeader::kGems,
         "header field 6 (gems) is not a whole number of 0 or more"},
        {"crowns below zero", "V;n;a;p;7;36;0;-1s3cret;false;false;false;", LevelHeader::kCrowns,
         "header field 7 (crowns) is not a whole number of 0 or more"},
        {"missing field", "V;n;a;s3cret", LevelHeader::kSpeed, "the level header has no field 4 (it has 4)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> fields = LevelHeader::Split(c.header);
        try {
            // Gems and crowns are whole counts and the other fields tested here are decimals, so
            // each case goes to the reader whose wording it expects.
            if (c.field == LevelHeader::kGems || c.field == LevelHeader::kCrowns)
                LevelHeader::ReadCount(fields, c.field);
            else
                LevelHeader::ReadFloat(fields, c.field);
            ADD_FAILURE() << c.name;
        } catch (const LevelFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(LevelHeader, TheAuthorFieldNamesAnAuthorUnlessItHoldsNoneOrTheGridSwitch) {
    // The comparison is exact, which is why "False" and "nullify" below count as authors.
    for (const char* none : {"", "null", "true", "false"}) EXPECT_FALSE(LevelHeader::NamesAuthor(none)) << none;
    for (const char* author : {"Ann", "<color=#00FF00>Editor Tester</color>", "False", "nullify"})
        EXPECT_TRUE(LevelHeader::NamesAuthor(author)) << author;
}

TEST(LevelHeader, SwitchIsOnUnlessEmptyOrFalse) {
    EXPECT_FALSE(LevelHeader::IsOn(""));
    EXPECT_FALSE(LevelHeader::IsOn("false"));
    EXPECT_TRUE(LevelHeader::IsOn("true"));
    EXPECT_TRUE(LevelHeader::IsOn("False"));  // compared exactly
    EXPECT_TRUE(LevelHeader::IsOn("0"));
}

}  // namespace
}  // namespace velvane
