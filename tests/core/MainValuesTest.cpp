// Methods::Append, Methods::NextAvaliableFile, the cached number format and what a reset keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CommandLines.h"
#include "core/KilledWrite.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "platform/Log.h"

using namespace velvane;
using namespace velvane::GlobalValues;

namespace {

// Append works for any element type tried here, and an empty input gives a vector of just the new
// element.
TEST(Methods, AppendReturnsLongerCopyAndLeavesInput) {
    const std::vector<int> input{1, 2};
    EXPECT_EQ(Methods::Append(input, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(input, (std::vector<int>{1, 2}));
    EXPECT_EQ(Methods::Append(std::vector<std::string>{}, std::string("a")), (std::vector<std::string>{"a"}));
}

// The first call fills `MainValues::ci` and later calls return that same object, hence the
// comparison of addresses.
TEST(MainValuesTest, GetCIIsCreatedOnceAndReadsPoint) {
    const NumberFormat& a = MainValues::GetCI();
    EXPECT_EQ(&a, &MainValues::GetCI());
    EXPECT_TRUE(MainValues::ci.has_value());
    EXPECT_FLOAT_EQ(a.ParseFloat("0.5"), 0.5f);
}

// A reset starts a run over, not the process: what is made or read once per process stays.
TEST(MainValuesTest, AResetKeepsTheNumberFormatAndTheReadStartOptions) {
    const NumberFormat& format = MainValues::GetCI();
    // Reset does not touch this flag, so the test puts the old value back itself; otherwise later
    // tests in the process would find the options already read.
    const bool wasRead = CommandLines::readed;
    CommandLines::readed = true;
    GlobalValues::Reset();
    EXPECT_EQ(&MainValues::GetCI(), &format);  // whoever holds the format still holds a live one
    EXPECT_TRUE(CommandLines::readed);
    CommandLines::readed = wasRead;
}

class NextAvaliableFile : public testutil::TempDataFolder {
protected:
    // Makes the folder on demand. A case without files therefore runs with no "levels" folder at
    // all, and still expects level00000.
    void Touch(const std::string& name) {
        std::filesystem::create_directories(dir / "levels");
        std::ofstream(dir / "levels" / name) << "x";
    }
};

// The number of files is the first number tried, whatever their names: "a" and "b" lead to
// level00002. From there it counts up past names already taken, so the gap at 3 is not filled.
TEST_F(NextAvaliableFile, CountsOnFromTheFilesInTheFolder) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;
    } cases[] = {
        {{}, "level00000"},
        {{"level00000", "level00001", "level00002", "level00003", "level00004"}, "level00005"},
        // Five files with a gap at 3: level00005 is taken, so the next number is tried.
        {{"level00000", "level00001", "level00002", "level00004", "level00005"}, "level00006"},
        {{"a", "b"}, "level00002"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir / "levels");
        for (const auto& f : c.files) Touch(f);
        EXPECT_EQ(Methods::NextAvaliableFile(), (dir / "levels" / c.expected).string()) << c.expected;
    }
}

// Two levels and three leftovers make five entries; if the leftovers counted, the answer would be
// level00005. The ASSERT makes sure that each killed write really left one.
TEST_F(NextAvaliableFile, TemporariesOfKilledSavesAreNotCounted) {
    Touch("level00000");
    Touch("level00001");
    for (int k = 0; k < 3; ++k) ASSERT_FALSE(testutil::LeaveKilledWrite(dir / "levels" / "level00001").empty());
    EXPECT_EQ(Methods::NextAvaliableFile(), (dir / "levels" / "level00002").string());
}

TEST_F(NextAvaliableFile, WritesThePathToTheLog) {
    // Declared before the subscription, whose callback refers to it, so that it is destroyed after
    // it.
    std::vector<std::string> logged;
    auto sub = Log::MessageReceived().Subscribe(
        [&](const std::string& message, const std::string&, LogType) { logged.push_back(message); });
    const std::string path = Methods::NextAvaliableFile();
    EXPECT_NE(std::find(logged.begin(), logged.end(), path), logged.end());
}

}  // namespace
