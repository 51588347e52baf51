/*
 * Maps prefab names to builder functions and keeps the templates they make. PrefabRegistry builds
 * afresh on each Build call, while PrefabLibrary::Get asks it only when it holds no live template
 * of that name.
 */
#include "content/Prefabs.h"

#include <stdexcept>

#include "content/BuiltinPrefabs.h"

namespace velvane {

void PrefabRegistry::Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }

bool PrefabRegistry::Has(std::string_view name) const { return builders.find(name) != builders.end(); }

std::vector<std::string> PrefabRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(builders.size());
    for (auto& [name, b] : builders) out.push_back(name);
    return out;
}

SceneObject& PrefabRegistry::Build(std::string_view name, PrefabKit& kit) const {
    auto it = builders.find(name);
    if (it == builders.end()) throw std::out_of_range("there is no prefab \"" + std::string(name) + "\"");
    SceneObject& root = it->second(kit);
    // The registered name replaces whatever name the builder gave its root.
    root.name = std::string(name);
    return root;
}

const PrefabRegistry& PrefabRegistry::Builtin() {
    // Filled once, on the first call, and shared from then on. If two groups register the same
    // name, the later one wins.
    static const PrefabRegistry registry = [] {
        PrefabRegistry r;
        RegisterTilePrefabs(r);
        RegisterGroundPiecePrefabs(r);
        RegisterObstaclePrefabs(r);
        RegisterPickupPrefabs(r);
        RegisterSpecialPrefabs(r);
        RegisterDecorPrefabs(r);
        RegisterMovingDecorPrefabs(r);
        return r;
    }();
    return registry;
}

PrefabLibrary::PrefabLibrary(Engine& engine, SceneMaterials& materials, const PrefabRegistry& registry)
    : kit{engine, materials}, registry(registry) {}

SceneObject& PrefabLibrary::Get(std::string_view name) {
    auto it = built.find(name);
    // An entry whose Ref has gone empty falls through and is built again, replacing the old entry
    // below.
    if (it != built.end() && it->second) return *it->second;
    SceneObject& t = registry.Build(name, kit);
    built[std::string(name)] = &t;
    return t;
}

}  // namespace velvane
