#pragma once
// Pauses a run when the window loses the focus or the app goes to the background: the world and
// the music stop. The next touch, with the focus back, counts down 3, 2, 1 and the run goes on
// where it stopped. A restart or a reload while paused simply ends the pause.
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class GameStats;
class RunResult;

class RunPause : public Component {
public:
    enum class State { Playing, Paused, CountingDown };
    static constexpr float kCountdown = 3;  // seconds of real time

    Ref<GameStats> stats;
    Ref<RunResult> result;
    Ref<AudioSource> music;
    Ref<SceneObject> overlay;  // shown while paused
    Ref<Label> message;        // "Paused" and the countdown

    State state() const { return now; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Pause();
    void Resume();
    void Say(const std::string& text);

    State now = State::Playing;
    float timeScale = 1;
    float left = 0;
};

}  // namespace velvane
