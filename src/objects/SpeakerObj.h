#pragma once
// A speaker on the track that shakes with the music: its head jitters and swells by the
// loudness, its cone pumps, and three lights take turns, one second each.
#include <glm/vec3.hpp>

#include "core/Globals.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class SpeakerObj : public Component {
public:
    /// The music's loudness as the audio-reactive interface publishes it (its clip loudness);
    /// none published reads as silence. The interface sits above the track objects, so it points
    /// this at its value rather than the speakers reaching up for it.
    static inline const float*& musicLoudness = GlobalValues::globals.musicLoudness;

    Ref<SceneObject> speaker, head, lightA, lightB, lightC;
    float shakeAmplitude = 1;
    glm::vec3 headStart{0.0f};  // the head's resting local position, taken at creation
    float timer = 0;
    int state = 0;              // the light shown: 0 A, 1 B, 2 C

protected:
    void Awake() override;
    void Update() override;

private:
    void Lights();
};

}  // namespace velvane
