#pragma once
// A group of objects that fly into their resting pose from a random one: each object moves
// from a common start point plus its own random offset and turn to where it rests, the last
// object first and each earlier one `objOffset` later, eased by ToCurve. Three command flags
// restart the motion, draw a new random pose, or take the current pose as the start pose.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// A fixed start offset and turn for one object of the group.
struct PoseOverride {
    int index = 0;
    glm::vec3 startPos{0.0f};
    glm::vec3 startRotation{0.0f};
};

class LeanControl : public Component {
public:
    std::vector<Ref<SceneObject>> objs;
    glm::vec3 startPoint{0.0f};          // common start position
    float startTimeStep = -1;            // time the animation restarts from
    float objStartMotion = 0.5f;         // share of the timeline over which one object moves
    float objOffset = 0.1f;              // time lag between neighbouring objects
    glm::vec3 randomRange{1.0f};         // bounds of the random start offset
    glm::vec3 randomRotationRange{1.0f}; // bounds of the random start turn
    std::vector<PoseOverride> overrides;
    std::vector<glm::vec3> startState, startRotationState;  // resting local position and Euler angles
    std::vector<glm::vec3> randomStartPos, randomStartRot;  // start offset; start turn as degrees / 180
    float timeStep = 0;                  // animation time
    bool reset = false, repose = false, recordPose = false;  // commands

    /// A new random start pose for every object, then the overrides.
    void Repose();
    /// Poses every object for the current `timeStep`.
    void Animate();

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyOverrides();
    void RecordPose();
};

}  // namespace velvane
