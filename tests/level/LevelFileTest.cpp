// The level file container: byte layout, reference files, and short, truncated and
// damaged files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/TempDataFolder.h"
#include "level/GZip.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

using namespace velvane;

namespace {

// The fixture folder comes from a macro that the build has to define.
const std::string kFixtures = std::string(VELVANE_FIXTURES) + "/levels/";

// A literal passed here ends at its first zero byte, so test bytes that contain zeros have to be
// built another way.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

LevelBlobs SampleBlobs() {
    return LevelFile::Encode("VLX380-1b;Sample;false;null;7;36;0;0;false;false;false;", ";", "1,1,1,1,1\n1,1,1,1,1",
                             Bytes("ID3 some music bytes"));
}

// Writes the length with its low byte first, as the file format stores it. Going through the
// unsigned type keeps the shifts well defined for negative values: -1 becomes four FF bytes. An
// offset outside the file throws from at() instead of writing past the end.
void PutLength(std::vector<uint8_t>& file, size_t offset, int32_t n) {
    const uint32_t u = uint32_t(n);
    for (int i = 0; i < 4; ++i) file.at(offset + i) = uint8_t(u >> (8 * i));
}

/// Offsets of the four length fields in a file built from `b`.
std::vector<size_t> LengthOffsets(const LevelBlobs& b) {
    // Each length field starts where the blob before it ends. With blobs of 50, 21 and 30 bytes
    // the offsets are 8, 62, 87 and 121.
    const size_t h = 8, e = h + 4 + b.header.size(), d = e + 4 + b.events.size(), m = d + 4 + b.data.size();
    return {h, e, d, m};
}

class LevelFileTest : public testutil::TempDataFolder {};

TEST_F(LevelFileTest, LayoutIsSignatureThenLengthPrefixedBlobs) {
    const LevelBlobs b = SampleBlobs();
    const auto file = LevelFile::Build(b);
    // Build writes 01 as the eighth byte, but a reader must not insist on it, as the reference
    // file shows.
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
              (std::vector<uint8_t>{0x6C, 0x06, 0x05, 0x4C, 0x35, 0x5F, 0x7F, 0x01}));
    const auto offsets = LengthOffsets(b);
    const std::vector<uint8_t>* blobs[] = {&b.header, &b.events, &b.data, &b.music};
    for (int i = 0; i < 4; ++i) {
        int32_t n;
        // The field can start at an odd address, so it is copied out rather than read through a
        // cast pointer.
        std::memcpy(&n, file.data() + offsets[i], 4);  // little-endian like the machines we run on
        EXPECT_EQ(size_t(n), blobs[i]->size());
        EXPECT_TRUE(std::equal(blobs[i]->begin(), blobs[i]->end(), file.begin() + offsets[i] + 4));
    }
    // The file ends with the last music byte, without padding or a trailer.
    EXPECT_EQ(file.size(), offsets[3] + 4 + b.music.size());

    auto parsed = LevelFile::Parse(file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header, b.header);
    EXPECT_EQ(parsed->events, b.events);
    EXPECT_EQ(parsed->data, b.data);
    EXPECT_EQ(parsed->music, b.music);
}

TEST_F(LevelFileTest, ReadsReferenceFileWithAnyEighthByte) {
    // Made by independent tools; its eighth byte is 02 and its GZIP headers carry names and times.
    auto blobs = LevelFile::Read(kFixtures + "golden.vlx");
    ASSERT_TRUE(blobs);
    // The comparison is made on decoded texts because the compressed bytes depend on the tool that
    // made them. Only the music is stored as it is and can be compared byte for byte.
    EXPECT_EQ(LevelFile::DecodeText(blobs->header, "header"), Files::ReadText(kFixtures + "golden/Header.txt"));
    EXPECT_EQ(LevelFile::DecodeText(blobs->events, "events"), Files::ReadText(kFixtures + "golden/Events.txt"));
    EXPECT_EQ(LevelFile::DecodeText(blobs->data, "data"), Files::ReadText(kFixtures + "golden/Data.txt"));
    EXPECT_EQ(blobs->music, Files::ReadBytes(kFixtures + "golden/music.mp3"));
}

