/*
 * Keeps a list of scheduled click times on a clock that ignores time scaling and measures each tap
 * against it. Enabling starts a fresh run, Update sounds the clicks, Tap adds one offset in
 * milliseconds, and Apply hands on the clamped mean once enough taps are in.
 */
#include "ui/AudioCalibration.h"

#include <cmath>
#include <numeric>

#include "platform/Time.h"
#include "ui/PlayerOptions.h"

namespace velvane {

std::optional<float> AudioCalibration::TapOffset(const std::vector<double>& clicks, double tapTime, float interval) {
    std::optional<float> best;
    for (double c : clicks) {
        const float d = float(tapTime - c);
        // With an interval of 0.6, a tap at 2.3 lies 0.7 after a click at 1.6, which is too far,
        // and 0.1 after one at 2.2, which is kept.
        if (std::abs(d) <= interval / 2 && (!best || std::abs(d) < std::abs(*best))) best = d;
    }
    return best;
}

void AudioCalibration::OnEnable() {
    clock = 0;
    nextClick = lead;
    clicks.clear();
    offsets.clear();
    Show();
}

void AudioCalibration::Update() {
    clock += Time::UnscaledDeltaTime();
    if (done() || clock < nextClick) return;
    // Storing the scheduled time rather than the clock keeps frame delays from adding up over the
    // run.
    clicks.push_back(nextClick);
    nextClick += interval;
    if (AudioSource* source = click.Get()) {
        source->Stop();
        source->Play();
    }
}

void AudioCalibration::Tap() {
    if (done()) return;
    if (auto d = TapOffset(clicks, clock, interval)) offsets.push_back(*d * 1000);
    Show();
}

float AudioCalibration::result() const {
    if (offsets.empty()) return 0;
    return std::accumulate(offsets.begin(), offsets.end(), 0.0f) / float(offsets.size());
}

void AudioCalibration::Apply() {
    if (!done()) return;
    const float ms = std::clamp(result(), PlayerOptions::kMinOffset, PlayerOptions::kMaxOffset);
    if (Slider* s = offset.Get()) s->SetValue(ms);
    else PlayerOptions::SetAudioOffsetMs(ms);
}

void AudioCalibration::Show() {
    if (Button* b = apply.Get()) b->interactable = done();
    Label* l = status.Get();
    if (!l) return;
    if (done()) l->SetText("Measured offset: " + std::to_string(int(std::lround(result()))) + " ms");
    else l->SetText("Tap along with the clicks: " + std::to_string(offsets.size()) + " of " + std::to_string(tapsWanted));
}

}  // namespace velvane
