#pragma once
// On every generated piece: removes its object, children included, once the progress marker has
// passed it by the removal distance. Nothing is removed while the run is lost or won, so the
// scene stays as it was at that moment.
//
// Pieces that generation places without an object on them (decoration, the extending tile, the
// random ground ...) bring their own from their template; such a copy finds the progress
// marker itself when it wakes.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class DestroyObj : public Component {
public:
    Ref<SceneObject> progressPos;  // the progress marker
    float deletePos = -4;          // removed when own z - progress z <= deletePos

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace velvane
