#pragma once
// The menu scene's colour scheme: a random fog hue (also the background of the effect camera)
// and a second, independent hue for the glow of the menu's cubes.
#include <memory>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Ref.h"

namespace velvane {

class MenuColors : public Component {
public:
    std::shared_ptr<Material> cubes;  // its "_EmisColor" takes the cube hue
    Ref<Camera> effectCamera;
    float cubesSaturation = 1.0f;
    float fogSaturation = 1.0f;
    float cubesValue = 1.0f;
    float fogValue = 1.0f;

    /// Picks a new scheme from the engine's random source. Missing cubes or camera are skipped.
    void Randomize();

protected:
    // In Start rather than Awake, so the scene's settings above are in place first.
    void Start() override { Randomize(); }
};

}  // namespace velvane
