#pragma once
// Track pieces that follow the progress marker keep a weak reference to it, taken from the
// play scene when they are created. A piece created before the marker exists (or after it went
// away) takes it as soon as there is one and waits for the next frame.
#include "core/MainValues.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// The marker's z in `z`; false (and nothing in `z`) when the piece holds no marker yet, in which
/// case the scene's marker is taken for the next frame.
inline bool ProgressZ(Ref<SceneObject>& marker, float& z) {
    if (SceneObject* m = marker.Get()) {
        z = m->transform.position().z;
        return true;
    }
    marker = GlobalValues::MainValues::levelProgress;
    return false;
}

}  // namespace velvane
