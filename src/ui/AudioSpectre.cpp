/*
 * Averages the absolute sample values at the source's play position on a timer and writes the
 * scaled result to a shared number. Awake must come first: it sizes the buffer and gives the
 * speakers the number's address.
 */
#include "ui/AudioSpectre.h"

#include <algorithm>
#include <cmath>

#include "objects/SpeakerObj.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace velvane {

void AudioSpectre::Awake() {
    if (!audioSource) Log::Error("AudioSpectre: no audioSource has been set");
    clipSampleData.assign(size_t(std::max(sampleDataLength, 0)), 0.0f);
    // The speakers sit below this layer; they read the loudness through their hook.
    SpeakerObj::musicLoudness = &clipLoudness;
}

void AudioSpectre::Update() {
    currentUpdateTime += Time::DeltaTime();
    if (currentUpdateTime < updateStep) return;
    currentUpdateTime = 0;
    Measure();
}

void AudioSpectre::Measure() {
    const AudioSource* source = audioSource.Get();
    // Returning here leaves the last loudness standing; the check for an empty buffer also
    // prevents a division by zero.
    if (!source || !source->clip || clipSampleData.empty()) return;  // nothing to measure
    source->clip->GetData(clipSampleData, source->timeSamples());
    float sum = 0;
    for (float s : clipSampleData) sum += std::abs(s);
    clipLoudness = sum / float(clipSampleData.size()) / div;
}

}  // namespace velvane
