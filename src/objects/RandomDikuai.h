#pragma once
// The random ground piece's five looks; world generation shows one of them and records which,
// so the piece's animation plays the clip set of that look.
#include <array>
#include <memory>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class RandomDikuai : public Component {
public:
    Ref<SceneObject> dikuai1, dikuai2, dikuai3, dikuai4, dikuai5;
    /// The state machine of each look, given to the piece's animation with its look.
    std::shared_ptr<const AnimatorController> controller1, controller2, controller3, controller4, controller5;
    /// The look shown, 1 to 5 (0 before one is chosen); also selects the animation controller.
    int look = 0;

    /// Shows look n (1 to 5), hides the other four and gives the piece's Animation controller n.
    void ShowLook(int n);
};

}  // namespace velvane
