#pragma once
// The player's options beyond steering and name, kept in the stored settings: music and effects
// volume (the mixers' "volume", in decibels: 0 as made, -80 silent), fullscreen, and the audio
// offset in milliseconds (how late the sound reaches the ears, as wireless headphones have it;
// the music starts that much ahead). The start options still override the volumes.
#include <string>

#include "platform/AudioMixer.h"

namespace velvane::PlayerOptions {

inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kFullscreen = "Fullscreen";
inline constexpr const char* kAudioOffset = "AudioOffset";
inline constexpr float kSilent = -80;
inline constexpr float kMinOffset = 0, kMaxOffset = 500;  // milliseconds

/// A slider's 0..1 as decibels (0 silent, 1 as made) and back.
float VolumeFromSlider(float share);
float SliderFromVolume(float decibels);
/// "Music volume: 80%".
std::string VolumeText(const std::string& what, float decibels);

float MusicVolume();
float EffectsVolume();
bool Fullscreen();
/// Clamped to kMinOffset..kMaxOffset.
float AudioOffsetMs();
void SetAudioOffsetMs(float ms);

/// Sets both mixers from the stored volumes.
void ApplyVolumes(AudioMixer& effects, AudioMixer& music);

}  // namespace velvane::PlayerOptions
