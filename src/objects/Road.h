#pragma once
// Roads that rise from below (RoadUp) or sink from above (RoadDown) into their place while the
// progress marker approaches their row. The pieces carry them; world generation sets `pos`.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class RoadMotion : public Component {
public:
    Ref<SceneObject> anim;       // the moved tile
    float pos = 0;               // the tile's row (its z)
    float startPos = 7.5f;       // distance before `pos` at which the motion starts
    float endPos = 1.0f;         // distance before `pos` at which it ends
    float startHeightPos = 5.0f; // height of the motion
    Ref<SceneObject> levelProgress;
};

class RoadUp : public RoadMotion {};
class RoadDown : public RoadMotion {};

}  // namespace velvane
