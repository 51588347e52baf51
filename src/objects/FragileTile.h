#pragma once
// A tile that falls away, with a sound and a changed material, once the ball touches it.
#include <memory>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

namespace velvane {

class Material;

class FragileTile : public Component {
public:
    std::shared_ptr<Material> activeMaterial;  // used once activated
    Ref<AudioSource> sound;
    Ref<MeshRenderer> render;                  // the tile's renderer
};

}  // namespace velvane
