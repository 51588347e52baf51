#pragma once
// The key and IV of the level-text cipher (GZip.h): PBKDF2-HMAC-SHA1, 1000 rounds, of the
// settings "LevelTextPassPhrase" and "LevelTextSalt", derived once for each phrase and salt a
// process meets, with the AES-256-CBC cipher fetched once beside them.
//
// Deriving, and starting the cipher library on its first use, take longer than reading and
// inflating a level's texts: Prepare starts both on a thread of its own, and Current waits for
// that thread to end. A process that forks does so with no derivation under way (after a text
// was decoded, or before a level file was read), so the child inherits no half-held lock.
#include <array>

#include <openssl/types.h>

namespace velvane::LevelTextKey {

struct Key {
    std::array<unsigned char, 32> key;
    std::array<unsigned char, 16> iv;
    const EVP_CIPHER* cipher;  // AES-256-CBC, fetched once for the process
};

/// Starts deriving the key of the current settings, unless it is known or under way already.
void Prepare();
/// The key of the current settings, derived here if Prepare did not start it; throws CodecError
/// when it cannot be derived.
const Key& Current();

}  // namespace velvane::LevelTextKey
