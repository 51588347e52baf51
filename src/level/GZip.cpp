#include "level/GZip.h"

#include <openssl/evp.h>
#include <utf8cpp/utf8.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "level/LevelTextKey.h"

namespace velvane {
namespace {

constexpr size_t kBlock = 16;

// ---- UTF-16LE ----

std::vector<unsigned char> Utf16LeBytes(std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    try {
        utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(units));
    } catch (const utf8::exception&) {
        throw CodecError("text is not valid UTF-8");
    }
    std::vector<unsigned char> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    return bytes;
}

/// Whether the four UTF-16LE units in `bytes` are all ASCII.
bool FourAscii(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0xFF80FF80FF80FF80ull) == 0;
}

std::string FromUtf16Le(std::span<const unsigned char> bytes) {
    if (bytes.size() % 2 != 0) throw CodecError("text is not valid UTF-16 (odd number of bytes)");
    // Level texts are nearly all ASCII: runs of four ASCII units are copied at once into a
    // buffer of the text's size, and the rest is converted, surrogate pairs checked, one by one.
    const size_t n = bytes.size() / 2;
    auto unit = [&](size_t i) { return uint32_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    std::string out(n, '\0');
    size_t w = 0;
    const auto put = [&](uint32_t c) {
        if (w == out.size()) out.resize(out.size() + out.size() / 2 + 4);
        out[w++] = char(c);
    };
    for (size_t i = 0; i < n;) {
        if (i + 4 <= n && w + 4 <= out.size() && FourAscii(bytes.data() + 2 * i)) {
            for (int k = 0; k < 4; ++k) out[w + k] = char(bytes[2 * (i + k)]);
            w += 4, i += 4;
            continue;
        }
        uint32_t cp = unit(i++);
        if (cp < 0x80) {
            put(cp);
            continue;
        }
        if (cp >= 0xD800 && cp < 0xDC00) {
            if (i >= n || unit(i) < 0xDC00 || unit(i) >= 0xE000)
                throw CodecError("text is not valid UTF-16 (lone surrogate)");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i++) - 0xDC00);
        } else if (cp >= 0xDC00 && cp < 0xE000) {
            throw CodecError("text is not valid UTF-16 (lone surrogate)");
        }
        if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
        } else {
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
        }
        put(0x80 | (cp & 0x3F));
    }
    out.resize(w);
    return out;
}

// The checks below run over whole texts, eight characters at a time as one 64-bit word, each
// byte tested with plain arithmetic (no branch on the character, no carry between bytes).
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

/// The high bit of each byte of `w` (all below 0x80) that lies in lo..hi.
constexpr uint64_t InRange(uint64_t w, unsigned lo, unsigned hi) {
    return (w + kOnes * (0x80 - lo)) & ~(w + kOnes * (0x7F - hi)) & kHighBits;
}

/// Whether each of the eight characters is one of `good`'s, tested word by word by `goodWord`
/// (the high bits of the good bytes) and the rest one by one.
template <typename GoodWord, typename Good>
bool AllOf(std::string_view s, GoodWord goodWord, Good good) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (goodWord(Word(s.data() + i)) != kHighBits) return false;
    for (; i < s.size(); ++i)
        if (!good(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool IsAscii(std::string_view s) {
    return AllOf(s, [](uint64_t w) { return ~w & kHighBits; }, [](unsigned char c) { return c < 0x80; });
}

// ---- Base64 (standard alphabet, "=" padding, no line breaks) ----

bool IsBase64Char(unsigned char c) {
    return unsigned(c - 'A') < 26 || unsigned(c - 'a') < 26 || unsigned(c - '0') < 10 || c == '+' || c == '/';
}

uint64_t Base64Bytes(uint64_t w) {
    if (w & kHighBits) return 0;  // a byte of 0x80 or more is none
    return InRange(w, 'A', 'Z') | InRange(w, 'a', 'z') | InRange(w, '0', '9') | InRange(w, '+', '+') |
           InRange(w, '/', '/');
}

std::string Base64Encode(std::span<const unsigned char> bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

// EVP_DecodeBlock is lenient (blanks, misplaced "="), so the text is checked here first.
std::vector<unsigned char> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CodecError("Base64 text of " + std::to_string(text.size()) + " characters is not a multiple of 4");
    if (text.size() > size_t(INT_MAX)) throw CodecError("Base64 text is too long");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Only a text that fails is searched for the place.
    const std::string_view body = text.substr(0, text.size() - padding);
    if (!AllOf(body, Base64Bytes, IsBase64Char)) {
        const size_t i = size_t(std::find_if_not(body.begin(), body.end(),
                                                 [](char c) { return IsBase64Char(static_cast<unsigned char>(c)); }) -
                                body.begin());
        throw CodecError(text[i] == '=' ? "Base64 padding is misplaced at position " + std::to_string(i)
                                        : "Base64 text has a bad character at position " + std::to_string(i));
    }
    std::vector<unsigned char> out(text.size() / 4 * 3);
    if (EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size())) < 0)
        throw CodecError("Base64 text does not decode");
    out.resize(out.size() - padding);
    return out;
}

