#pragma once
// The screen filters of the play scene: six full-screen passes on the camera, all off, each with
// its own material, and the filter manager that drives them.
#include "look/FilterManager.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Adds the six passes (in slot order, which is also their drawing order) and the manager to
/// the camera's object. `ball` is the object whose forward position the filters follow; when
/// null the manager takes the global ball as it wakes up.
FilterManager& AddFilterManager(SceneObject& cameraObject, SceneObject* ball = nullptr);

}  // namespace velvane
