// The level-text codec: round trips, the reference texts made with independent tools, the
// codec settings, and every kind of damaged input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/TempDataFolder.h"
#include "level/GZip.h"
#include "platform/Files.h"
#include "platform/Settings.h"

using namespace velvane;

namespace {

const std::string kFixtures = std::string(VELVANE_FIXTURES) + "/levels/";

std::string Fixture(const std::string& name) {
    auto bytes = Files::ReadBytes(kFixtures + name);
    return std::string(bytes.begin(), bytes.end());
}

// Cipher text of arbitrary bytes under the default key, to reach the steps after decryption.
std::string EncryptRaw(const std::string& plain) {
    unsigned char stream[48];
    const std::string phrase = "Tq8wLmz4Kc0e", salt = "Corvel Anshix";
    PKCS5_PBKDF2_HMAC(phrase.data(), int(phrase.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      int(salt.size()), 1000, EVP_sha1(), 48, stream);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, stream, stream + 32);
    std::vector<unsigned char> out(plain.size() + 16);
    int n = 0, last = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    std::string b64(4 * ((n + last + 2) / 3) + 1, '\0');
    b64.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), out.data(), n + last)));
    return b64;
}

class Codec : public testutil::TempDataFolder {};

TEST_F(Codec, RoundTripsEveryText) {
    const std::string cases[] = {
        "",
        "VLX380-1b;null;false;null;7;36;0;0;false;false;false;",
        "Grüße, Ærø, Привет, 你好",
        "outside the basic plane: \U0001F3B5\U0001F600 and \U00010348",
        "line\nbreaks\r\nof both kinds\n",
        std::string("a NUL \0 inside", 14),
        std::string(100000, 'x') + "\n" + std::string(3, '1'),
    };
    for (const auto& text : cases) {
        const auto blob = GZip::Encode(text);
        EXPECT_EQ(GZip::Decode(blob), text) << text.substr(0, 40);
        EXPECT_EQ(GZip::Decrypt(GZip::Encrypt(text)), text);
    }
}

TEST_F(Codec, EmptyTextIsOneBlockOfPadding) {
    const std::string cipher = GZip::Encrypt("");
    EXPECT_EQ(cipher.size(), 24u);  // 16 bytes as Base64
    EXPECT_EQ(GZip::Decode(GZip::Encode("")), "");
    EXPECT_EQ(GZip::Decompress({}), "");
}

TEST_F(Codec, EmptyBlobIsTheEmptyText) {
    // As an empty music blob is no music, an empty text blob is the empty text; an empty cipher
    // text on its own stays an error.
    EXPECT_EQ(GZip::Decode({}), "");
    EXPECT_THROW(GZip::Decrypt(""), CodecError);
}

TEST_F(Codec, MatchesTextsMadeWithIndependentTools) {
    const std::string text = Fixture("golden.txt"), cipher = Fixture("golden.b64");
    EXPECT_EQ(GZip::Encrypt(text), cipher);  // same key, IV and padding: the cipher text is fixed
    EXPECT_EQ(GZip::Decrypt(cipher), text);
}

TEST_F(Codec, SpacesCountAsPlusSigns) {
    std::string cipher = Fixture("golden.b64");
    ASSERT_NE(cipher.find('+'), std::string::npos);
    std::replace(cipher.begin(), cipher.end(), '+', ' ');
    EXPECT_EQ(GZip::Decrypt(cipher), Fixture("golden.txt"));
}

TEST_F(Codec, ReadsConcatenatedMembers) {
    auto blob = GZip::Compress("ab");
    const auto more = GZip::Compress("cd");
    blob.insert(blob.end(), more.begin(), more.end());
    EXPECT_EQ(GZip::Decompress(blob), "abcd");
}

TEST_F(Codec, PassPhraseAndSaltAreSettings) {
    const std::string text = Fixture("golden.txt"), cipher = Fixture("golden.b64");
    for (const char* key : {"LevelTextPassPhrase", "LevelTextSalt"}) {
        Settings::SetString(key, "another secret");
        EXPECT_NE(GZip::Encrypt(text), cipher) << key;
        EXPECT_EQ(GZip::Decrypt(GZip::Encrypt(text)), text) << key;
        try {
            EXPECT_NE(GZip::Decrypt(cipher), text) << key;
        } catch (const CodecError&) {
            // the usual outcome: another key gives bad padding
        }
        Settings::DeleteKey(key);
        EXPECT_EQ(GZip::Encrypt(text), cipher) << key;
    }
}

