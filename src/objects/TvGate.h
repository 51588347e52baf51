#pragma once
// A TV hanging over its cell in high air; buttons of its group make it appear and vanish.
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class TvGate : public Component {
public:
    Ref<SceneObject> TvModel;  // shown while present
    int x = 0, z = 0;          // the gate's cell
    int group = 0;             // button group
    bool active = false;       // present

    /// Reads "{group}_{t|f}" ("3_t": group 3, present at start), stores the cell and logs the text.
    void SetUp(std::string_view args, int x, int z);
};

}  // namespace velvane
