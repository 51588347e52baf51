#pragma once
// Mixing sound sources' voices into an output block, the part of a sound backend that needs no
// device: the backend calls it once per frame with the voices' positions at the frame's start.
#include <span>

#include "platform/AudioSource.h"

namespace velvane {

/// Adds `voices` to `stereo` (interleaved left, right; stereo.size() / 2 frames at `outputRate`),
/// each from its position onwards at its pitch and gain, read between sample frames. A mono clip
/// feeds both sides; a clip of more channels gives its first two. A voice that does not loop
/// falls silent at its clip's end; one that loops wraps round.
void MixVoices(std::span<const AudioSource::Voice> voices, int outputRate, std::span<float> stereo);

/// Clamps every sample to -1..1 (what the device can play).
void ClampSamples(std::span<float> samples);

}  // namespace velvane
