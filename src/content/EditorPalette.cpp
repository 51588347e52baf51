/*
 * Turns the palette JSON into the immutable catalogue the editor offers pieces from. Sections are
 * read group by group and entry by entry; an entry's prefab, tint and turn are resolved to a
 * template that keeps the prefab's look but not its behaviour, and entries agreeing on all three
 * share one. Bad data stops the read with an error naming its place, so a caller gets a whole
 * catalogue or none.
 */
#include "content/EditorPalette.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/WorldCatalogue.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"

namespace velvane {
namespace {

using json = nlohmann::json;

// Marked noreturn, which is what lets Get use `original` after its catch block without a null
// test.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { CatalogueJson::Fail("editor palette", where, what); }
const json& Field(const json& j, const char* key, const std::string& where) { return CatalogueJson::Field(j, key, "editor palette", where); }
std::string Text(const json& j, const std::string& where) { return CatalogueJson::Text(j, "editor palette", where); }

/// One still copy per prefab and tint, shared by every entry that asks for it.
class Visuals {
public:
    explicit Visuals(PrefabLibrary& p) : prefabs(p) {}
    SceneObject& Get(const std::string& prefab, const std::string& tint, const glm::vec3& turn, const std::string& where) {
        // For "ground.v0" without a tint, turned (90, 0, 0), the key is
        // "ground.v0||90.000000,0.000000,0.000000". to_string keeps six decimals, so turns that
        // differ by less can share a copy.
        const std::string key = prefab + "|" + tint + "|" + std::to_string(turn.x) + "," + std::to_string(turn.y) + "," +
                                std::to_string(turn.z);
        if (auto it = made.find(key); it != made.end()) return *it->second;
        SceneObject* original = nullptr;
        try {
            original = &prefabs.Get(prefab);
        } catch (const std::out_of_range&) {
            Fail(where, "names no prefab \"" + prefab + "\"");
        }
        std::optional<Color> color;
        // Parsed before the copy is made, so a bad tint leaves no template behind. An empty tint
        // keeps the shared materials.
        if (!tint.empty() && !(color = ParseHex(tint))) Fail(where + ".tint", "is not a colour");
        SceneObject& copy = StillCopy(prefabs.engine(), *original, color ? &*color : nullptr);
        copy.name = "palette " + prefab;
        // Replaces the root's own rotation rather than adding to it; a zero turn leaves the
        // prefab's rotation alone.
        if (turn != glm::vec3(0)) copy.transform.SetLocalEulerAngles(turn);
        made[key] = &copy;
        return copy;
    }

private:
    PrefabLibrary& prefabs;
    std::map<std::string, Ref<SceneObject>> made;
};

Selection ReadEntry(const json& j, Visuals& visuals, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
    Selection s;
    const json& id = Field(j, "ID", where);
    // The type is tested first because get<int>() on a text would throw the JSON library's own
    // error, without the entry's place. 1.0 is refused too, as it parses as a floating-point
    // number.
    if (!id.is_number_integer() || id.get<int>() <= 0) Fail(where + ".ID", "is not a positive whole number");
    s.ID = id.get<int>();
    s.name = Text(Field(j, "name", where), where + ".name");
    const std::string tint = j.contains("tint") ? Text(j["tint"], where + ".tint") : "";
    // World generation turns catalogue tiles to lie flat; such an entry gives its visual that turn.
    const glm::vec3 turn = j.contains("rotation") ? ReadModifiers(json{{"rotationModifier", j["rotation"]}}, where)
                                                        .rotationModifier
                                                  : glm::vec3(0);
    s.visual = &visuals.Get(Text(Field(j, "prefab", where), where + ".prefab"), tint, turn, where + ".prefab");
    if (auto a = j.find("args"); a != j.end()) s.args = Text(*a, where + ".args");
    if (auto m = j.find("mod"); m != j.end()) s.mod = ReadModifiers(*m, where + ".mod");
    return s;
}

ButtonCapsule ReadSection(const json& palette, const char* name, Visuals& visuals) {
    const json& groups = Field(palette, name, "the palette");
    if (!groups.is_array()) Fail(name, "is not a list");
    ButtonCapsule section;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string where = std::string(name) + "[" + std::to_string(g) + "]";
        Capsules group;
        group.name = Text(Field(groups[g], "group", where), where + ".group");
        const json& entries = Field(groups[g], "entries", where);
        // A group must hold at least one entry, yet a section may be an empty list. Places read
        // like ground[0].entries[2], counted from zero.
        if (!entries.is_array() || entries.empty()) Fail(where + ".entries", "is not a list of entries");
        for (size_t e = 0; e < entries.size(); ++e)
            group.selections.push_back(ReadEntry(entries[e], visuals, where + ".entries[" + std::to_string(e) + "]"));
        section.capsules.push_back(std::move(group));
    }
    return section;
}

void CopyTree(Engine& engine, const SceneObject& from, SceneObject& to, const Color* tint) {
    to.transform.localPosition = from.transform.localPosition;
    to.transform.localRotation = from.transform.localRotation;
    to.transform.localScale = from.transform.localScale;
    to.SetActive(from.activeSelf());
    if (const MeshRenderer* r = from.GetComponent<MeshRenderer>()) {
        auto& copy = to.AddComponent<MeshRenderer>();
        copy.mesh = r->mesh;
        copy.sharedMaterial = r->sharedMaterial;
        if (tint && r->sharedMaterial) {
            // The tint goes on a clone: setting it on the shared material would recolour the other
            // objects that use it. A tinted part therefore no longer follows later changes to the
            // shared material.
            auto own = std::make_shared<Material>(*r->sharedMaterial);
            own->SetColor("_Color", *tint);
            copy.sharedMaterial = own;
        }
    }
    for (const SceneObject* child : from.children())
        CopyTree(engine, *child, engine.CreateTemplate(child->name, &to), tint);
}

}  // namespace

SceneObject& StillCopy(Engine& engine, const SceneObject& prefab, const Color* tint, SceneObject* parent) {
    SceneObject& root = engine.CreateTemplate(prefab.name, parent);
    CopyTree(engine, prefab, root, tint);
    return root;
}

std::shared_ptr<const PaletteCatalogue> ReadEditorPalette(const json& palette, PrefabLibrary& prefabs) {
    if (!palette.is_object()) Fail("the palette", "is not an object");
    // One cache for all three sections, so an enemy and an item with the same look share a visual.
    Visuals visuals(prefabs);
    ButtonCapsule ground = ReadSection(palette, "ground", visuals);
    ButtonCapsule enemies = ReadSection(palette, "enemies", visuals);
    ButtonCapsule items = ReadSection(palette, "items", visuals);
    return std::make_shared<const PaletteCatalogue>(std::move(ground), std::move(enemies), std::move(items));
}

std::shared_ptr<const PaletteCatalogue> LoadEditorPalette(PrefabLibrary& prefabs) {
    return ReadEditorPalette(AssetPath::ReadJson("editor-palette.json"), prefabs);
}

}  // namespace velvane
