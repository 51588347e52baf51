#pragma once
// The random ground piece's five looks; world generation shows one of them and records which,
// so the piece's animation plays the clip set of that look.
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class RandomDikuai : public Component {
public:
    Ref<SceneObject> dikuai1, dikuai2, dikuai3, dikuai4, dikuai5;
    /// The look shown, 1 to 5 (0 before one is chosen); also selects the animation controller.
    int look = 0;

    /// Shows look n (1 to 5) and hides the other four.
    void ShowLook(int n);
};

}  // namespace velvane
