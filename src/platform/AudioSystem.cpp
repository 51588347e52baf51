/*
 * Turns audio files into clips and keeps the list of sources to advance. LoadClip only queues a
 * request; an update takes the queue and decodes each request, and Complete or Fail then settles
 * the clip and raises the flag that Wait watches. Decoders are asked in list order, by type when
 * the caller names one and otherwise by whether they recognise the bytes. The headless system does
 * this on the calling thread and works out output samples from the sources' voices when asked.
 */
#include "platform/AudioSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Mp3Decoder.h"
#include "platform/Services.h"

namespace velvane {
namespace {

// The bytes must lie within the span, as nothing is checked here; the bytes 0x10 0x27 read as
// 0x2710, which is 10000.
uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + size_t(i)]) << (8 * i);
    return v;
}

bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

/// One sample of a WAV data chunk as -1..1.
float ReadSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, since a sample in the file's bytes need not be aligned for
            // a float.
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return float(d);
    }
    switch (bits) {
        case 8: return (float(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16: return float(int16_t(uint16_t(p[0] | p[1] << 8))) / 32768.0f;
        case 24: {
            // The bytes fill the top of the word so that shifting down carries the sign along: FF
            // FF FF becomes 0xFFFFFF00 and then -1.
            const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            return float(v) / 8388608.0f;
        }
        default: {
            const auto v = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
            return float(double(v) / 2147483648.0);
        }
    }
}

}  // namespace

// --- WAV -------------------------------------------------------------------------------------

bool WavDecoder::Recognises(std::span<const uint8_t> bytes) const { return Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE"); }

// Walks the chunks from byte 12, skipping the ones it does not know, and returns at the first data
// chunk, so the format chunk has to come before it.
DecodedAudio DecodeWav(std::span<const uint8_t> b) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) throw AudioDecodeError("not a WAV file");
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8, available = b.size() - body;
        if (Tag(b, at, "fmt ")) {
            // The fields below take up 16 bytes, so this check keeps their reads inside the file.
            if (size < 16 || size > available) throw AudioDecodeError("WAV format chunk is broken");
            format = int(Le(b, body, 2));
            channels = int(Le(b, body + 2, 2));
            rate = Le(b, body + 4, 4);
            blockAlign = int(Le(b, body + 12, 2));
            bits = int(Le(b, body + 14, 2));
            if (format == 0xFFFE && size >= 40) format = int(Le(b, body + 24, 2));  // extensible: the sub-format
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) throw AudioDecodeError("WAV data comes before its format");
            const bool isFloat = format == 3;
            const bool supported = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                                   (isFloat && (bits == 32 || bits == 64));
            if (!supported)
                throw AudioDecodeError("unsupported WAV encoding (format " + std::to_string(format) + ", " +
                                       std::to_string(bits) + " bits)");
            const int sampleBytes = bits / 8;
            // A block smaller than its samples would let the last frame's reads run past the data;
            // the check also keeps the divisor below above zero.
            if (channels < 1 || rate < 1 || blockAlign < channels * sampleBytes)
                throw AudioDecodeError("WAV format is invalid");
            // Writers that stream often leave the size too large: take what the file holds.
            const size_t frames = std::min<size_t>(size, available) / size_t(blockAlign);
            // Only whole frames count: 1003 bytes in blocks of 4 give 250. The file's rate is
            // unsigned, so the cap at 2^30 keeps it positive as an int.
            DecodedAudio out{channels, int(std::min<uint32_t>(rate, 1u << 30)), {}};
            out.samples.reserve(frames * size_t(channels));
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < channels; ++c)
                    out.samples.push_back(
                        ReadSample(b.data() + body + f * size_t(blockAlign) + size_t(c * sampleBytes), bits, isFloat));
            return out;
        }
        if (size > available) break;
        // A 5-byte body at offset 20 puts the next header at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw AudioDecodeError(haveFormat ? "WAV file has no data" : "WAV file has no format chunk");
}

// --- Load requests ---------------------------------------------------------------------------

AudioLoadRequest::AudioLoadRequest(std::string path, AudioType type)
    : filePath(std::move(path)), audioType(type), audio(std::make_shared<AudioClip>(fs::path(filePath).stem().string())) {}

std::shared_ptr<AudioClip> AudioLoadRequest::clip() const {
    return audio->loadState() == AudioDataLoadState::Failed ? nullptr : audio;
}

detail::WaitAwaiter AudioLoadRequest::Wait() {
    // The lambda shares ownership of the request, which keeps it alive while a coroutine waits;
    // the request must therefore be held by a shared pointer already.
    return Until([self = shared_from_this()] { return self->isDone(); });
}

void AudioLoadRequest::Complete(DecodedAudio decoded) {
    audio->FinishLoading(decoded.channels, decoded.frequency, std::move(decoded.samples));
    // Stored last and with release order: a thread that sees isDone() return true then also sees
    // the samples written before it.
    done.store(true, std::memory_order_release);
}

void AudioLoadRequest::Fail(std::string message) {
    failure = std::move(message);
    audio->FailLoading();
    done.store(true, std::memory_order_release);
}

