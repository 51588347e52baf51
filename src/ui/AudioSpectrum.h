#pragma once
// Measures the bass of everything the program plays: each frame it reads the spectrum of the
// audio output and publishes its lowest band (× 100) as one process-wide number, which the
// beat detectors (AudioSyncer) read.
#include <vector>

#include "core/Globals.h"
#include "platform/Component.h"

namespace velvane {

class AudioSpectrum : public Component {
public:
    /// The lowest band of the output spectrum × 100, as measured in the latest frame. Written
    /// only by AudioSpectrum; everything else reads it.
    static inline float& spectrumValue = GlobalValues::globals.spectrumValue;

    static constexpr int kBands = 128;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<float> spectrum;
};

}  // namespace velvane