TEST_F(Codec, RejectsDamagedCipherTexts) {
    struct Case {
        const char* name;
        std::string cipher;
    } cases[] = {
        {"empty", ""},
        {"bad character", "QUJD!A=="},
        {"line break", "QUJD\nQUJD"},
        {"length not a multiple of 4", "QUJDRA"},
        {"padding inside", "QU=DQUJD"},
        {"three padding signs", "Q==="},
        {"only padding", "===="},
        {"not whole blocks", "QUJDRA=="},                   // 4 bytes
        {"damaged padding", std::string(22, 'A') + "=="},  // 16 zero bytes do not decrypt to valid padding
        {"odd number of UTF-16 bytes", EncryptRaw("abc")},
        {"lone surrogate", EncryptRaw(std::string("\x00\xD8", 2))},
        {"lone trail surrogate", EncryptRaw(std::string("a\0\x00\xDC", 4))},
    };
    for (const auto& c : cases) EXPECT_THROW(GZip::Decrypt(c.cipher), CodecError) << c.name;
}

// The checks read eight characters at a time: a bad one is found at every place of a word and
// of the tail, and the characters just beside each range of good ones are bad.
TEST_F(Codec, NamesTheBadCharacterOfACipherTextWhereverItStands) {
    const std::string good = GZip::Encrypt("twenty-odd characters of text");
    ASSERT_GE(good.size(), 40u);
    const std::string body = good.substr(0, good.find('='));
    for (const char bad : std::string_view("@[`{*,.:-\0\x80\xFF!=", 14)) {
        for (size_t at = 0; at < body.size(); ++at) {
            std::string cipher = good;
            cipher[at] = bad;
            try {
                GZip::Decrypt(cipher);
                ADD_FAILURE() << "accepted character " << int(bad) << " at " << at;
            } catch (const CodecError& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr("position " + std::to_string(at))) << int(bad);
            }
        }
    }
}

TEST_F(Codec, ConvertsOtherCharactersAtEveryPlaceAmongPlainOnes) {
    for (const std::string other : {"\u00e9", "\u4f60", "\U0001F3B5"}) {
        for (size_t before = 0; before < 10; ++before) {
            const std::string text = std::string(before, 'x') + other + std::string(9, 'y') + other;
            EXPECT_EQ(GZip::Decrypt(GZip::Encrypt(text)), text) << before;
            EXPECT_EQ(GZip::Decode(GZip::Encode(text)), text) << before;
        }
    }
    // A lone surrogate after a run of plain characters is still found.
    EXPECT_THROW(GZip::Decrypt(EncryptRaw(std::string("a\0b\0c\0d\0e\0\x00\xD8", 12))), CodecError);
}

TEST_F(Codec, RejectsDamagedBlobs) {
    const auto good = GZip::Compress("QUJD");
    ASSERT_GT(good.size(), 18u);  // header, data and the 8-byte trailer
    auto truncated = good;
    truncated.resize(good.size() - 3);
    auto badCrc = good;
    badCrc.at(good.size() - 6) ^= 0x01;  // in the CRC-32 of the trailer
    auto trailingGarbage = good;
    trailingGarbage.push_back('x');
    const std::string notGzip = "hello, world";
    const auto notUtf8 = GZip::Compress("\xC3");  // a lone lead byte
    const auto notUtf8Later = GZip::Compress(std::string(21, 'a') + "\xC3" + std::string(20, 'b'));
    struct Case {
        const char* name;
        std::vector<uint8_t> blob;
    } cases[] = {
        {"truncated", truncated},
        {"checksum", badCrc},
        {"trailing garbage", trailingGarbage},
        {"not GZIP", {notGzip.begin(), notGzip.end()}},
        {"not UTF-8", notUtf8},
        {"not UTF-8 after plain text", notUtf8Later},
    };
    for (const auto& c : cases) EXPECT_THROW(GZip::Decompress(c.blob), CodecError) << c.name;
}

TEST_F(Codec, RefusesABlobThatUnpacksToAHugeText) {
    const auto bomb = GZip::Compress(std::string((size_t(64) << 20) + 1, 'A'));  // about 65 KB packed
    EXPECT_THROW(GZip::Decompress(bomb), CodecError);
}

TEST_F(Codec, FlippedByteNeverYieldsAnotherText) {
    const std::string text = "VLX380-1b;Golden Run;false;null;7;36;0;0;false;false;false;";
    const auto blob = GZip::Encode(text);
    int errors = 0;
    for (size_t i = 0; i < blob.size(); ++i) {
        for (uint8_t mask : {0x01, 0x80}) {
            auto damaged = blob;
            damaged[i] ^= mask;
            try {
                // Only the time stamp and other unchecked GZIP header fields may change unnoticed.
                EXPECT_EQ(GZip::Decode(damaged), text) << "byte " << i;
            } catch (const CodecError&) {
                ++errors;
            }
        }
    }
    EXPECT_GT(errors, int(blob.size()));
}

TEST_F(Codec, RefusesToEncodeInvalidUtf8) {
    EXPECT_THROW(GZip::Encrypt("\xFF\xFE"), CodecError);
    EXPECT_THROW(GZip::Encrypt("\xED\xA0\x80"), CodecError);  // a surrogate written as UTF-8
}

}  // namespace
