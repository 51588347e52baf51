#include "objects/RandomDikuai.h"

namespace velvane {

void RandomDikuai::ShowLook(int n) {
    look = n;
    const std::array<Ref<SceneObject>*, 5> looks{&dikuai1, &dikuai2, &dikuai3, &dikuai4, &dikuai5};
    for (int i = 0; i < 5; ++i)
        if (*looks[i]) (*looks[i])->SetActive(i + 1 == n);
}

}  // namespace velvane
