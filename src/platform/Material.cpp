/*
 * Stores shader values by name and looks them up, first in a material and then in a shared global
 * set. The typed setters all go through Set and the typed getters through Find, after which they
 * check which type is held. A missing name and a value of another type read the same: zero, or a
 * null texture.
 */
#include "platform/Material.h"

#include "platform/Services.h"
#include "platform/Texture.h"

namespace velvane {

void MaterialProperties::Set(std::string_view name, MaterialValue value) {
    auto it = values.find(name);
    if (it == values.end()) values.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
    // Goes up on every call, even when the value set equals the old one.
    ++revision;
}

void MaterialProperties::SetFloat(std::string_view name, float value) { Set(name, value); }
// Stored as a plain vector, so GetVector reads colours and GetColor reads vectors.
void MaterialProperties::SetColor(std::string_view name, const Color& value) { Set(name, value.ToVec4()); }
void MaterialProperties::SetVector(std::string_view name, const glm::vec4& value) { Set(name, value); }
void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    Set(name, std::move(value));
}

// The result points into the stored values, so use it before the properties change again.
const MaterialValue* MaterialProperties::Find(std::string_view name) const {
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

float MaterialProperties::GetFloat(std::string_view name) const {
    const MaterialValue* v = Find(name);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

glm::vec4 MaterialProperties::GetVector(std::string_view name) const {
    const MaterialValue* v = Find(name);
    const glm::vec4* p = v ? std::get_if<glm::vec4>(v) : nullptr;
    return p ? *p : glm::vec4(0.0f);
}

Color MaterialProperties::GetColor(std::string_view name) const {
    const glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const {
    const MaterialValue* v = Find(name);
    const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
    return t ? *t : nullptr;
}

const MaterialValue* ResolveProperty(const Material& material, const MaterialProperties& globals,
                                     std::string_view name) {
    // Presence decides, not content: a null texture or a value of an unexpected type set on the
    // material still hides the global one.
    if (const MaterialValue* own = material.Find(name)) return own;
    return globals.Find(name);
}

namespace Shader {
// Looked up on each call, so the globals follow whichever Services are current; do not keep the
// reference across a switch.
MaterialProperties& Globals() { return Services::Current().shaderGlobals; }
void SetGlobalFloat(std::string_view name, float value) { Globals().SetFloat(name, value); }
void SetGlobalColor(std::string_view name, const Color& value) { Globals().SetColor(name, value); }
void SetGlobalVector(std::string_view name, const glm::vec4& value) { Globals().SetVector(name, value); }
void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
    Globals().SetTexture(name, std::move(value));
}
float GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
Color GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) { return Globals().GetTexture(name); }
}  // namespace Shader

}  // namespace velvane
