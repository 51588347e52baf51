#pragma once
// A widget (or any object) that pulses to the music's beats: on a beat its scale moves to
// `beatScale` within `timeToBeat` seconds, then eases back to `restScale`. On a widget, a
// UiRectMotion makes the scale show.
#include <glm/vec3.hpp>

#include "platform/Routine.h"
#include "ui/AudioSyncer.h"

namespace velvane {

class SyncButton : public AudioSyncer {
public:
    glm::vec3 beatScale{1.15f, 1.15f, 1.0f};
    glm::vec3 restScale{1.0f, 1.0f, 1.0f};

protected:
    void OnUpdate() override;
    void OnBeat() override;

private:
    Routine MoveToScale(glm::vec3 target);
    RoutineHandle pulse;
};

}  // namespace velvane
