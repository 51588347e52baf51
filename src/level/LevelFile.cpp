/*
 * Cuts a level file into its four blobs and puts them together again, from bytes in memory or
 * straight from disk. Parse and the partial readers share BlobReader for the length fields and
 * CutShort for the error, so they word the same damage alike. Blobs stay encoded until DecodeText
 * or DecodeTexts makes text of them; in the other direction Encode makes the blobs that Write
 * builds into a file. Reading from a path calls LevelTextKey::Prepare before the file is opened,
 * so the key can be derived while the disk is busy.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <fstream>

#include "core/MainValues.h"
#include "level/GZip.h"
#include "level/LevelTextKey.h"
#include "platform/Files.h"

namespace velvane::LevelFile {
namespace {

using GlobalValues::MainValues;

// Build writes kSignature but IsLevelFile compares with levelIdentifier. If the two drifted apart,
// saved files would not be recognised on loading, so the build stops instead.
static_assert(std::equal(MainValues::levelIdentifier.begin(), MainValues::levelIdentifier.end(), kSignature.begin()),
              "the written signature starts with the level signature");

constexpr size_t kSignatureSize = 8;
// A bare 8-byte signature is no level file. With 9 bytes the file counts as one and then fails
// because its header length is missing.
constexpr size_t kMinimumSize = kSignatureSize + 1;
// In the order the blobs are stored; Parse and the partial readers index it by blob number.
constexpr const char* kBlobNames[] = {"header", "events", "data", "music"};

bool IsLevelFile(std::span<const uint8_t> bytes) {
    // The size must be tested first: this form of std::equal is given no end for `bytes` and would
    // read past a shorter input.
    return bytes.size() >= kMinimumSize &&
           std::equal(MainValues::levelIdentifier.begin(), MainValues::levelIdentifier.end(), bytes.begin());
}

[[noreturn]] void CutShort(std::string_view blob, size_t length, size_t left) {
    throw LevelFileError("level file is truncated: the " + std::string(blob) + " blob is cut short (" +
                         std::to_string(left) + " of its " + std::to_string(length) + " bytes are there)");
}

/// Walks the blobs after the signature.
class BlobReader {
public:
    // Needs at least kSignatureSize bytes. The class relies on pos never passing bytes.size(), or
    // the subtractions below would wrap to a huge remainder.
    explicit BlobReader(std::span<const uint8_t> bytes) : bytes(bytes), pos(kSignatureSize) {}

    size_t Length(std::string_view blob) {
        if (bytes.size() - pos < 4)
            throw LevelFileError("level file is truncated: the " + std::string(blob) + " length is missing");
        // Joined as unsigned, so that shifting into the top bit is well defined, and only then
        // made signed: 2C 01 00 00 is 300, FF FF FF FF is -1.
        const int32_t n = int32_t(uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 |
                                  uint32_t(bytes[pos + 2]) << 16 | uint32_t(bytes[pos + 3]) << 24);
        pos += 4;
        if (n < 0)
            throw LevelFileError("level file is damaged: the " + std::string(blob) + " length is negative (" +
                                 std::to_string(n) + ")");
        return size_t(n);
    }

    std::vector<uint8_t> Blob(std::string_view blob) {
        const size_t length = Length(blob);  // moves past the length field first
        // A blob cut short is refused, the music too: it would decode and stop half-way.
        if (length > bytes.size() - pos) CutShort(blob, length, bytes.size() - pos);
        std::vector<uint8_t> out(bytes.begin() + pos, bytes.begin() + pos + length);
        pos += length;
        return out;
    }

private:
    std::span<const uint8_t> bytes;
    size_t pos;
};

void AppendBlob(std::vector<uint8_t>& out, std::span<const uint8_t> blob) {
    // The largest value the signed length field can hold; one byte more would read back as a
    // negative length.
    if (blob.size() > size_t(INT32_MAX)) throw LevelFileError("a level blob is larger than 2 GiB");
    const uint32_t n = uint32_t(blob.size());
    // Low byte first, the order BlobReader::Length expects: 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(n >> shift));
    out.insert(out.end(), blob.begin(), blob.end());
}

}  // namespace

std::optional<LevelBlobs> Parse(std::span<const uint8_t> bytes) {
    if (!IsLevelFile(bytes)) return std::nullopt;
    BlobReader reader(bytes);
    LevelBlobs blobs;
    // Each call leaves the reader at the next blob, so these calls must follow the order in the
    // file.
    blobs.header = reader.Blob(kBlobNames[0]);
    blobs.events = reader.Blob(kBlobNames[1]);
    blobs.data = reader.Blob(kBlobNames[2]);
    blobs.music = reader.Blob(kBlobNames[3]);
    return blobs;
}

std::vector<uint8_t> Build(const LevelBlobs& blobs) {
    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    // The 16 is four length fields of 4 bytes, which makes this the exact final size.
    out.reserve(kSignatureSize + 16 + blobs.header.size() + blobs.events.size() + blobs.data.size() +
                blobs.music.size());
    for (const auto* blob : {&blobs.header, &blobs.events, &blobs.data, &blobs.music}) AppendBlob(out, *blob);
    return out;
}

std::optional<LevelBlobs> Read(const std::filesystem::path& path) {
    LevelTextKey::Prepare();
    return Parse(Files::ReadBytes(path));
}

// Build runs to its end first, so a blob that is too large throws before the file is touched.
void Write(const std::filesystem::path& path, const LevelBlobs& blobs) { Files::WriteAtomic(path, Build(blobs)); }

std::optional<std::vector<uint8_t>> ReadHeaderBlob(const std::filesystem::path& path) {
    LevelTextKey::Prepare();
    std::uintmax_t size = 0;
    std::ifstream in = Files::OpenToRead(path, size);
    // The signature, the header length and the header blob: never more than the file holds.
    std::vector<uint8_t> prefix(size_t(std::min<uintmax_t>(size, kSignatureSize + 4)));
    in.read(reinterpret_cast<char*>(prefix.data()), std::streamsize(prefix.size()));
    if (!in) throw FileError("cannot read " + path.string());
    if (!IsLevelFile(prefix)) return std::nullopt;
    // A file of 10 bytes gives a prefix of 10: the signature passes, and Length then finds only 2
    // of its 4 bytes and reports the length as missing.
    BlobReader reader(prefix);
    const size_t length = reader.Length(kBlobNames[0]);
    if (length > size - prefix.size()) CutShort(kBlobNames[0], length, size_t(size - prefix.size()));
    std::vector<uint8_t> blob(length);
    // A zero length skips the read and returns an empty blob, which callers can tell from the
    // nullopt of a file that is no level file.
    if (length && !in.read(reinterpret_cast<char*>(blob.data()), std::streamsize(length)))
        throw FileError("cannot read " + path.string());
    return blob;
}

namespace {

/// The text blobs of the file. With `musicBytes`, also the music's length, and a blob cut short
/// is an error as it is to Read; without, a text blob cut short is read as far as it goes.
std::optional<LevelBlobs> ReadTexts(const std::filesystem::path& path, size_t* musicBytes) {
    LevelTextKey::Prepare();
    std::uintmax_t size = 0;
    std::ifstream in = Files::OpenToRead(path, size);
    // The bytes not yet read. Each call of `read` lowers it, so the checks below compare a length
    // with what really follows.
    uintmax_t left = size;
    // Reads up to n bytes (never more than the file holds), as a blob cut at the end would be.
    const auto read = [&](size_t n) {
        std::vector<uint8_t> bytes(size_t(std::min<uintmax_t>(n, left)));
        if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
            throw FileError("cannot read " + path.string());
        left -= bytes.size();
        return bytes;
    };
    // The length field that follows, read where BlobReader expects one.
    const auto length = [&](int k) {
        // Zeros stand in for the signature that BlobReader skips. At the end of the file fewer
        // than 4 bytes follow them, and Length raises its usual error.
        std::vector<uint8_t> field(kSignatureSize, 0);
        const std::vector<uint8_t> bytes = read(4);
        field.insert(field.end(), bytes.begin(), bytes.end());
        return BlobReader(field).Length(kBlobNames[k]);
    };
    const std::vector<uint8_t> signature = read(kSignatureSize);
    // The size test comes first because `signature` is shorter than 8 bytes for a tiny file.
    if (size < kMinimumSize || !std::equal(MainValues::levelIdentifier.begin(), MainValues::levelIdentifier.end(),
                                           signature.begin()))
        return std::nullopt;
    LevelBlobs blobs;
    std::vector<uint8_t>* texts[] = {&blobs.header, &blobs.events, &blobs.data};
    for (int k = 0; k < 3; ++k) {
        const size_t n = length(k);
        // Without musicBytes, `read` clamps instead: a length of 500 with 200 bytes left gives
        // 200. Only the data blob can end that way unnoticed, as after a shortened header or
        // events blob the next length is missing.
        if (musicBytes && n > left) CutShort(kBlobNames[k], n, size_t(left));
        *texts[k] = read(n);
    }
    if (musicBytes) {
        *musicBytes = length(3);
        // Comparing the length is enough to find music that is cut short, without loading it.
        if (*musicBytes > left) CutShort(kBlobNames[3], *musicBytes, size_t(left));
    }
    return blobs;
}

}  // namespace

std::optional<LevelBlobs> ReadTextBlobs(const std::filesystem::path& path) { return ReadTexts(path, nullptr); }

std::optional<LevelBlobs> ReadTextBlobs(const std::filesystem::path& path, size_t& musicBytes) {
    return ReadTexts(path, &musicBytes);
}

std::optional<std::string> ReadHeader(const std::filesystem::path& path) {
    auto blob = ReadHeaderBlob(path);
    if (!blob) return std::nullopt;
    return DecodeText(*blob, kBlobNames[0]);
}

namespace {

// Marked noreturn, so DecodeText can end in its catch block without returning a value.
[[noreturn]] void Damaged(std::string_view which, const CodecError& e) {
    throw LevelFileError(std::string(which) + " text is damaged: " + e.what());
}

}  // namespace

std::string DecodeText(std::span<const uint8_t> blob, std::string_view which) {
    try {
        return GZip::Decode(blob);
    } catch (const CodecError& e) {
        Damaged(which, e);
    }
}

std::array<std::string, 3> DecodeTexts(const LevelBlobs& blobs) {
    const std::vector<uint8_t>* texts[] = {&blobs.header, &blobs.events, &blobs.data};
    std::array<std::string, 3> inflated;
    // Failures are kept, not thrown, so that the second loop reports in blob order: a header that
    // fails to decrypt is named before events that failed to inflate.
    std::optional<CodecError> failed[3];
    for (int k = 0; k < 3; ++k) {
        try {
            inflated[k] = GZip::Decompress(*texts[k]);
        } catch (const CodecError& e) {
            failed[k] = e;
        }
    }
    std::array<std::string, 3> decoded;
    for (int k = 0; k < 3; ++k) {
        if (failed[k]) Damaged(kBlobNames[k], *failed[k]);
        if (texts[k]->empty()) continue;  // the empty text, as Decode has it
        try {
            decoded[k] = GZip::Decrypt(inflated[k]);
        } catch (const CodecError& e) {
            Damaged(kBlobNames[k], e);
        }
    }
    return decoded;
}

LevelBlobs Encode(std::string_view header, std::string_view events, std::string_view data,
                  std::vector<uint8_t> music) {
    auto encode = [](std::string_view text, std::string_view which) {
        try {
            return GZip::Encode(text);
        } catch (const CodecError& e) {
            throw LevelFileError(std::string(which) + " text cannot be saved: " + e.what());
        }
    };
    // Braced initialisers run left to right, so when several texts fail, the header's error is the
    // one thrown. The music passes through unencoded.
    return {encode(header, kBlobNames[0]), encode(events, kBlobNames[1]), encode(data, kBlobNames[2]),
            std::move(music)};
}

}  // namespace velvane::LevelFile
