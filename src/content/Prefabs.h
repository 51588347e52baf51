#pragma once
// Prefabs: the object templates of the scene content, assembled in code from procedural meshes
// and shared materials, registered by name ("ground.v0", "block.low", "turret" ...). The
// catalogue names them; a PrefabLibrary builds each template once, when first asked for.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneMaterials.h"
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace velvane {

/// What a builder works with: the engine its template goes into and the shared materials.
struct PrefabKit {
    Engine& engine;
    SceneMaterials& materials;
};

class PrefabRegistry {
public:
    /// Builds a template (Engine::CreateTemplate) with its children and components and returns its root.
    using Builder = std::function<SceneObject&(PrefabKit&)>;

    /// Adds or replaces the builder of `name`.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    /// A fresh template of `name`; throws std::out_of_range naming it when unknown.
    SceneObject& Build(std::string_view name, PrefabKit& kit) const;

    /// Every prefab of the game's content.
    static const PrefabRegistry& Builtin();

private:
    std::map<std::string, Builder, std::less<>> builders;
};

/// Templates by name for one engine, each built once on first request.
class PrefabLibrary {
public:
    PrefabLibrary(Engine& engine, SceneMaterials& materials, const PrefabRegistry& registry = PrefabRegistry::Builtin());

    /// The template of `name`; throws std::out_of_range naming it when the registry has no builder.
    SceneObject& Get(std::string_view name);
    SceneMaterials& materials() { return kit.materials; }
    Engine& engine() { return kit.engine; }

private:
    PrefabKit kit;
    const PrefabRegistry& registry;
    std::map<std::string, Ref<SceneObject>, std::less<>> built;
};

}  // namespace velvane
