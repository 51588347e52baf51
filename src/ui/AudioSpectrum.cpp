/*
 * Fills a fixed-size buffer from the audio output each frame and publishes its first value, scaled
 * by 100.
 */
#include "ui/AudioSpectrum.h"

#include "platform/AudioSystem.h"
#include "platform/Services.h"

namespace velvane {

void AudioSpectrum::Awake() { spectrum.assign(kBands, 0.0f); }

void AudioSpectrum::Update() {
    Services::Of(engine()).audio().GetOutputSpectrum(spectrum, 0, FftWindow::Hamming);
    if (!spectrum.empty()) spectrumValue = spectrum[0] * 100.0f;
}

}  // namespace velvane
