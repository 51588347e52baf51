#pragma once
// A sound in memory: interleaved float samples (-1..1) with a channel count and a sample rate.
// A clip can be created empty and filled later, so that a decode may run on another thread: it
// reads as Loading until FinishLoading (or FailLoading) publishes the samples.
#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velvane {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    /// A loaded clip of interleaved samples (a trailing partial frame is dropped).
    AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved);
    /// An empty clip that is still being loaded.
    explicit AudioClip(std::string name);
    AudioClip(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    AudioDataLoadState loadState() const { return state.load(std::memory_order_acquire); }
    bool isLoaded() const { return loadState() == AudioDataLoadState::Loaded; }
    /// 0 until loaded.
    int channels() const { return isLoaded() ? channelCount : 0; }
    int frequency() const { return isLoaded() ? rate : 0; }
    /// Sample frames per channel.
    int samples() const { return isLoaded() ? frameCount : 0; }
    /// Seconds.
    float length() const { return isLoaded() && rate > 0 ? float(frameCount) / float(rate) : 0.0f; }

    /// Copies interleaved samples into `out` starting at sample frame `offsetSamples`, wrapping
    /// round to the start at the end of the clip. False (and `out` zeroed) while not loaded.
    bool GetData(std::span<float> out, int offsetSamples) const;
    /// One sample of one channel at a fractional frame position (linear between frames; 0 outside
    /// the clip). A channel beyond the clip's channels reads channel 0.
    float SampleAt(double frame, int channel) const;

    /// Publishes the samples of a loading clip (any thread); returns false when it was not loading.
    bool FinishLoading(int channels, int frequency, std::vector<float> interleaved);
    bool FailLoading();

private:
    void Store(int channels, int frequency, std::vector<float> interleaved);

    std::string clipName;
    int channelCount = 0;
    int rate = 0;
    int frameCount = 0;
    std::vector<float> data;
    std::atomic<AudioDataLoadState> state{AudioDataLoadState::Unloaded};
};

}  // namespace velvane
