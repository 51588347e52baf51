/*
 * Turns the parsed catalogue JSON into a WorldCatalogue, resolving template and material names
 * through the prefab library as it reads. ReadCatalogue walks the tables in a fixed order and
 * hands each entry to a small reader together with a path such as tiles[2].ID, which ends up in
 * the error text. The first error ends the read, so a caller gets a complete catalogue or none.
 * ApplyTo then copies the result into a TileGenerator, and LoadCollisionTables puts its collision
 * numbers into the collision tables.
 */
#include "content/WorldCatalogue.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetCache.h"
#include "content/AssetPath.h"
#include "world/TileGenerator.h"

namespace velvane {
namespace CatalogueJson {

void Fail(std::string_view table, const std::string& where, const std::string& what) {
    throw CatalogueError(std::string(table) + " " + where + ": " + what);
}

// find also yields end() on a value that is not an object, so that case is reported as a missing
// key too. The returned reference points into j and must not outlive it.
const nlohmann::json& Field(const nlohmann::json& j, const char* key, std::string_view table, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) Fail(table, where, std::string("\"") + key + "\" is missing");
    return *it;
}

std::string Text(const nlohmann::json& j, std::string_view table, const std::string& where) {
    if (!j.is_string()) Fail(table, where, "is not a text");
    return j.get<std::string>();
}

}  // namespace CatalogueJson

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) { CatalogueJson::Fail("catalogue", where, what); }
const json& Field(const json& j, const char* key, const std::string& where) { return CatalogueJson::Field(j, key, "catalogue", where); }
std::string Text(const json& j, const std::string& where) { return CatalogueJson::Text(j, "catalogue", where); }

Ref<SceneObject> Prefab(const json& name, PrefabLibrary& prefabs, const std::string& where) {
    const std::string n = Text(name, where);
    // Turns the library's out_of_range into a CatalogueError that names the entry. Fail does not
    // return, so the catch block needs no return value.
    try {
        return &prefabs.Get(n);
    } catch (const std::out_of_range&) {
        Fail(where, "there is no prefab \"" + n + "\"");
    }
}

std::vector<Ref<SceneObject>> PrefabList(const json& root, const char* key, PrefabLibrary& prefabs) {
    const json& list = Field(root, key, "tables");
    if (!list.is_array()) Fail(key, "is not a list");
    std::vector<Ref<SceneObject>> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(Prefab(list[i], prefabs, std::string(key) + "[" + std::to_string(i) + "]"));
    return out;
}

std::shared_ptr<Material> NamedMaterial(const json& name, PrefabLibrary& prefabs, const std::string& where) {
    const std::string n = Text(name, where);
    if (!SceneMaterials::Known(n)) Fail(where, "there is no material \"" + n + "\"");
    return prefabs.materials().Get(n);
}

int Int(const json& j, const std::string& where) {
    if (!j.is_number_integer()) Fail(where, "is not a whole number");
    return j.get<int>();
}

glm::vec3 Vec3(const json& j, const std::string& where) {
    // The size test comes first because indexing a const JSON array past its end is undefined;
    // after it, indexes 0 to 2 exist.
    if (!j.is_array() || j.size() != 3) Fail(where, "is not a list of three numbers");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) Fail(where, "is not a list of three numbers");
        v[i] = j[i].get<float>();
    }
    return v;
}

