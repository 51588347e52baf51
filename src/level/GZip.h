#pragma once
// The level-text codec. A text is stored as
//     GZIP( UTF-8( Base64( AES-256-CBC( UTF-16LE(text) ) ) ) )
// with key and IV from PBKDF2-HMAC-SHA1 (1000 rounds) of the level-text pass phrase and salt,
// two settings of the program ("LevelTextPassPhrase", "LevelTextSalt") whose defaults every
// installation shares, so every level file stays readable everywhere (LevelTextKey.h).
// Texts on our side are UTF-8 std::strings. Every malformed input raises CodecError.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velvane {

/// A blob or text that the codec cannot decode (or a text it cannot encode); says why.
struct CodecError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GZip {
public:
    /// UTF-8 bytes of `s`, GZIP-compressed at the default level.
    static std::vector<uint8_t> Compress(std::string_view s);
    /// GZIP-decompresses (concatenated members are joined) and checks the result is UTF-8.
    /// An empty blob gives the empty text.
    static std::string Decompress(std::span<const uint8_t> compressed);
    /// UTF-16LE of `clearText` (must be UTF-8), encrypted, as Base64.
    static std::string Encrypt(std::string_view clearText);
    /// The reverse of Encrypt. Spaces count as "+" (Base64 that passed through a form field).
    static std::string Decrypt(std::string_view cipherText);

    /// Encrypt, then Compress: a text to its blob.
    static std::vector<uint8_t> Encode(std::string_view text) { return Compress(Encrypt(text)); }
    /// Decompress, then Decrypt: a blob to its text. An empty blob is the empty text (as an
    /// empty music blob is no music), though an empty cipher text alone does not decrypt.
    static std::string Decode(std::span<const uint8_t> blob) {
        return blob.empty() ? std::string() : Decrypt(Decompress(blob));
    }
};

}  // namespace velvane
