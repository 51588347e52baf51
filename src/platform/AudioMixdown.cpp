/*
 * Adds voices onto a stereo buffer at the output rate, leaving what is already there, and limits
 * the sum in a separate step.
 */
#include "platform/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"

namespace velvane {

void MixVoices(std::span<const AudioSource::Voice> voices, int outputRate, std::span<float> stereo) {
    const size_t frames = stereo.size() / 2;
    if (outputRate < 1) return;
    for (const AudioSource::Voice& v : voices) {
        if (!v.clip || !v.clip->isLoaded() || v.gain == 0.0f) continue;
        const double length = v.clip->samples();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz steps by 0.5.
        const double step = double(std::max(v.pitch, 0.0f)) * v.clip->frequency() / outputRate;
        for (size_t i = 0; i < frames; ++i) {
            double frame = v.frame + double(i) * step;
            if (v.loop && length > 0) frame = std::fmod(frame, length);
            else if (frame >= length) break;
            stereo[2 * i] += v.clip->SampleAt(frame, 0) * v.gain;
            // A mono clip answers channel 1 with channel 0, so it sounds on both sides.
            stereo[2 * i + 1] += v.clip->SampleAt(frame, 1) * v.gain;
        }
    }
}

void ClampSamples(std::span<float> samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace velvane