// Variants fill elements 0 to 14 and templates follow from 15; without variants, templates start
// at 0. With variants ground and templates [ground.spare], t.tile holds 16 entries and
// ground.spare is element 15.
TileSet ReadTile(const json& j, PrefabLibrary& prefabs, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
    TileSet t;
    t.ID = Int(Field(j, "ID", where), where + ".ID");
    if (auto v = j.find("variants"); v != j.end()) {
        const std::string prefix = Text(*v, where + ".variants");
        // The built name is wrapped as JSON because Prefab expects the raw entry. All fifteen must
        // exist in the library, or the read fails.
        for (int i = 0; i < 15; ++i) t.tile.push_back(Prefab(json(prefix + ".v" + std::to_string(i)), prefabs, where + ".variants"));
    }
    if (auto list = j.find("templates"); list != j.end()) {
        if (!list->is_array()) Fail(where + ".templates", "is not a list");
        for (size_t i = 0; i < list->size(); ++i)
            t.tile.push_back(Prefab((*list)[i], prefabs, where + ".templates[" + std::to_string(i) + "]"));
    }
    if (t.tile.empty()) Fail(where, "has no templates");
    if (auto c = j.find("tileColor"); c != j.end()) {
        auto color = ParseHex(Text(*c, where + ".tileColor"));
        if (!color) Fail(where + ".tileColor", "is not a colour");
        t.tileColor = *color;
    }
    return t;
}

// Maps a name to its 1-based position. Nameless entries are skipped but still counted: if only the
// first and third of three have names, these get 1 and 3. For a repeated name the last position
// wins. A missing list gives an empty map, so only objects that use a collision name fail later.
std::map<std::string, int> CollisionNames(const json& setups) {
    std::map<std::string, int> names;
    auto it = setups.find("collisionBlock");
    if (it == setups.end() || !it->is_array()) return names;
    for (size_t i = 0; i < it->size(); ++i)
        if (auto n = (*it)[i].find("name"); n != (*it)[i].end() && n->is_string()) names[n->get<std::string>()] = int(i) + 1;
    return names;
}


EnemySet ReadObj(const json& j, PrefabLibrary& prefabs, const std::map<std::string, int>& collisions, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
    EnemySet e;
    e.ID = Int(Field(j, "ID", where), where + ".ID");
    // ReadCatalogue stores the entry at index ID - 1, so an ID of 0 would wrap around as an
    // unsigned index.
    if (e.ID < 1) Fail(where + ".ID", "must be 1 or more");
    if (auto n = j.find("name"); n != j.end()) e.name = Text(*n, where + ".name");
    if (auto p = j.find("prefab"); p != j.end()) e.instance = Prefab(*p, prefabs, where + ".prefab");
    // The name wins over the number: when both keys are present, collisionID is not read at all,
    // not even checked.
    if (auto c = j.find("collision"); c != j.end()) {
        const std::string n = Text(*c, where + ".collision");
        auto it = collisions.find(n);
        if (it == collisions.end()) Fail(where + ".collision", "there is no collision set-up \"" + n + "\"");
        e.collisionID = it->second;
    } else if (auto id = j.find("collisionID"); id != j.end()) {
        e.collisionID = Int(*id, where + ".collisionID");
    }
    if (auto m = j.find("mod"); m != j.end()) e.mod = ReadModifiers(*m, where + ".mod");
    return e;
}

void ExpectSize(const std::vector<Ref<SceneObject>>& list, size_t size, const char* key) {
    if (list.size() != size) Fail(key, "needs " + std::to_string(size) + " entries, has " + std::to_string(list.size()));
}

}  // namespace

Modifiers ReadModifiers(const json& j, const std::string& where) {
    Modifiers m;
    if (!j.is_object()) Fail(where, "is not an object");
    if (auto v = j.find("positionOffset"); v != j.end()) m.positionOffset = Vec3(*v, where + ".positionOffset");
    if (auto v = j.find("scaleModifier"); v != j.end()) m.scaleModifier = Vec3(*v, where + ".scaleModifier");
    if (auto v = j.find("rotationModifier"); v != j.end()) m.rotationModifier = Vec3(*v, where + ".rotationModifier");
    if (auto v = j.find("animationOffset"); v != j.end()) {
        if (!v->is_number()) Fail(where + ".animationOffset", "is not a number");
        m.animationOffset = v->get<float>();
    }
    return m;
}

