#pragma once
// A tile that falls away, with a sound and a changed material, once the ball touches it; one
// second later it is gone.
#include <memory>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace velvane {

class Material;

class FragileTile : public Component {
public:
    std::shared_ptr<Material> activeMaterial;  // used once activated
    Ref<AudioSource> sound;
    Ref<MeshRenderer> render;                  // the tile's renderer

    /// The ball touched it: the fall starts, the sound plays, the material changes.
    void Activate();

private:
    /// One second along the fall curve (shared curve 0), then the tile is destroyed.
    Routine Fall();
};

}  // namespace velvane
