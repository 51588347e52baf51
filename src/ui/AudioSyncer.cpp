/*
 * Compares the level of this frame with that of the last to find threshold crossings.
 */
#include "ui/AudioSyncer.h"

#include "platform/Time.h"
#include "ui/AudioSpectrum.h"

namespace velvane {

void AudioSyncer::OnUpdate() {
    previousAudioValue = audioValue;
    audioValue = AudioSpectrum::spectrumValue;
    const bool fell = previousAudioValue > bias && audioValue <= bias;
    const bool rose = previousAudioValue <= bias && audioValue > bias;
    // A crossing that comes too soon is dropped, not postponed.
    if ((fell || rose) && timer > timeStep) OnBeat();
    timer += Time::DeltaTime();
}

void AudioSyncer::OnBeat() {
    timer = 0;
    m_isBeat = true;
}

}  // namespace velvane
