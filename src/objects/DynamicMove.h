#pragma once
// On laser blocks and turrets: how a moving tile group tells them that they moved.
#include <cstdint>

#include "objects/LaserBlock.h"
#include "objects/Turret.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class DynamicMove : public Component {
public:
    Ref<LaserBlock> laser;
    Ref<Turret> turret;
    std::uint8_t type = 0;  // 0: laser block, 1: turret
};

}  // namespace velvane