TEST_F(LevelFileTest, ShortOrForeignFilesAreNoLevelFiles) {
    const auto good = LevelFile::Build(SampleBlobs());
    auto foreign = good;
    // This is the seventh byte, which does have to match, unlike the eighth. Together with the
    // reference file it pins down where the compared part of the signature ends.
    foreign[6] = 0x7E;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"another signature", foreign},
        {"text file", Bytes("VLX380-1b;null;false;null;7;36;0;0;false;false;false;")},
    };
    // These inputs give an empty result and not an exception, so a caller can tell a file of
    // another kind from a damaged level.
    for (const auto& c : cases) EXPECT_FALSE(LevelFile::Parse(c.bytes)) << c.name;
}

TEST_F(LevelFileTest, NineByteFileFailsAtTheFirstLength) {
    const auto good = LevelFile::Build(SampleBlobs());
    try {
        // One byte more than the bare signature makes it a level file, so the missing three bytes
        // of the header length are now an error.
        LevelFile::Parse(std::vector<uint8_t>(good.begin(), good.begin() + 9));
        FAIL() << "no error";
    } catch (const LevelFileError& e) {
        EXPECT_STREQ(e.what(), "level file is truncated: the header length is missing");
    }
}

TEST_F(LevelFileTest, TruncatedFileNamesWhatIsCutShort) {
    // Cut anywhere, a level file is refused: a music blob cut short would play and stop half-way.
    const LevelBlobs b = SampleBlobs();
    const auto good = LevelFile::Build(b);
    const auto offsets = LengthOffsets(b);
    const char* names[] = {"header", "events", "data", "music"};
    // The loop starts at 9 because the signature's 8 bytes alone are no level file and would not
    // throw.
    for (size_t size = 9; size < good.size(); ++size) {
        // Walks back to the last blob whose length field starts at or before the cut. A cut
        // exactly at the start of the events length therefore blames the events, since the header
        // is still whole.
        int blob = 3;
        while (offsets[size_t(blob)] > size) --blob;
        // Fewer than 4 bytes of the length remain. With exactly 4 the length is readable and the
        // blob itself is what is cut short, as with a size of 12 for the header.
        const bool inLength = size < offsets[size_t(blob)] + 4;
        const std::string expected = std::string("level file is truncated: the ") + names[blob] +
                                     (inLength ? " length is missing" : " blob is cut short");
        try {
            LevelFile::Parse(std::vector<uint8_t>(good.begin(), good.begin() + size));
            ADD_FAILURE() << "no error at " << size;
        } catch (const LevelFileError& e) {
            // Searching backwards from position 0 matches only at the start, so the message may go
            // on after the expected words.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << size << ": " << e.what();
        }
    }
}

TEST_F(LevelFileTest, NegativeLengthIsAnError) {
    const LevelBlobs b = SampleBlobs();
    const char* names[] = {"header", "events", "data", "music"};
    for (int i = 0; i < 4; ++i) {
        for (int32_t n : {-1, INT32_MIN}) {
            // The file is built afresh for each value, so exactly one length is wrong and the
            // blobs before it still parse.
            auto file = LevelFile::Build(b);
            PutLength(file, LengthOffsets(b)[i], n);
            try {
                LevelFile::Parse(file);
                ADD_FAILURE() << names[i] << " " << n;
            } catch (const LevelFileError& e) {
                // A negative length is reported as damage, not as truncation, because a file cut
                // short cannot produce it.
                EXPECT_EQ(std::string(e.what()), std::string("level file is damaged: the ") + names[i] +
                                                     " length is negative (" + std::to_string(n) + ")");
            }
        }
    }
}

TEST_F(LevelFileTest, OversizedLengthIsATruncatedFile) {
    const LevelBlobs b = SampleBlobs();
    const auto offsets = LengthOffsets(b);
    const char* names[] = {"header", "events", "data", "music"};
    for (int i = 0; i < 4; ++i) {
        auto file = LevelFile::Build(b);
        // The largest positive length passes the sign check and must fail against the bytes that
        // remain. Adding it to an offset in 32 bits would overflow, so this also guards how that
        // comparison is made.
        PutLength(file, offsets[i], INT32_MAX);
        try {
            LevelFile::Parse(file);
            ADD_FAILURE() << names[i];
        } catch (const LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("level file is truncated: the ") + names[i] +
                                                      " blob is cut short", 0),
                      0u)
                << e.what();
        }
    }
}

TEST_F(LevelFileTest, BytesAfterTheMusicAreIgnored) {
    const LevelBlobs b = SampleBlobs();
    auto file = LevelFile::Build(b);
    // The music ends where its length says and not at the end of the file, so the extra bytes must
    // neither be added to it nor raise an error.
    file.insert(file.end(), {'s', 't', 'a', 'l', 'e'});
    auto parsed = LevelFile::Parse(file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->music, b.music);
}

