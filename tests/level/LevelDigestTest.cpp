// A level's digest follows its texts only, and the library's read of the texts leaves the music
// out yet keeps every rule of the whole read.
#include <gtest/gtest.h>

#include "core/TempDataFolder.h"
#include "level/LevelDigest.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

using namespace velvane;

namespace {

// Equal texts must give an equal digest of 32 characters. One changed character in the header or
// in the data is enough to change it.
TEST(LevelDigest, ChangesWithAnyTextAndWithTextMovedBetweenThem) {
    const std::string d = LevelDigest("h;1", "e", "1,1,1,1,1");
    EXPECT_EQ(d.size(), 32u);
    EXPECT_EQ(d, LevelDigest("h;1", "e", "1,1,1,1,1"));
    EXPECT_NE(d, LevelDigest("h;2", "e", "1,1,1,1,1"));
    EXPECT_NE(d, LevelDigest("h;1", "e", "1,1,1,1,0"));
    // Both calls join to "abc", so a digest taken over the plain concatenation would be equal for
    // them. The boundaries between the texts have to count as well.
    EXPECT_NE(LevelDigest("ab", "c", ""), LevelDigest("a", "bc", ""));
}

class ReadTextBlobs : public testutil::TempDataFolder {};

TEST_F(ReadTextBlobs, ReadsTheTextsWithoutTheMusicAndRefusesWhatReadRefuses) {
    // The music is large and not empty, so the empty music in the result below shows that it was
    // left out rather than absent from the file.
    const LevelBlobs whole = LevelFile::Encode("H", "E", "D", std::vector<uint8_t>(5000, 7));
    const auto file = dir / "level";
    LevelFile::Write(file, whole);
    const auto texts = LevelFile::ReadTextBlobs(file);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->header, whole.header);
    EXPECT_EQ(texts->events, whole.events);
    EXPECT_EQ(texts->data, whole.data);
    EXPECT_TRUE(texts->music.empty());
    std::vector<uint8_t> bytes = LevelFile::Build(whole);
    // The level flag is compared only when throws is false. A bare signature or a foreign one
    // gives an empty result. Once the signature is followed by more bytes, a cut is an error: the
    // third case keeps the 8 signature bytes, the 4-byte header length and the header, then 2 of
    // the 4 bytes of the events length.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool level, throws;
    } cases[] = {
        {"eight bytes", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), false, false},
        {"another signature", std::vector<uint8_t>(20, 1), false, false},
        {"cut in the events length", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12 + long(whole.header.size()) + 2), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files::WriteAtomic(file, c.bytes);
        if (c.throws) EXPECT_THROW(LevelFile::ReadTextBlobs(file), LevelFileError);
        else EXPECT_EQ(LevelFile::ReadTextBlobs(file).has_value(), c.level);
    }
}

// With the music's length asked for, the texts are read as Read reads them, and whatever is
// cut short is refused with Read's own message; the music itself is never read.
TEST_F(ReadTextBlobs, CountsTheMusicAndRefusesWhatIsCutShortAsReadDoes) {
    const LevelBlobs whole = LevelFile::Encode("H", "E", "D", std::vector<uint8_t>(5000, 7));
    const std::vector<uint8_t> bytes = LevelFile::Build(whole);
    const auto file = dir / "level";
    LevelFile::Write(file, whole);
    size_t music = 0;
    const auto texts = LevelFile::ReadTextBlobs(file, music);
    ASSERT_TRUE(texts);
    EXPECT_EQ(music, 5000u);
    EXPECT_EQ(texts->data, whole.data);
    EXPECT_TRUE(texts->music.empty());
    // The signature takes 8 bytes and the three text lengths 4 bytes each, so this is the offset
    // at which the music's own length field starts.
    const size_t dataEnd = 8 + 12 + whole.header.size() + whole.events.size() + whole.data.size();
    // The cuts fall 2 bytes into the header blob, one byte before the end of the data, in the
    // middle of the music length, right after that length, and one byte before the end of the
    // music.
    for (const size_t cut : {size_t(8 + 6), dataEnd - 1, dataEnd + 2, dataEnd + 4, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        Files::WriteAtomic(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        std::string expected;
        try {
            LevelFile::Read(file);
        } catch (const LevelFileError& e) {
            expected = e.what();
        }
        // An empty string here would mean that Read accepted the cut file, and the comparison of
        // messages below would have nothing to compare with.
        ASSERT_FALSE(expected.empty());
        try {
            LevelFile::ReadTextBlobs(file, music);
            ADD_FAILURE() << "accepted";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

}  // namespace
