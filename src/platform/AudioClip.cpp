/*
 * Holds decoded samples and hands them out by block or at a fractional position. The atomic state
 * guards the plain fields: they are written first and then published by a release store, and
 * readers check for Loaded with an acquire load before touching them.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace velvane {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved)
    : clipName(std::move(name)) {
    Store(channels, frequency, std::move(interleaved));
    state.store(AudioDataLoadState::Loaded, std::memory_order_release);
}

AudioClip::AudioClip(std::string name) : clipName(std::move(name)) {
    state.store(AudioDataLoadState::Loading, std::memory_order_release);
}

void AudioClip::Store(int channels, int frequency, std::vector<float> interleaved) {
    channelCount = std::max(channels, 1);
    rate = std::max(frequency, 1);
    // Whole frames only: 7 samples in stereo make 3 frames, and the seventh is cut off.
    frameCount = int(interleaved.size() / size_t(channelCount));
    interleaved.resize(size_t(frameCount) * size_t(channelCount));
    data = std::move(interleaved);
}

bool AudioClip::FinishLoading(int channels, int frequency, std::vector<float> interleaved) {
    if (state.load(std::memory_order_acquire) != AudioDataLoadState::Loading) return false;
    Store(channels, frequency, std::move(interleaved));
    state.store(AudioDataLoadState::Loaded, std::memory_order_release);
    return true;
}

bool AudioClip::FailLoading() {
    if (state.load(std::memory_order_acquire) != AudioDataLoadState::Loading) return false;
    state.store(AudioDataLoadState::Failed, std::memory_order_release);
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!isLoaded() || data.empty()) return false;
    const size_t total = data.size();
    // Data that isn't empty holds at least one whole frame, so the modulo never divides by zero.
    // Negative offsets start at 0.
    size_t i = (size_t(std::max(offsetSamples, 0)) % size_t(frameCount)) * size_t(channelCount);
    for (float& v : out) {
        v = data[i];
        if (++i == total) i = 0;
    }
    return true;
}

float AudioClip::SampleAt(double frame, int channel) const {
    // Written as a negation so that NaN gives silence too.
    if (!isLoaded() || frameCount == 0 || !(frame >= 0) || frame >= double(frameCount)) return 0.0f;
    const int c = channel >= 0 && channel < channelCount ? channel : 0;
    const auto i = size_t(frame);
    const float t = float(frame - double(i));
    const float a = data[i * size_t(channelCount) + size_t(c)];
    // The last frame has no successor and blends with itself. At frame 2.25, values 0.4 and 0.8
    // give 0.5.
    const float b = i + 1 < size_t(frameCount) ? data[(i + 1) * size_t(channelCount) + size_t(c)] : a;
    return a + (b - a) * t;
}

}  // namespace velvane