TEST_F(LevelFileTest, HeaderIsReadAloneFromAFile) {
    const LevelBlobs b = SampleBlobs();
    const auto path = dir / "level";
    LevelFile::Write(path, b);
    // ReadHeaderBlob gives the stored, still encoded bytes, while ReadHeader below gives the
    // decoded text.
    EXPECT_EQ(LevelFile::ReadHeaderBlob(path), b.header);
    EXPECT_EQ(LevelFile::ReadHeader(path), "VLX380-1b;Sample;false;null;7;36;0;0;false;false;false;");
    EXPECT_EQ(LevelFile::ReadHeader(kFixtures + "golden.vlx"), Files::ReadText(kFixtures + "golden/Header.txt"));

    auto file = LevelFile::Build(b);
    // The file is captured by reference, so the length changed further down is included in the
    // next write.
    auto write = [&](size_t size) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the next read.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(file.data()),
                                                                       std::streamsize(size));
    };
    write(8);
    EXPECT_FALSE(LevelFile::ReadHeaderBlob(path));
    // Eight signature bytes and three of the four length bytes: recognised as a level file, but
    // cut short.
    write(11);
    EXPECT_THROW(LevelFile::ReadHeaderBlob(path), LevelFileError);
    PutLength(file, 8, INT32_MAX);
    write(file.size());
    EXPECT_THROW(LevelFile::ReadHeaderBlob(path), LevelFileError);
    EXPECT_THROW(LevelFile::ReadHeader(path), LevelFileError);
    // A file that does not exist raises a FileError and must not look like the empty result for a
    // file that is no level.
    EXPECT_THROW(LevelFile::ReadHeaderBlob(dir / "missing"), FileError);
}

TEST_F(LevelFileTest, DamagedTextNamesItsBlob) {
    try {
        LevelFile::DecodeText(Bytes("not gzip at all"), "events");
        FAIL() << "no error";
    } catch (const LevelFileError& e) {
        // The blob's name comes first and the cause from the GZIP layer follows it, so the user
        // learns which text is hurt as well as why.
        EXPECT_EQ(std::string(e.what()).rfind("events text is damaged: GZIP data is damaged", 0), 0u) << e.what();
    }
    // The byte FF cannot occur in UTF-8, and Encode refuses such a text instead of storing it.
    EXPECT_THROW(LevelFile::Encode("ok", "\xFF", "ok", {}), LevelFileError);
}

// The three texts at once: as DecodeText gives each, and the first text that does not decode,
// in the order header, events, data, is the one named (whether its inflating or its decrypting
// failed, and whatever becomes of a later one).
TEST_F(LevelFileTest, DecodesTheThreeTextsNamingTheFirstDamagedOne) {
    // The header has letters of more than one byte and the data a line break, so both have to
    // survive encoding and decoding.
    const LevelBlobs good = LevelFile::Encode("VLX380-1b;Grüße;", "1:-1,2:0,0;", "1,1,1,1,1\n3:0", {});
    const auto texts = LevelFile::DecodeTexts(good);
    EXPECT_EQ(texts[0], "VLX380-1b;Grüße;");
    EXPECT_EQ(texts[1], "1:-1,2:0,0;");
    EXPECT_EQ(texts[2], "1,1,1,1,1\n3:0");
    LevelBlobs empty = good;
    empty.events.clear();  // an empty blob is the empty text
    EXPECT_EQ(LevelFile::DecodeTexts(empty)[1], "");

    const std::vector<uint8_t> notGzip = Bytes("not gzip at all");
    const std::vector<uint8_t> notCipher = GZip::Compress("QUJD");  // inflates, does not decrypt
    // In the first two cases a later text is damaged too, and in a different way. The name
    // reported therefore has to follow the order of the texts, not the kind of failure or which
    // one is noticed first.
    struct Case {
        const char* what;
        std::vector<uint8_t> header, events, data;
        const char* named;
    } cases[] = {
        {"the header does not decrypt, the data does not inflate", notCipher, good.events, notGzip, "header"},
        {"the events do not inflate, the data does not decrypt", good.header, notGzip, notCipher, "events"},
        {"only the data", good.header, good.events, notCipher, "data"},
    };
    for (const Case& c : cases) {
        try {
            LevelFile::DecodeTexts({c.header, c.events, c.data, {}});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.named) + " text is damaged: ", 0), 0u) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
