#pragma once
// A gate across its cell: two posts beside it always block, the passage is closed by a laser
// while the gate is active. Buttons of its group open and close it.
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class TileGenerator;

class DoorGate : public Component {
public:
    Ref<SceneObject> LaserIndicator;  // the laser across the passage, shown while closed
    int x = 0, z = 0;                 // the gate's cell
    int group = 0;                    // button group
    bool active = false;              // closed

    /// Reads "{group}_{t|f}" ("2_f": group 2, starts open) and stores the cell; tg is not used.
    void SetUp(std::string_view args, int x, int z, TileGenerator* tg);
};

}  // namespace velvane
