#pragma once
// Clips played along the track instead of in time: the clip position follows the progress
// marker, so an object shows the same pose at the same distance from the ball. `Animation` sits
// on decoration and pickups, `AnimationGround` on animated ground pieces, where `anim` is the
// moving inner tile that objects stand on. World generation tells each where it stands
// (`startPosition`), shifts it (`focalOffset`) and, for random pieces, picks `animationName`.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class ProgressAnimation : public Component {
public:
    std::string animationName;   // state to play, on layer 0
    float startAnimation = 10;   // progress over which the clip runs from its start to its focal frame
    int focalFrame = 0;          // frame reached when the progress is at the object
    float startPosition = 0;     // the object's row
    float focalOffset = 0;       // shift of the whole motion along the track
    bool loop = false;           // let the clip position run past the end instead of clamping
    Ref<SceneObject> progressPos;
    float maxFrames = 2147483648.0f;  // frame count of the clip, until known
    float lastValue = -1;        // clip position of the previous frame
};

class Animation : public ProgressAnimation {};

class AnimationGround : public ProgressAnimation {
public:
    Ref<SceneObject> anim;  // the moving inner tile
};

}  // namespace velvane
