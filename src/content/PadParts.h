#pragma once
// The two looks of a pad spring (resting and stretched). The spring moves its looks along their
// local z, so they sit under a node turned to make local z point up, their meshes turned back.
#include <string_view>

#include <glm/vec3.hpp>

#include "content/Prefabs.h"
#include "objects/JumpPad.h"
#include "platform/Mesh.h"

namespace velvane::Parts {

/// A "spring" node under `parent` at `at` holding "rest" (shown) and "stretched" (hidden), both
/// modelled y-up, wired into the pad's part1 and part2.
void SpringLooks(PrefabKit& kit, SceneObject& parent, PadSpring& pad, Mesh rest, Mesh stretched, std::string_view material,
                 const glm::vec3& at = {});

}  // namespace velvane::Parts
