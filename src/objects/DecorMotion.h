#pragma once
// Small motions of decoration by time: a steady turn (Rotate), a rocking sway (RotationalWave),
// a shake along one axis (ShakeObject), and a turn that keeps facing a target about the
// vertical axis only (LockView).
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Turns about y (about z for interface pieces, `ui`) by rotationSpeed * 100 degrees a second.
class Rotate : public Component {
public:
    float rotationSpeed = 1;
    bool ui = false;
    float rotation = 0;  // current angle in degrees

protected:
    void Update() override;
};

/// Sways about z by sin(1.5 * seconds since creation) * degrees.
class RotationalWave : public Component {
public:
    float degrees = 35;
    float startTime = 0;  // taken at creation

protected:
    void Awake() override;
    void Update() override;
};

/// Sits at sin(time * speed) * magntude on one axis and 0 on the others.
class ShakeObject : public Component {
public:
    enum class Dimension { X = 0, Y = 1, Z = 2 };
    Dimension Axis = Dimension::X;
    float speed = 1;
    float magntude = 1;

protected:
    void Update() override;
};

/// Turns away from `view` about the vertical axis (its back towards the target), like a sign
/// that always shows its face to the camera; without a view, from the play camera
/// (MainValues::camera).
class LockView : public Component {
public:
    Ref<SceneObject> view;

protected:
    void Update() override;
};

}  // namespace velvane
