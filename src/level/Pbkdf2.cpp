/*
 * Derives key bytes of any requested length by repeating an HMAC over a phrase and salt. The
 * phrase is absorbed once, into an inner and an outer digest state; each HMAC then starts from
 * copies of these, so no round hashes the phrase again. Output is built one digest-sized block at
 * a time, each the XOR of a chain in which every HMAC signs the one before. A digest failure at
 * any step ends the loops and is returned as false.
 */
#include "level/Pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace velvane {
namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

DigestContext NewContext() { return {EVP_MD_CTX_new(), &EVP_MD_CTX_free}; }

/// The two keyed states of an HMAC (the inner and outer pad hashed), made once for all rounds.
class KeyedHmac {
public:
    KeyedHmac(const EVP_MD* digest, std::string_view key) : digest(digest) {
        const size_t block = size_t(EVP_MD_get_block_size(digest));
        // Returning here leaves ready false, so every later Sign fails instead of hashing with
        // unkeyed states.
        if (block == 0 || block > kMaxBlock) return;
        Pad pad{};
        // With SHA-1, whose block is 64 bytes, a 65-byte key becomes its 20-byte digest followed
        // by 44 zeros.
        if (key.size() > block) {  // a key longer than a block is its digest
            unsigned int n = 0;
            if (EVP_Digest(key.data(), key.size(), pad.data(), &n, digest, nullptr) != 1) return;
        } else {
            std::copy(key.begin(), key.end(), pad.begin());
        }
        // Keyed takes the pad by value, so the outer mask is applied to the plain key and not to
        // bytes already masked for the inner state.
        ready = Keyed(inner, pad, block, 0x36) && Keyed(outer, pad, block, 0x5c);
        OPENSSL_cleanse(pad.data(), pad.size());
    }

    /// HMAC of `message` into `mac` (the digest's size).
    bool Sign(std::span<const unsigned char> message, std::span<const unsigned char> more, unsigned char* mac) {
        // The message may be mac itself, as in the round loop: it is fully absorbed before the
        // inner digest overwrites mac, which then serves as the outer hash's input.
        unsigned int n = 0;
        return ready && EVP_MD_CTX_copy_ex(work.get(), inner.get()) == 1 &&
               EVP_DigestUpdate(work.get(), message.data(), message.size()) == 1 &&
               EVP_DigestUpdate(work.get(), more.data(), more.size()) == 1 &&
               EVP_DigestFinal_ex(work.get(), mac, &n) == 1 && EVP_MD_CTX_copy_ex(work.get(), outer.get()) == 1 &&
               EVP_DigestUpdate(work.get(), mac, n) == 1 && EVP_DigestFinal_ex(work.get(), mac, &n) == 1;
    }

private:
    static constexpr size_t kMaxBlock = 256;  // above every digest's block (SHA-3's is 144)
    using Pad = std::array<unsigned char, kMaxBlock>;

    bool Keyed(DigestContext& state, Pad pad, size_t block, unsigned char mask) {
        for (unsigned char& c : pad) c ^= mask;
        const bool done = state && EVP_DigestInit_ex2(state.get(), digest, nullptr) == 1 &&
                          EVP_DigestUpdate(state.get(), pad.data(), block) == 1;
        OPENSSL_cleanse(pad.data(), pad.size());
        return done;
    }

    const EVP_MD* digest;
    DigestContext inner = NewContext(), outer = NewContext(), work = NewContext();
    bool ready = false;
};

}  // namespace

bool Pbkdf2Hmac(const EVP_MD* digest, std::string_view phrase, std::string_view salt, int rounds,
                std::span<unsigned char> out) {
    const int size = digest ? EVP_MD_get_size(digest) : 0;
    if (size <= 0 || size > EVP_MAX_MD_SIZE || rounds < 1) return false;
    KeyedHmac hmac(digest, phrase);
    const std::span<const unsigned char> saltBytes(reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
    std::array<unsigned char, EVP_MAX_MD_SIZE> u{}, t{};
    bool done = true;
    // Blocks count from 1. For 48 bytes with a 20-byte digest, three blocks give 20, 20 and 8
    // bytes.
    for (uint32_t block = 1; done && !out.empty(); ++block) {
        const std::array<unsigned char, 4> index = {uint8_t(block >> 24), uint8_t(block >> 16), uint8_t(block >> 8),
                                                    uint8_t(block)};
        done = hmac.Sign(saltBytes, index, u.data());
        std::copy_n(u.begin(), size, t.begin());
        // The HMAC over salt and index is already the first round, so this starts at 1 and adds
        // rounds - 1 more.
        for (int round = 1; done && round < rounds; ++round) {
            done = hmac.Sign(std::span(u.data(), size_t(size)), {}, u.data());
            for (int i = 0; i < size; ++i) t[i] ^= u[i];
        }
        const size_t n = std::min(out.size(), size_t(size));
        std::copy_n(t.begin(), n, out.begin());
        out = out.subspan(n);
    }
    OPENSSL_cleanse(u.data(), u.size());
    OPENSSL_cleanse(t.data(), t.size());
    return done;
}

}  // namespace velvane
