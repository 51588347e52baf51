/*
 * Splits the motion in two: SlideIn computes the three slide positions frame by frame, and Update
 * adds a cosine sway to them and moves the buttons. Setting `restart` makes the next Update begin
 * the slide again.
 */
#include "ui/MenuManager.h"

#include <cmath>

#include "objects/DropEasing.h"
#include "platform/Time.h"

namespace velvane {

float MenuManager::SlidePosition(float t) {
    static const DropEasing drop(0.5f, 12000, 4, 0.25f);
    return drop.GetAnimationEasing(0, kSlideEnd, std::max(t, 0.0f));
}

void MenuManager::Awake() { sliding = StartRoutine(SlideIn()); }

Routine MenuManager::SlideIn() {
    co_await Seconds(1.0f);
    for (float t = 0; t < 1; t += Time::DeltaTime()) {
        playPos = SlidePosition(t);
        // For the first 0.1 s the time is negative; SlidePosition raises it to 0, so the button
        // waits at its start.
        optionPos = SlidePosition(t - 0.1f);
        quitPos = SlidePosition(t - 0.2f);
        co_await NextFrame();
    }
}

void MenuManager::Update() {
    if (restart) {
        restart = false;
        // The old routine has to stop first, or two would write the same positions.
        sliding.Stop();
        sliding = StartRoutine(SlideIn());
    }
    const float now = Time::SinceStart();
    const struct {
        UiRect* button;
        float position, phase;
    } sway[] = {{playButton.Get(), playPos, 0}, {optionButton.Get(), optionPos, 0.75f}, {quitButton.Get(), quitPos, 1.5f}};
    for (const auto& s : sway)
        if (s.button) s.button->anchoredPosition.x = s.position + kSway * std::cos(now + s.phase);
}

}  // namespace velvane
