#include "content/PadParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/PrefabParts.h"

namespace velvane::Parts {

namespace {

// Modelled y-up; under the spring node (turned by -90 about x) z is up.
Mesh ZUp(Mesh m) { return Moved(std::move(m), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0))); }

}  // namespace

void SpringLooks(PrefabKit& kit, SceneObject& parent, PadSpring& pad, Mesh rest, Mesh stretched, std::string_view material,
                 const glm::vec3& at) {
    SceneObject& spring = Node(kit, &parent, "spring", at, {-90, 0, 0});
    pad.part1 = &Shape(kit, &spring, "rest", ZUp(std::move(rest)), material);
    SceneObject& out = Shape(kit, &spring, "stretched", ZUp(std::move(stretched)), material);
    out.SetActive(false);
    pad.part2 = &out;
}

}  // namespace velvane::Parts