// ---- AES-256-CBC with PKCS#7 padding ----

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// Encrypts or decrypts `bytes` where they lie: the cipher may write over its input when both
/// start at the same place and it gets the whole input at once, which spares a level's text a
/// buffer of its size more (and the page faults of filling it).
std::vector<unsigned char> RunCipher(std::vector<unsigned char> bytes, bool encrypt) {
    const LevelTextKey::Key& k = LevelTextKey::Current();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), k.cipher, nullptr, k.key.data(), k.iv.data(), encrypt) != 1)
        throw CodecError("cannot set up the level-text cipher");
    const size_t size = bytes.size();
    if (size > size_t(INT_MAX) - kBlock) throw CodecError("text is too long");
    if (encrypt) bytes.resize(size + kBlock);  // room for the padding; a decryption only shrinks
    int n = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), bytes.data(), &n, bytes.data(), int(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), bytes.data() + n, &last) != 1)
        throw CodecError(encrypt ? "cannot encrypt the text"
                                 : "cipher text does not decrypt (damaged, or made with another key)");
    bytes.resize(size_t(n + last));
    return bytes;
}

// ---- GZIP ----

constexpr int kGzipWindow = 15 + 16;  // zlib's window bits for a GZIP wrapper
constexpr size_t kChunk = 1 << 16;

template <typename Buffer, typename Step>
void Pump(z_stream& z, Buffer& out, Step step) {
    // zlib counts in 32-bit units; feed and drain in chunks so any size works.
    for (;;) {
        const size_t before = out.size();
        out.resize(before + kChunk);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        z.avail_out = uInt(kChunk);
        const bool done = step();
        out.resize(out.size() - z.avail_out);
        if (done) return;
    }
}

}  // namespace

std::vector<uint8_t> GZip::Compress(std::string_view s) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CodecError("cannot start GZIP compression");
    std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&z, &deflateEnd);
    std::vector<uint8_t> out;
    out.reserve(s.size() / 2 + 64);
    size_t offset = 0;
    Pump(z, out, [&] {
        if (z.avail_in == 0 && offset < s.size()) {
            const size_t n = std::min(s.size() - offset, size_t(UINT_MAX));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data() + offset));
            z.avail_in = uInt(n);
            offset += n;
        }
        const int rc = deflate(&z, offset == s.size() ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) throw CodecError("GZIP compression failed");
        return rc == Z_STREAM_END;
    });
    return out;
}

constexpr size_t kMaxTextBytes = size_t(64) << 20;

std::string GZip::Decompress(std::span<const uint8_t> compressed) {
    if (compressed.empty()) return {};
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) throw CodecError("cannot start GZIP decompression");
    std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&z, &inflateEnd);
    std::string out;
    // The GZIP trailer tells the unpacked size (of the last member): reserve it, within reason.
    if (compressed.size() >= 18) {
        const size_t e = compressed.size();
        const uint32_t isize = uint32_t(compressed[e - 4]) | uint32_t(compressed[e - 3]) << 8 |
                               uint32_t(compressed[e - 2]) << 16 | uint32_t(compressed[e - 1]) << 24;
        out.reserve(std::min<size_t>(isize, kMaxTextBytes) + kChunk);
    }
    size_t offset = 0;
    auto refill = [&] {
        if (z.avail_in != 0 || offset == compressed.size()) return;
        const size_t n = std::min(compressed.size() - offset, size_t(UINT_MAX));
        z.next_in = const_cast<Bytef*>(compressed.data() + offset);
        z.avail_in = uInt(n);
        offset += n;
    };
    Pump(z, out, [&] {
        // A tiny blob can inflate a thousandfold; no level text comes near this size.
        if (out.size() > kMaxTextBytes) throw CodecError("GZIP data unpacks to more than 64 MiB");
        refill();
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            refill();
            if (z.avail_in == 0) return true;
            inflateReset(&z);  // another member follows
            return false;
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && offset == compressed.size())
            throw CodecError("GZIP data is truncated");
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw CodecError(std::string("GZIP data is damaged (") + (z.msg ? z.msg : "unknown fault") + ")");
        return false;
    });
    if (!IsAscii(out) && !utf8::is_valid(out.begin(), out.end())) throw CodecError("decompressed text is not valid UTF-8");
    return out;
}

std::string GZip::Encrypt(std::string_view clearText) {
    return Base64Encode(RunCipher(Utf16LeBytes(clearText), true));
}

std::string GZip::Decrypt(std::string_view cipherText) {
    // Only a text with spaces is copied to mend them.
    std::string mended;
    if (cipherText.find(' ') != std::string_view::npos) {
        mended.assign(cipherText);
        std::replace(mended.begin(), mended.end(), ' ', '+');
        cipherText = mended;
    }
    std::vector<unsigned char> cipher = Base64Decode(cipherText);
    if (cipher.empty()) throw CodecError("cipher text is empty");
    if (cipher.size() % kBlock != 0)
        throw CodecError("cipher text of " + std::to_string(cipher.size()) + " bytes is not a whole number of blocks");
    return FromUtf16Le(RunCipher(std::move(cipher), false));
}

}  // namespace velvane
