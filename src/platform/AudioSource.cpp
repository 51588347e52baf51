/*
 * Keeps the play state of one sound source: the clip's position in seconds, the playing and paused
 * flags, and one-shots with positions of their own. Enabling registers the source with the
 * engine's audio system, and disabling stops it before taking it off that list. Advance moves the
 * positions and drops what has ended, while Voices turns the same state into clip frames, gains
 * and pitches for whoever mixes.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace velvane {
namespace {

// An unloaded clip counts as 0 long, so Advance ends a clip that failed to load at once.
double ClipLength(const AudioClip* c) { return c && c->isLoaded() ? double(c->samples()) / double(c->frequency()) : 0; }

/// Loaded, or still loading (its position then runs on unheard).
bool Playable(const AudioClip* c) {
    return c && (c->isLoaded() || c->loadState() == AudioDataLoadState::Loading);
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("Can not ") + what + " a disabled audio source ('" + gameObject().name + "')");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("play") || !Playable(clip.get())) return;
    // Only a source already playing rewinds, so a seek or a pause before this call keeps its
    // position.
    if (playing) seconds = 0;
    playing = true;
    paused = false;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    seconds = 0;
    oneShots.clear();
}

void AudioSource::Pause() {
    // Only the clip pauses: one-shots go on advancing and are still listed by Voices.
    if (!playing) return;
    playing = false;
    paused = true;
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    playing = Playable(clip.get());
}

void AudioSource::SetTime(float t) {
    double s = std::isfinite(t) ? std::max(0.0, double(t)) : 0.0;
    const double length = ClipLength(clip.get());
    // With a 4 s clip, a seek to 10 s lands on 2 when looping and on 4 otherwise.
    if (clip && clip->isLoaded()) s = loop && length > 0 ? std::fmod(s, length) : std::min(s, length);
    seconds = s;
}

int AudioSource::timeSamples() const {
    return clip && clip->isLoaded() ? int(seconds * double(clip->frequency())) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (clip && clip->isLoaded()) SetTime(float(double(samples) / double(clip->frequency())));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("play a one-shot on") || !oneShot || !oneShot->isLoaded()) return;
    oneShots.push_back({std::move(oneShot), 0.0, volumeScale});
}

float AudioSource::Gain() const {
    if (mute) return 0.0f;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return outputMixer ? v * outputMixer->Gain() : v;
}

std::vector<AudioSource::Voice> AudioSource::Voices() const {
    std::vector<Voice> out;
    const float g = Gain(), p = std::max(pitch, 0.0f);
    if (playing && clip && clip->isLoaded())
        out.push_back({clip.get(), seconds * double(clip->frequency()), g, p, loop});
    for (const OneShot& s : oneShots)
        out.push_back({s.clip.get(), s.seconds * double(s.clip->frequency()), g * s.volumeScale, p, false});
    return out;
}

void AudioSource::Advance(double unscaledSeconds) {
    const double step = unscaledSeconds * std::max(double(pitch), 0.0);
    if (playing) {
        const double length = ClipLength(clip.get());
        seconds += step;
        if (clip && clip->loadState() == AudioDataLoadState::Loading) {
            // Not heard yet: the position runs on, and ends or loops once the length is known.
        } else if (length > 0 && loop) {
            // The remainder keeps the overshoot: 4.1 s in a 4 s loop goes on from 0.1, so the loop
            // does not drift.
            seconds = std::fmod(seconds, length);
        } else if (seconds >= length) {  // the end (or the clip was taken away)
            playing = false;
            seconds = 0;
        }
    }
    for (OneShot& s : oneShots) s.seconds += step;
    // Erasing releases the one-shot's hold on its clip, so pointers from an earlier Voices call
    // must not be used after this.
    std::erase_if(oneShots, [](const OneShot& s) { return s.seconds >= ClipLength(s.clip.get()); });
}

void AudioSource::OnEnable() {
    Services::Of(engine()).audio().Register(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Services::Of(engine()).audio().Unregister(this);
}

}  // namespace velvane
