#pragma once
// PBKDF2 with HMAC over a digest fetched by the caller. The cipher library's own PBKDF2 fetches
// its digest and its key-derivation method anew on each call and allocates two digest states
// for every round; this one keeps the keyed states of the HMAC and copies them, which took
// about 40 % off deriving the level-text key (1000 rounds).
#include <openssl/types.h>

#include <span>
#include <string_view>

namespace velvane {

/// Fills `out` with PBKDF2-HMAC-`digest` of `phrase` and `salt` over `rounds` rounds (at
/// least 1). False when the digest fails, `out` then holds nothing of use.
bool Pbkdf2Hmac(const EVP_MD* digest, std::string_view phrase, std::string_view salt, int rounds,
                std::span<unsigned char> out);

}  // namespace velvane
