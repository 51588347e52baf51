/*
 * Switches a ground piece between five looks and hands the matching state machine to the Animator
 * that its Animation component plays.
 */
#include "objects/RandomDikuai.h"

#include "objects/ProgressAnimation.h"

namespace velvane {

void RandomDikuai::ShowLook(int n) {
    look = n;
    const std::array<Ref<SceneObject>*, 5> looks{&dikuai1, &dikuai2, &dikuai3, &dikuai4, &dikuai5};
    for (int i = 0; i < 5; ++i)
        if (*looks[i]) (*looks[i])->SetActive(i + 1 == n);
    // Any other n has hidden every look by now and must stop here, before n - 1 is used as an
    // array index.
    if (n < 1 || n > 5) return;
    const std::array<const std::shared_ptr<const AnimatorController>*, 5> controllers{&controller1, &controller2, &controller3,
                                                                                      &controller4, &controller5};
    const auto& chosen = *controllers[size_t(n - 1)];
    auto* animation = GetComponent<Animation>();
    Animator* animator = animation ? animation->controller.Get() : nullptr;
    if (animator && chosen) animator->SetController(chosen);
}

}  // namespace velvane
