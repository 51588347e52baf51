/*
 * Passes a tile group's move on to the laser block or turret selected by type, and provides a wait
 * for the end of such a move.
 */
#include "objects/DynamicMove.h"

#include "platform/Transform.h"

namespace velvane {

void DynamicMove::Trigger(bool falling, int x, int z) {
    switch (type) {
        case 0:
            if (LaserBlock* l = laser.Get()) l->StartRoutine(l->DynamicUpdate(falling, x, z));
            break;
        case 1:
            if (Turret* t = turret.Get()) t->StartRoutine(t->DynamicUpdate(falling, x, z));
            break;
        default: break;
    }
}

Routine DynamicMove::UntilAtRest(const Transform& t) {
    glm::vec3 previous(0.0f);
    // Positions 3, 4, 4 in successive frames end the wait at the second 4; the comparison is
    // exact.
    for (glm::vec3 now = t.position(); now != previous; now = t.position()) {
        previous = now;
        co_await NextFrame();
    }
}

}  // namespace velvane