// --- Audio system ----------------------------------------------------------------------------

AudioSystem::AudioSystem(int outputSampleRate) : rate(std::max(outputSampleRate, 1)) {
    decoders.push_back(std::make_unique<WavDecoder>());
    decoders.push_back(std::make_unique<Mp3Decoder>());
}

AudioSystem& AudioSystem::Current() { return Services::Current().audio(); }

void AudioSystem::Register(AudioSource* source) {
    // A source listed twice would be advanced and mixed twice per frame.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources, source); }

void AudioSystem::AdoptFrom(AudioSystem& old) {
    // Going through Register skips sources already listed here. Decoders added to the old system
    // stay with it.
    for (AudioSource* s : old.sources) Register(s);
    old.sources.clear();
    for (auto& r : old.TakeRequests()) pending.push_back(std::move(r));
}

void AudioSystem::GetOutputSpectrum(std::span<float> bands, int channel, FftWindow window) const {
    std::fill(bands.begin(), bands.end(), 0.0f);
    if (bands.size() < 64 || bands.size() > 8192 || !std::has_single_bit(bands.size())) {
        Log::Error("the output spectrum needs a power of two from 64 to 8192 bands, not " + std::to_string(bands.size()));
        return;
    }
    spectrumSamples.resize(2 * bands.size());  // keeps the largest size read so far
    GetOutputData(spectrumSamples, channel);
    spectrum.Compute(spectrumSamples, bands, window);
}

std::shared_ptr<AudioLoadRequest> AudioSystem::LoadClip(std::string_view pathOrAddress, AudioType type) {
    constexpr std::string_view scheme = "file://";
    if (pathOrAddress.starts_with(scheme)) pathOrAddress.remove_prefix(scheme.size());
    auto request = std::make_shared<AudioLoadRequest>(std::string(pathOrAddress), type);
    pending.push_back(request);
    return request;
}

void AudioSystem::AddDecoder(std::unique_ptr<AudioDecoder> decoder) {
    if (decoder) decoders.insert(decoders.begin(), std::move(decoder));  // added ones win over the built-in
}

const AudioDecoder* AudioSystem::FindDecoder(AudioType type, std::span<const uint8_t> bytes) const {
    for (const auto& d : decoders)
        if (type == AudioType::Unknown ? d->Recognises(bytes) : d->type() == type) return d.get();
    return nullptr;
}

DecodedAudio AudioSystem::Decode(const AudioLoadRequest& request) const {
    const std::vector<uint8_t> bytes = Files::ReadBytes(request.path());
    const AudioDecoder* decoder = FindDecoder(request.type(), bytes);
    if (!decoder) {
        // Indexed by the value of AudioType, so the names must follow the enum's order.
        const char* names[] = {"this kind of", "WAV", "MP3"};
        throw AudioDecodeError(std::string("no decoder for ") + names[int(request.type())] + " audio");
    }
    return decoder->Decode(bytes);
}

void AudioSystem::Load(AudioLoadRequest& request) const {
    try {
        request.Complete(Decode(request));
    } catch (const std::exception& e) {
        request.Fail(e.what());
    }
}

std::vector<std::shared_ptr<AudioLoadRequest>> AudioSystem::TakeRequests() {
    std::vector<std::shared_ptr<AudioLoadRequest>> out;
    // Swapping empties the queue, so requests made while this batch is handled wait for the next
    // call.
    out.swap(pending);
    return out;
}

void HeadlessAudioSystem::Update(float unscaledSeconds) {
    // Advancing comes before loading, so a position that ran on while its clip loaded is fitted to
    // the clip's length in the next update.
    for (AudioSource* s : Sources()) s->Advance(unscaledSeconds);
    for (const auto& request : TakeRequests()) {
        Load(*request);
        if (!request->error().empty())
            Log::Error("cannot load the audio clip '" + request->path() + "': " + request->error());
    }
}

void HeadlessAudioSystem::GetOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const double outRate = outputSampleRate();
    const size_t n = out.size();
    for (const AudioSource* source : Sources())
        for (const AudioSource::Voice& v : source->Voices()) {
            const double framesPerOutput = v.pitch * double(v.clip->frequency()) / outRate;
            const double length = v.clip->samples();
            for (size_t i = 0; i < n; ++i) {
                // The block ends just before the play position: at frame 100 with n = 4 and half a
                // clip frame per output sample, it reads 98, 98.5, 99 and 99.5.
                double frame = v.frame - double(n - i) * framesPerOutput;
                if (v.loop && frame < 0 && length > 0) {
                    // The remainder keeps the minus sign: frame -250 in a clip of 100 gives -50,
                    // then 50.
                    frame = std::fmod(frame, length) + length;
                    // An exact multiple such as -200 comes out as 100, one past the last frame,
                    // and goes back to 0.
                    if (frame >= length) frame -= length;
                }
                out[i] += v.clip->SampleAt(frame, channel) * v.gain;
            }
        }
}

std::shared_ptr<AudioLoadRequest> LoadClipFromFile(std::string_view pathOrAddress, AudioType type) {
    return AudioSystem::Current().LoadClip(pathOrAddress, type);
}

}  // namespace velvane
