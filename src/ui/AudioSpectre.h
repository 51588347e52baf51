#pragma once
// Measures how loud one sound source (the level's music) is where it is playing: every
// `updateStep` seconds it reads `sampleDataLength` samples of the source's clip from the current
// play position and publishes their mean absolute value ÷ `div` as one process-wide number. The
// speakers on the track shake with it.
#include <vector>

#include "core/Globals.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class AudioSpectre : public Component {
public:
    /// The latest loudness measured. Written only by AudioSpectre; everything else reads it.
    static inline float& clipLoudness = GlobalValues::globals.clipLoudness;

    Ref<AudioSource> audioSource;  // the source measured
    float updateStep = 0.1f;       // seconds between measurements
    float div = 1;                 // divisor applied to the loudness
    int sampleDataLength = 1024;   // samples (interleaved, all channels) per measurement

protected:
    void Awake() override;
    void Update() override;

private:
    void Measure();

    float currentUpdateTime = 0;
    std::vector<float> clipSampleData;
};

}  // namespace velvane