WorldCatalogue ReadCatalogue(const json& catalogue, const json& setups, PrefabLibrary& prefabs) {
    if (!catalogue.is_object()) Fail("tables", "the JSON text is not an object");
    WorldCatalogue c;
    c.reference = Prefab(Field(catalogue, "reference", "tables"), prefabs, "reference");
    c.activeMaterial = NamedMaterial(Field(catalogue, "activeMaterial", "tables"), prefabs, "activeMaterial");
    const json& materials = Field(catalogue, "materials", "tables");
    if (!materials.is_array()) Fail("materials", "is not a list");
    for (size_t i = 0; i < materials.size(); ++i)
        c.materials.push_back(NamedMaterial(materials[i], prefabs, "materials[" + std::to_string(i) + "]"));
    c.ends = PrefabList(catalogue, "ends", prefabs);
    if (c.ends.empty()) Fail("ends", "needs at least one entry");
    c.main = PrefabList(catalogue, "main", prefabs);
    ExpectSize(c.main, 7, "main");
    c.groundObjs = PrefabList(catalogue, "groundObjs", prefabs);
    ExpectSize(c.groundObjs, 21, "groundObjs");

    const json& tiles = Field(catalogue, "tiles", "tables");
    if (!tiles.is_array()) Fail("tiles", "is not a list");
    for (size_t i = 0; i < tiles.size(); ++i) c.tiles.push_back(ReadTile(tiles[i], prefabs, "tiles[" + std::to_string(i) + "]"));

    const auto collisions = CollisionNames(setups);
    const json& objs = Field(catalogue, "objs", "tables");
    if (!objs.is_array()) Fail("objs", "is not a list");
    for (size_t i = 0; i < objs.size(); ++i) {
        const std::string where = "objs[" + std::to_string(i) + "]";
        EnemySet e = ReadObj(objs[i], prefabs, collisions, where);
        // Grows the list just far enough to hold this ID and never shrinks it. If ID 3 comes
        // first, the list gets three elements with IDs 1 to 3 and the entry lands at index 2; a
        // later ID 1 goes to index 0 without a resize.
        if (size_t(e.ID) > c.objs.size()) {
            const size_t from = c.objs.size();
            c.objs.resize(size_t(e.ID));
            for (size_t k = from; k < c.objs.size(); ++k) c.objs[k].ID = int(k) + 1;
        }
        // Taken after the resize, which may move the elements and would leave an earlier reference
        // dangling.
        EnemySet& slot = c.objs[size_t(e.ID) - 1];
        if (slot.instance || slot.collisionID || !slot.name.empty()) Fail(where + ".ID", "ID " + std::to_string(e.ID) + " comes twice");
        slot = std::move(e);
    }
    return c;
}

// Replaces the generator's lists instead of adding to them. The catalogue itself is left unchanged
// and can be applied again.
void WorldCatalogue::ApplyTo(TileGenerator& g) const {
    g.tiles = tiles;
    g.objs = objs;
    g.groundObjs = groundObjs;
    g.main = main;
    g.ends = ends;
    g.reference = reference;
    g.materials = materials;
    g.activeMaterial = activeMaterial;
}

std::vector<std::int32_t> WorldCatalogue::CollisionIDs() const {
    std::vector<std::int32_t> out;
    out.reserve(objs.size());
    // Gap entries are included too; skipping them would shift each later number off its place at
    // ID - 1.
    for (const EnemySet& e : objs) out.push_back(e.collisionID);
    return out;
}

WorldCatalogue LoadCatalogue(PrefabLibrary& prefabs) {
    // Both temporaries from SharedJson live until this return statement ends, so the JSON
    // references stay valid throughout ReadCatalogue.
    return ReadCatalogue(*AssetPath::SharedJson("catalogue.json"), *AssetPath::SharedJson("collision_setups.json"), prefabs);
}

CollisionTables LoadCollisionTables(const WorldCatalogue& catalogue) {
    static AssetCache<CollisionTables> setups("collision_setups.json", CollisionTables::FromJson);
    // A local value takes the catalogue's numbers, so the tables held in the static cache keep
    // theirs and the next call may pass another catalogue.
    CollisionTables tables = setups.Get();
    tables.enemyCollisionIDs = catalogue.CollisionIDs();
    return tables;
}

}  // namespace velvane
