// The level-text key: derived on its own thread when prepared, or where it is first needed, for
// the settings as they are at that moment; either way the same key.
#include <gtest/gtest.h>

#include <string>

#include "core/TempDataFolder.h"
#include "level/GZip.h"
#include "level/LevelTextKey.h"
#include "platform/Settings.h"

using namespace velvane;

namespace {

class LevelTextKeyTest : public testutil::TempDataFolder {};

TEST_F(LevelTextKeyTest, APreparedKeyIsTheKeyDerivedWhereItIsNeeded) {
    // Settings of their own: nothing in this process has met this phrase yet.
    Settings::SetString("LevelTextPassPhrase", "prepared phrase");
    LevelTextKey::Prepare();
    LevelTextKey::Prepare();  // once under way, again changes nothing
    const LevelTextKey::Key& prepared = LevelTextKey::Current();
    ASSERT_NE(prepared.cipher, nullptr);
    const std::string cipher = GZip::Encrypt("a text");

    Settings::SetString("LevelTextPassPhrase", "unprepared phrase");
    const LevelTextKey::Key& unprepared = LevelTextKey::Current();
    EXPECT_NE(unprepared.key, prepared.key);
    EXPECT_NE(GZip::Encrypt("a text"), cipher);

    Settings::SetString("LevelTextPassPhrase", "prepared phrase");
    EXPECT_EQ(&LevelTextKey::Current(), &prepared);  // derived once for the process
    EXPECT_EQ(GZip::Decrypt(cipher), "a text");
    Settings::DeleteKey("LevelTextPassPhrase");
}

TEST_F(LevelTextKeyTest, TheSettingsChangedWhileAKeyIsPreparedGiveTheirOwnKey) {
    Settings::SetString("LevelTextSalt", "salt one");
    LevelTextKey::Prepare();
    Settings::SetString("LevelTextSalt", "salt two");
    const std::string two = GZip::Encrypt("text");
    Settings::SetString("LevelTextSalt", "salt one");
    const std::string one = GZip::Encrypt("text");
    EXPECT_NE(one, two);
    Settings::SetString("LevelTextSalt", "salt two");
    EXPECT_EQ(GZip::Decrypt(two), "text");
    Settings::DeleteKey("LevelTextSalt");
}

}  // namespace
