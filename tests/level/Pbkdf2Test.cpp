// PBKDF2-HMAC: the published SHA-1 vectors, and the cipher library's own PBKDF2 for the cases
// the vectors leave out (a key longer than the digest's block, an empty phrase or salt, output
// that ends inside a block, another digest).
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/Pbkdf2.h"

using namespace velvane;

namespace {

using Digest = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

// Each call hands back an owned digest that is freed when the Digest goes out of scope, so it must
// outlive the raw pointer taken from it with get(). A name the library doesn't know gives a null
// Digest.
Digest Fetch(const char* name) { return {EVP_MD_fetch(nullptr, name, nullptr), &EVP_MD_free}; }

std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // High half first, two digits a byte: 0x4b gives '4' and then 'b'. The bytes are unsigned, so
    // the shifted value stays within 0 to 15 as an index.
    for (unsigned char b : bytes) (out += kHex[b >> 4]) += kHex[b & 15];
    return out;
}

// The length of `out` is what asks for `size` bytes. EXPECT is used because a fatal ASSERT can't
// stand in a function that returns a value, so the caller goes on to compare after a failure.
std::vector<unsigned char> Derive(const EVP_MD* digest, std::string_view phrase, std::string_view salt, int rounds,
                                  size_t size) {
    std::vector<unsigned char> out(size);
    EXPECT_TRUE(Pbkdf2Hmac(digest, phrase, salt, rounds, out));
    return out;
}

TEST(Pbkdf2, GivesThePublishedSha1Vectors) {
    using namespace std::string_view_literals;
    // SHA-1 gives 20 bytes a block, so the 25-byte case takes one whole block and 5 bytes of a
    // second. The sv suffix keeps the zero bytes inside a phrase: without it "pass\0word" would
    // end after "pass".
    const struct {
        std::string_view phrase, salt;
        int rounds;
        size_t size;
        const char* hex;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    const Digest sha1 = Fetch("SHA1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phrase) + " / " + std::string(c.salt));
        EXPECT_EQ(Hex(Derive(sha1.get(), c.phrase, c.salt, c.rounds, c.size)), c.hex);
    }
}

TEST(Pbkdf2, AgreesWithTheLibrarysOwn) {
    const std::string longPhrase(100, 'k');  // longer than a block: hashed first
    // The sizes are chosen around the digest's output: 48 is 20 + 20 + 8, 41 ends one byte into a
    // third SHA-1 block, 7 stays inside the first, and 70 is 32 + 32 + 6 for SHA-256.
    const struct {
        const char* digest;
        std::string phrase, salt;
        int rounds;
        size_t size;
    } cases[] = {
        {"SHA1", "Tq8wLmz4Kc0e", "Corvel Anshix", 1000, 48},  // the level-text key and IV
        {"SHA1", longPhrase, "salt", 3, 48},
        {"SHA1", std::string(64, 'b'), "salt", 3, 20},  // exactly a block: used as it is
        {"SHA1", "", "salt", 5, 7},
        {"SHA1", "phrase", "", 5, 41},
        {"SHA256", "phrase", "salt", 10, 70},
        {"SHA256", longPhrase, "salt", 2, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digest) + " " + c.phrase.substr(0, 12) + " / " + c.salt);
        const Digest digest = Fetch(c.digest);
        std::vector<unsigned char> expected(c.size);
        // A failed reference derivation ends the test, since `expected` would then hold nothing
        // worth comparing.
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.phrase.data(), int(c.phrase.size()),
                                    reinterpret_cast<const unsigned char*>(c.salt.data()), int(c.salt.size()), c.rounds,
                                    digest.get(), int(expected.size()), expected.data()),
                  1);
        EXPECT_EQ(Hex(Derive(digest.get(), c.phrase, c.salt, c.rounds, c.size)), Hex(expected));
    }
}

TEST(Pbkdf2, RefusesWhatItCannotDerive) {
    const Digest sha1 = Fetch("SHA1");
    std::vector<unsigned char> out(20);
    // The rest of each call is valid, so the refusal can only come from the zero rounds here and
    // from the null digest below.
    EXPECT_FALSE(Pbkdf2Hmac(sha1.get(), "phrase", "salt", 0, out));
    EXPECT_FALSE(Pbkdf2Hmac(nullptr, "phrase", "salt", 1, out));
}

}  // namespace
