#pragma once
// The scene content of world generation, read from the catalogue (assets/catalogue.json) with
// templates from the prefab library:
//
//   { "reference": "group.root", "activeMaterial": "groupFallingActive",
//     "materials": [material names], "ends": [prefabs], "main": [7 prefabs], "groundObjs": [21 prefabs],
//     "tiles": [ { "ID": 1, "variants": "ground", "templates": ["ground.spare"], "tileColor": "#DBE0F2" } ],
//     "objs":  [ { "ID": 100, "name": "gem", "prefab": "gem", "collision": "gem",
//                  "mod": { "scaleModifier": [1,1,1], "rotationModifier": [0,0,0],
//                           "positionOffset": [0,0,0], "animationOffset": 0 } } ] }
//
// "variants": P stands for the fifteen templates P.v0 .. P.v14, followed by "templates".
// An object's "collision" names an entry of the collision set-ups' "collisionBlock" list (its
// "name"); "collisionID" may give the 1-based number instead. Object entries may come in any
// order; the list is laid out so that the entry of ID n is element n - 1, gaps left empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <stdexcept>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/Prefabs.h"
#include "level/CollisionSetup.h"
#include "world/Catalogue.h"

namespace velvane {

class Material;
class TileGenerator;

struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WorldCatalogue {
    std::vector<TileSet> tiles;
    std::vector<EnemySet> objs;
    std::vector<Ref<SceneObject>> groundObjs;
    std::vector<Ref<SceneObject>> main;
    std::vector<Ref<SceneObject>> ends;
    Ref<SceneObject> reference;
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Material> activeMaterial;

    /// Sets the generator's catalogue fields.
    void ApplyTo(TileGenerator& generator) const;
    /// Each object entry's collision number by enemy ID - 1, for the level decoder.
    std::vector<std::int32_t> CollisionIDs() const;
};

/// Reads a catalogue; `setups` is the collision set-ups' JSON (for the names of "collision").
/// Throws CatalogueError naming the entry for a missing or unknown prefab, material or
/// collision name, a duplicate or non-positive object ID, or a list of the wrong size
/// (`main` needs 7 entries, `groundObjs` 21, `ends` at least one).
WorldCatalogue ReadCatalogue(const nlohmann::json& catalogue, const nlohmann::json& setups, PrefabLibrary& prefabs);
/// Reading the scene's JSON tables: every failure is a CatalogueError "<table> <where>: <what>".
namespace CatalogueJson {
[[noreturn]] void Fail(std::string_view table, const std::string& where, const std::string& what);
/// The member `key` of an object.
const nlohmann::json& Field(const nlohmann::json& j, const char* key, std::string_view table, const std::string& where);
std::string Text(const nlohmann::json& j, std::string_view table, const std::string& where);
}  // namespace CatalogueJson

/// An entry's "mod" object (positionOffset, scaleModifier, rotationModifier, animationOffset);
/// throws CatalogueError naming `where` for a value of the wrong form.
Modifiers ReadModifiers(const nlohmann::json& mod, const std::string& where);
/// The game's catalogue from the assets.
WorldCatalogue LoadCatalogue(PrefabLibrary& prefabs);
/// The game's collision set-up tables from the assets, with the catalogue's collision numbers.
CollisionTables LoadCollisionTables(const WorldCatalogue& catalogue);

}  // namespace velvane
