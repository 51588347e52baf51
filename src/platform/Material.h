#pragma once
// Materials: a shader name plus named properties (colours, floats, vectors, textures) such as
// "_Color", "_MainTex" or "_Gloss". Renderers hold materials through shared_ptr, so one shared
// material can skin many renderers at once; see MeshRenderer for per-renderer copies.
//
// Global properties (Shader::SetGlobalFloat("_FogStart", ...)) are seen by every material that
// does not set the same name itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec4.hpp>

#include "platform/Color.h"

namespace velvane {

class Texture;

/// Colours and vectors share one slot per name (a colour reads back as a vector and the other way).
using MaterialValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

    /// Missing names (or a name holding another kind) read as 0, transparent black, a zero vector, null.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    glm::vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return values.find(name) != values.end(); }
    /// The stored value, or null.
    const MaterialValue* Find(std::string_view name) const;
    const std::map<std::string, MaterialValue, std::less<>>& All() const { return values; }
    /// Bumped by every change, so backends re-upload only what changed.
    uint64_t version() const { return revision; }

private:
    void Set(std::string_view name, MaterialValue value);
    std::map<std::string, MaterialValue, std::less<>> values;
    uint64_t revision = 0;
};

class Material : public MaterialProperties {
public:
    explicit Material(std::string shader = "Standard", std::string name = {})
        : shader(std::move(shader)), name(std::move(name)) {}

    std::string shader;
    std::string name;
};

/// Process-visible shader globals of the current engine.
namespace Shader {
void SetGlobalFloat(std::string_view name, float value);
void SetGlobalColor(std::string_view name, const Color& value);
void SetGlobalVector(std::string_view name, const glm::vec4& value);
void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
float GetGlobalFloat(std::string_view name);
Color GetGlobalColor(std::string_view name);
std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
MaterialProperties& Globals();
}  // namespace Shader

/// What a shader sees for `name`: the material's own value, else the global one, else null.
const MaterialValue* ResolveProperty(const Material& material, const MaterialProperties& globals,
                                     std::string_view name);

}  // namespace velvane
