#pragma once
// On laser blocks and turrets: how a moving tile group tells them that they moved.
#include <cstdint>

#include "objects/LaserBlock.h"
#include "objects/Turret.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace velvane {

class Transform;

class DynamicMove : public Component {
public:
    Ref<LaserBlock> laser;
    Ref<Turret> turret;
    std::uint8_t type = 0;  // 0: laser block, 1: turret; other types ride along unmoved

    /// The group starts a move by (x columns, z rows), or falls: the rider's DynamicUpdate.
    void Trigger(bool falling, int x, int z);

    /// Resumes once the transform's world position has not changed from one frame to the next
    /// (the first comparison is with the origin): the group carrying it has come to rest.
    static Routine UntilAtRest(const Transform& t);
};

}  // namespace velvane
