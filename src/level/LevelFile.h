#pragma once
// The level file container: an 8-byte signature, then four length-prefixed blobs (header,
// events, data texts as codec blobs, then the music as raw MP3 bytes). Lengths are signed
// 32-bit little-endian. Bytes after the music are ignored.
//
// Reading never allocates more than the file holds: a length beyond the end (a file cut short)
// and a negative length are errors naming the blob. Each read of a file starts deriving the
// level-text key (LevelTextKey::Prepare), as its texts are decoded next.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velvane {

/// A level file that has the signature but cannot be read, or a text in it that does not decode.
struct LevelFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The four blobs of a level file as stored.
struct LevelBlobs {
    std::vector<uint8_t> header;
    std::vector<uint8_t> events;
    std::vector<uint8_t> data;
    std::vector<uint8_t> music;
};

namespace LevelFile {

/// Signature written on save; the eighth byte is ignored when reading.
inline constexpr std::array<uint8_t, 8> kSignature{0x6C, 0x06, 0x05, 0x4C, 0x35, 0x5F, 0x7F, 0x01};
/// Music blob of a level without music; any music blob shorter than 5 bytes means none.
inline const std::vector<uint8_t> kNoMusic{0, 0, 0, 0};
inline bool HasMusic(std::span<const uint8_t> music) { return music.size() >= 5; }

/// The blobs of a level file, or nothing when the bytes are no level file (fewer than 9
/// bytes, or the first 7 are not the level signature). Throws LevelFileError when truncated
/// (a length field missing or a blob cut short, the music included) or a length is negative.
std::optional<LevelBlobs> Parse(std::span<const uint8_t> bytes);
/// The file bytes for these blobs, with the full signature.
std::vector<uint8_t> Build(const LevelBlobs& blobs);

/// Parse of a file's bytes; FileError when it cannot be read.
std::optional<LevelBlobs> Read(const std::filesystem::path& path);
/// Writes atomically: a failed write leaves the old file as it was.
void Write(const std::filesystem::path& path, const LevelBlobs& blobs);

/// The three text blobs, read without the music that follows them (the library lists many
/// levels, and a level's music is most of its file); `music` stays empty. Same results and
/// errors as Read otherwise.
std::optional<LevelBlobs> ReadTextBlobs(const std::filesystem::path& path);
/// ReadTextBlobs with Read's results and errors, the music's included, except that the music
/// is not read: its length goes to `musicBytes` (a description of the file needs no more).
std::optional<LevelBlobs> ReadTextBlobs(const std::filesystem::path& path, size_t& musicBytes);
/// Only the header blob, read without loading the rest of the file (the library lists many).
std::optional<std::vector<uint8_t>> ReadHeaderBlob(const std::filesystem::path& path);
/// The decoded header text of a level file, or nothing when it is no level file.
std::optional<std::string> ReadHeader(const std::filesystem::path& path);

/// Decodes a text blob; a failure becomes LevelFileError "<which> text is damaged: <why>".
std::string DecodeText(std::span<const uint8_t> blob, std::string_view which);
/// The three texts of `blobs` (header, events, data), each as DecodeText gives it, with the
/// error of the first that does not decode. All are inflated before any is decrypted, so that
/// the key derivation the file's read started has that time to finish.
std::array<std::string, 3> DecodeTexts(const LevelBlobs& blobs);
/// Encodes the three texts (before anything is written, so a bad text writes nothing).
LevelBlobs Encode(std::string_view header, std::string_view events, std::string_view data,
                  std::vector<uint8_t> music);

}  // namespace LevelFile
}  // namespace velvane
