/*
 * A small state machine stepped by Update: losing the focus leads from Playing to Paused, a touch
 * to CountingDown, and Resume back to Playing. Pause remembers the time scale before setting it to
 * 0, and Resume or OnDestroy puts it back.
 */
#include "ui/RunPause.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Time.h"
#include "runtime/GameStats.h"
#include "runtime/RunResult.h"

namespace velvane {

void RunPause::Update() {
    const GameStats* game = stats.Get();
    const RunResult* run = result.Get();
    const bool rolling = game && game->runing && !(run && run->finished);
    if (now == State::Playing) {
        if (rolling && !Input::HasFocus()) Pause();
        return;
    }
    if (!rolling) {  // restarted (or the run ended) while paused
        Resume();
        return;
    }
    if (now == State::Paused) {
        const bool touched = Input::GetMouseButtonDown(0) ||
                             (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
        if (Input::HasFocus() && touched) {
            now = State::CountingDown;
            left = kCountdown;
        }
    }
    if (now == State::CountingDown) {
        // Rounding up shows 2.4 seconds left as 3 and 0.3 as 1.
        Say(std::to_string(int(std::ceil(left))));
        // Needs unscaled time: the scale is 0 during the pause, so scaled time would stand still
        // and the countdown would not end.
        left -= Time::UnscaledDeltaTime();
        if (left <= 0) Resume();
    }
}

void RunPause::Pause() {
    now = State::Paused;
    // Has to be read before the scale is set to 0, or Resume would restore a stopped clock.
    timeScale = Time::Scale();
    Time::SetScale(0);
    if (AudioSource* m = music.Get()) m->Pause();
    if (SceneObject* o = overlay.Get()) o->SetActive(true);
    Say("Paused - touch to go on");
}

void RunPause::Resume() {
    if (now == State::Playing) return;
    now = State::Playing;
    Time::SetScale(timeScale);
    if (AudioSource* m = music.Get()) m->UnPause();
    if (SceneObject* o = overlay.Get()) o->SetActive(false);
}

void RunPause::OnDestroy() {
    // Leaving the scene while paused: the next scene starts with time running.
    if (now != State::Playing) Time::SetScale(timeScale);
}

void RunPause::Say(const std::string& text) {
    if (Label* l = message.Get()) l->SetText(text);
}

}  // namespace velvane
