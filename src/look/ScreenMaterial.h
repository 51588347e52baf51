#pragma once
// A full-screen pass on a camera: while the component is enabled, the frame its camera renders
// is drawn through `screenMat` into the output; disabling it removes the pass. Passes of one
// camera run by `passOrder`, so a fixed set of filters keeps its order whatever order they are
// switched on in.
#include <memory>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Ref.h"

namespace velvane {

class ScreenMaterial : public Component {
public:
    /// The pass's material; a change takes effect the next time the component is enabled.
    std::shared_ptr<Material> screenMat;
    /// Place among the camera's passes (lower first).
    int passOrder = 0;

    /// The material currently added to the camera, or null while the pass is off.
    const Material* activePass() const { return added.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> added;  // what OnDisable must take off again
    Ref<Camera> camera;
};

}  // namespace velvane
