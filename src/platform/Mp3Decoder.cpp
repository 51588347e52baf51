#include "platform/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace velvane {
namespace {

/// The bytes being decoded, read by mpg123 through its replaceable reader.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

mpg123_ssize_t ReadStream(void* handle, void* out, size_t count) {
    auto& s = *static_cast<MemoryStream*>(handle);
    const size_t n = std::min(count, s.bytes.size() - s.at);
    std::copy_n(s.bytes.data() + s.at, n, static_cast<uint8_t*>(out));
    s.at += n;
    return mpg123_ssize_t(n);
}

off_t SeekStream(void* handle, off_t offset, int whence) {
    auto& s = *static_cast<MemoryStream*>(handle);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s.at) : off_t(s.bytes.size());
    const off_t to = base + offset;
    if (to < 0 || to > off_t(s.bytes.size())) return -1;
    s.at = size_t(to);
    return to;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

bool FloatOutputBuiltIn() {
    const int* list = nullptr;
    size_t count = 0;
    mpg123_encodings(&list, &count);
    return std::find(list, list + count, int(MPG123_ENC_FLOAT_32)) != list + count;
}

/// A handle that reads `stream` and puts out float samples (or 16-bit ones where this libmpg123
/// was built without float output) at the stream's own rate and channel count.
Handle Open(MemoryStream& stream, bool floatOutput) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });  // needed by libmpg123 before 1.27
    int error = MPG123_OK;
    Handle h(mpg123_new(nullptr, &error));
    if (!h) throw AudioDecodeError(std::string("cannot start the MP3 decoder: ") + mpg123_plain_strerror(error));
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);  // no printing on damaged frames
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    const int encoding = floatOutput ? MPG123_ENC_FLOAT_32 : MPG123_ENC_SIGNED_16;
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, encoding);
    if (mpg123_replace_reader_handle(h.get(), ReadStream, SeekStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK)
        throw AudioDecodeError(std::string("cannot open the MP3 data: ") + mpg123_strerror(h.get()));
    return h;
}

void Append(std::vector<float>& out, const uint8_t* block, size_t bytes, bool isFloat) {
    if (isFloat) {
        const size_t n = bytes / sizeof(float);
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, block, n * sizeof(float));
        return;
    }
    for (size_t i = 0; i + 1 < bytes; i += 2) out.push_back(float(int16_t(uint16_t(block[i] | block[i + 1] << 8))) / 32768.0f);
}

}  // namespace

bool Mp3Decoder::Recognises(std::span<const uint8_t> b) const {
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
    if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int version = (b[1] >> 3) & 3, layer = (b[1] >> 1) & 3, bitrate = b[2] >> 4, rate = (b[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

DecodedAudio DecodeMp3(std::span<const uint8_t> bytes) {
    MemoryStream stream{bytes};
    const bool isFloat = FloatOutputBuiltIn();
    Handle h = Open(stream, isFloat);
    DecodedAudio out;
    std::vector<uint8_t> block(1 << 16);
    for (;;) {
        size_t got = 0;
        const int result = mpg123_read(h.get(), block.data(), block.size(), &got);
        if (got > 0) Append(out.samples, block.data(), got, isFloat);
        if (result == MPG123_OK) continue;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            // A stream that changes its rate or channels part-way keeps the part decoded so far.
            if (!out.samples.empty() && (rate != out.frequency || channels != out.channels)) break;
            out.frequency = int(rate);
            out.channels = channels;
            // A three-minute song is tens of megabytes: size it once where the stream tells its length.
            if (const off_t frames = mpg123_length(h.get()); frames > 0 && out.samples.empty())
                out.samples.reserve(size_t(frames) * size_t(channels));
            continue;
        }
        if (result == MPG123_DONE) break;
        // A damaged tail ends the sound; data that never held a frame is not MP3 at all.
        if (out.samples.empty())
            throw AudioDecodeError(std::string("cannot decode the MP3 data: ") + mpg123_strerror(h.get()));
        break;
    }
    if (out.samples.empty() || out.channels < 1 || out.frequency < 1)
        throw AudioDecodeError("no MP3 audio in the data");
    return out;
}

}  // namespace velvane
