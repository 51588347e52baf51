#pragma once
// The animated title of the menu: every letter jitters on its own with smooth noise around where
// it was placed, and a second after the menu opens the jitter grows to its resting strength and
// the title's colour runs through `fade`.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/Material.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace velvane {

class TitleManager : public Component {
public:
    float distanceMultiplier = 1;  // how far apart the letters' noise is sampled
    float strength = 1;            // jitter amplitude, layout units
    float speed = 1;               // of the splash
    AnimationCurve fallOff;        // added to the resting strength 7.5 during the splash
    Gradient fade;                 // the title's colour through the splash
    std::shared_ptr<Material> titleMaterial;
    std::vector<Ref<UiRect>> letter;
    std::vector<glm::vec2> initialPositions;  // of the letters, recorded at creation

protected:
    void Awake() override;
    void Update() override;

private:
    Routine Splash();
    void Tint(const Color& c);
};

}  // namespace velvane
