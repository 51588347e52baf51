#pragma once
// The arrow marker of mover groups: an idle look, an activated look and a sound. Once active
// it stays active.
#include <memory>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class Material;

class MoverVisual : public Component {
public:
    Ref<SceneObject> part1;  // idle look
    Ref<SceneObject> part2;  // activated look
    Ref<AudioSource> sound;  // played on activation

    /// Plays the sound and shows the activated look instead of the idle one (the group starts moving).
    void Active();
    /// Gives every mesh renderer of both looks the material (auto-mover markers are coloured so).
    void SetMaterial(const std::shared_ptr<Material>& mat);
};

}  // namespace velvane
