#pragma once
// Placement settings carried by every catalogue object template: how long its tile stays behind
// the progress marker, and which of its renderers take the material of the tile they stand on.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

namespace velvane {

class Material;

struct EnemyObjDefinitions {
    /// Renderers that are drawn in the tile's current material (a base, a socket).
    std::vector<Ref<MeshRenderer>> shadow;
    /// Material slot of each shadow renderer that takes the tile material; our renderers have
    /// one slot, so 0 is the only slot there is.
    std::vector<int> materialIndex{0};
    /// Removal distance: the tile goes once its z minus the progress z is at or below this.
    float deletePos = -4.0f;
};

struct TileObjDefinitions {
    std::shared_ptr<Material> material;
    float deletePos = -4.0f;
};

class ObjDefinitions : public Component {
public:
    EnemyObjDefinitions enemySe;
    TileObjDefinitions tileSe;
};

}  // namespace velvane
