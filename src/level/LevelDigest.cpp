/*
 * Runs the three texts through one SHA-256 context, each behind its byte length, and spells the
 * start of the sum in hex.
 */
#include "level/LevelDigest.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace velvane {

std::string LevelDigest(std::string_view header, std::string_view events, std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) throw std::runtime_error("no SHA-256");
    for (std::string_view text : {header, events, data}) {
        std::array<unsigned char, 8> length{};
        // Shifts give the low byte first whatever the machine's byte order, so a digest matches
        // across machines: a size of 258 becomes 2, 1 and six zeros.
        for (size_t i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(uint64_t(text.size()) >> (8 * i));
        EVP_DigestUpdate(ctx.get(), length.data(), length.size());
        EVP_DigestUpdate(ctx.get(), text.data(), text.size());
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum{};
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx.get(), sum.data(), &n);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        // High half first, so the byte 0xA7 becomes "a7".
        out += kHex[sum[i] >> 4];
        out += kHex[sum[i] & 15];
    }
    return out;
}

}  // namespace velvane
