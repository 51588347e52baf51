#pragma once
// Lets animation clips and beat pulses move and scale a widget. Widgets are laid out by their
// UiRect, which knows nothing of the object's transform; this component takes the transform's
// local position (in layout units) as an offset from the widget's place at rest and its local
// scale as a factor on the widget's size about its pivot. It applies them after the frame's
// animations and routines, so the widget is drawn where its clips put it.
#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace velvane {

class UiRect;

class UiRectMotion : public Component {
public:
    /// Takes the rectangle's current place and size as its rest (done at creation).
    void SetRest();
    /// Applies the transform to the rectangle (done after every frame's updates).
    void Apply();

protected:
    void Awake() override { SetRest(); }
    void LateUpdate() override { Apply(); }

private:
    glm::vec2 restPosition{0.0f};
    glm::vec2 restSizeDelta{0.0f};
    bool hasRest = false;
};

}  // namespace velvane
