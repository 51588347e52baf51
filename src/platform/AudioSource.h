#pragma once
// A sound source component. It plays its clip (and any one-shots) while enabled on an active
// object; the audio system advances it once per frame with unscaled time. A clip that ends stops
// the source and rewinds it, unless it loops. The play position survives Stop only as a seek:
// SetTime then Play starts from there.
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace velvane {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; below 0 counts as 0
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays whenever the source is enabled
    /// The mixer group the source goes through (it must outlive the source); null: straight out.
    AudioMixer* outputMixer = nullptr;

    /// Plays the clip from the current position (from the start again when already playing).
    /// A clip still loading plays unheard: the position runs on from now, and once the clip has
    /// loaded it is heard from there, so music started early is still in time (a failed load
    /// stops the source). Does nothing without a clip; warns on a disabled source.
    void Play();
    /// Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing; }

    /// Play position in seconds.
    float time() const { return float(seconds); }
    /// Seeks; clamped to 0..length (wrapped for a looping clip). Past the end a playing source ends
    /// in its next update. While the clip loads the position is kept as asked and fitted to the
    /// clip once it has loaded.
    void SetTime(float t);
    /// Play position in sample frames of the clip.
    int timeSamples() const;
    void SetTimeSamples(int samples);

    /// Plays another clip over the source's own, at volume × volumeScale, until it ends.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    int oneShotsPlaying() const { return int(oneShots.size()); }

    // Used by audio systems.
    struct Voice {
        const AudioClip* clip;
        double frame;  // play position in the clip's sample frames
        float gain;    // volume, mute and mixer applied
        float pitch;
        bool loop;
    };
    /// What the source is playing now: its clip, then its one-shots.
    std::vector<Voice> Voices() const;
    /// Volume with mute and the mixer's gain applied.
    float Gain() const;
    /// Moves every play position on by `unscaledSeconds` × pitch; ends or loops finished clips.
    void Advance(double unscaledSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double seconds;
        float volumeScale;
    };
    bool CanPlay(const char* what) const;
    double seconds = 0;
    bool playing = false;
    bool paused = false;
    std::vector<OneShot> oneShots;
};

}  // namespace velvane
