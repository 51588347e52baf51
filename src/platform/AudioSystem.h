#pragma once
// The audio service: plays the registered sound sources, reports what the output holds (samples
// and spectrum) and loads clips from files through pluggable decoders (WAV and MP3 built in).
// The window backend mixes to the sound device; the headless system hears nothing but advances
// every play position with unscaled time and can tell what it would output.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"
#include "platform/Spectrum.h"

namespace velvane {

class AudioClip;
class AudioSource;

enum class AudioType { Unknown, WAV, MPEG };

struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

struct AudioDecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual AudioType type() const = 0;
    /// True when the bytes look like this decoder's format (used for AudioType::Unknown).
    virtual bool Recognises(std::span<const uint8_t> bytes) const = 0;
    /// Throws AudioDecodeError for data it cannot decode. May run on any thread.
    virtual DecodedAudio Decode(std::span<const uint8_t> bytes) const = 0;
};

/// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, any channel count.
DecodedAudio DecodeWav(std::span<const uint8_t> bytes);

class WavDecoder : public AudioDecoder {
public:
    AudioType type() const override { return AudioType::WAV; }
    bool Recognises(std::span<const uint8_t> bytes) const override;
    DecodedAudio Decode(std::span<const uint8_t> bytes) const override { return DecodeWav(bytes); }
};

/// A clip being loaded from a file. Its clip exists at once (in the Loading state) and is filled
/// when the load completes; on failure clip() is null and error() tells why.
class AudioLoadRequest : public std::enable_shared_from_this<AudioLoadRequest> {
public:
    AudioLoadRequest(std::string path, AudioType type);

    const std::string& path() const { return filePath; }
    AudioType type() const { return audioType; }
    bool isDone() const { return done.load(std::memory_order_acquire); }
    /// Empty unless the load failed (read once isDone()).
    const std::string& error() const { return failure; }
    std::shared_ptr<AudioClip> clip() const;
    /// `co_await request->Wait()` resumes once the load has completed.
    detail::WaitAwaiter Wait();

    // The audio system completes the request (from any thread).
    void Complete(DecodedAudio audio);
    void Fail(std::string message);

private:
    std::string filePath;
    AudioType audioType;
    std::shared_ptr<AudioClip> audio;
    std::string failure;
    std::atomic<bool> done{false};
};

class AudioSystem {
public:
    explicit AudioSystem(int outputSampleRate = 48000);
    virtual ~AudioSystem() = default;

    /// The current engine's audio system.
    static AudioSystem& Current();

    int outputSampleRate() const { return rate; }

    // Sources register while they are enabled on an active object.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    const std::vector<AudioSource*>& Sources() const { return sources; }
    /// Takes over another system's sources and unfinished loads (when a backend replaces it).
    void AdoptFrom(AudioSystem& old);

    /// Once per frame, with the frame's unscaled seconds.
    virtual void Update(float unscaledSeconds) = 0;
    /// The latest out.size() samples of one output channel (0 left, 1 right), oldest first.
    virtual void GetOutputData(std::span<float> out, int channel) const = 0;
    /// The spectrum of the latest 2 × bands.size() output samples; bands.size() must be a power of
    /// two from 64 to 8192 (otherwise an error is logged and the bands read 0). Reads share one set
    /// of buffers: call it from one thread at a time (the frame's).
    void GetOutputSpectrum(std::span<float> bands, int channel, FftWindow window) const;

    /// Starts loading a clip from a path or a "file://" address; the request completes later.
    std::shared_ptr<AudioLoadRequest> LoadClip(std::string_view pathOrAddress, AudioType type);
    /// Decoders are added before loads start (a backend may decode on a worker thread).
    void AddDecoder(std::unique_ptr<AudioDecoder> decoder);
    /// The decoder for `type`, or for AudioType::Unknown the first that recognises the bytes.
    const AudioDecoder* FindDecoder(AudioType type, std::span<const uint8_t> bytes) const;

protected:
    /// Reads and decodes one request and completes it (safe on a worker thread).
    void Load(AudioLoadRequest& request) const;
    /// Reads and decodes one request without completing it (safe on a worker thread); throws
    /// AudioDecodeError, or the file error, when it cannot.
    DecodedAudio Decode(const AudioLoadRequest& request) const;
    /// Takes the requests made since the last call.
    std::vector<std::shared_ptr<AudioLoadRequest>> TakeRequests();

private:
    int rate;
    std::vector<AudioSource*> sources;
    std::vector<std::unique_ptr<AudioDecoder>> decoders;
    std::vector<std::shared_ptr<AudioLoadRequest>> pending;
    // Kept between spectrum reads so that a read each frame allocates nothing.
    mutable std::vector<float> spectrumSamples;
    mutable SpectrumAnalyzer spectrum;
};

/// Hears nothing: play positions advance with the frames' unscaled time, clips end or loop, and
/// loads complete in the frame after they were requested.
class HeadlessAudioSystem : public AudioSystem {
public:
    using AudioSystem::AudioSystem;
    void Update(float unscaledSeconds) override;
    /// What the playing sources would output now: each source's samples just before its play
    /// position, at its volume, pitch and mixer gain, summed.
    void GetOutputData(std::span<float> out, int channel) const override;
};

/// Loads a clip through the current engine's audio system.
std::shared_ptr<AudioLoadRequest> LoadClipFromFile(std::string_view pathOrAddress, AudioType type);

}  // namespace velvane
