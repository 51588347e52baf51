/*
 * Converts between slider shares and decibels, and reads the stored volumes and audio offset
 * clamped to their ranges.
 */
#include "ui/PlayerOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"

namespace velvane::PlayerOptions {

float VolumeFromSlider(float share) {
    // Written as a negation so that NaN counts as silent too. A share of 0.1 gives 20 * log10(0.1)
    // = -20 dB, and 0.5 gives about -6 dB.
    if (!(share > 0.001f)) return kSilent;
    return std::max(kSilent, 20 * std::log10(std::min(share, 1.0f)));
}

float SliderFromVolume(float decibels) {
    if (!(decibels > kSilent)) return 0;
    return std::clamp(std::pow(10.0f, decibels / 20), 0.0f, 1.0f);
}

// Goes back through the slider's scale, so -20 dB reads as 10% and kSilent as 0%.
std::string VolumeText(const std::string& what, float decibels) {
    return what + ": " + std::to_string(int(std::lround(100 * SliderFromVolume(decibels)))) + "%";
}

float MusicVolume() { return std::clamp(Settings::GetFloat(kMusicVolume, 0), kSilent, 0.0f); }
float EffectsVolume() { return std::clamp(Settings::GetFloat(kEffectsVolume, 0), kSilent, 0.0f); }
bool Fullscreen() { return Settings::GetFloat(kFullscreen, 0) != 0; }

float AudioOffsetMs() {
    const float ms = Settings::GetFloat(kAudioOffset, 0);
    // std::clamp would let NaN through, so a value that is not finite becomes 0, no offset.
    return std::isfinite(ms) ? std::clamp(ms, kMinOffset, kMaxOffset) : 0;
}

void SetAudioOffsetMs(float ms) { Settings::SetFloat(kAudioOffset, std::clamp(ms, kMinOffset, kMaxOffset)); }

void ApplyVolumes(AudioMixer& effects, AudioMixer& music) {
    effects.SetFloat("volume", EffectsVolume());
    music.SetFloat("volume", MusicVolume());
}

}  // namespace velvane::PlayerOptions
