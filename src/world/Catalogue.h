#pragma once
// The catalogue records world generation builds pieces from (scene content, loaded from the
// assets): ground tiles by tile ID and track objects by enemy ID.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Ground tiles serving one tile ID: a single look, or the fifteen neighbour-dependent variants
/// that draw a continuous surface (entry 0 holds more: the row-group looks 12 to 14 and the
/// moving tile at 16).
struct TileSet {
    std::int32_t ID = 0;
    std::vector<Ref<SceneObject>> tile;  // templates
    Color tileColor = Color::white;
    bool generateTransform = false;      // not read by world generation
    bool colisionSpawn = false;          // not read by world generation
};

struct Modifiers {
    glm::vec3 positionOffset{0.0f};  // the editor's preview only
    glm::vec3 scaleModifier{1.0f};
    glm::vec3 rotationModifier{0.0f};  // world Euler angles in degrees
    float animationOffset = 0;        // shift of the object's progress-driven clip
};

/// The track object of one enemy ID; the catalogue holds the entry of ID n at index n - 1.
struct EnemySet {
    std::int32_t ID = 0;
    std::int32_t collisionID = 0;  // 1-based index into the object collision set-ups, 0 = none
    Ref<SceneObject> instance;     // template; may be empty
    Modifiers mod;
    std::string name;              // what it is, for the editor's palette and messages
};

}  // namespace velvane
