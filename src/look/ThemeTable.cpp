/*
 * Turns the parsed theme table into ThemeSettings records, in list order, so a record's position
 * becomes its theme number. Three tables pair each JSON field name with a pointer to the member it
 * fills, and the same tables serve both the reading and the check for unknown fields. RecordReader
 * takes one entry at a time; a fault it finds is thrown as ThemeTableError and ends the whole
 * read, so no partial list is returned.
 */
#include "look/ThemeTable.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "look/TextureRecipe.h"

namespace velvane {
namespace {

using nlohmann::json;

// `required` decides what a missing colour does: it either fails the record or becomes
// Color::clear.
struct ColorField {
    const char* name;
    Color ThemeSettings::*field;
    bool required;
};
// Needs no `required` flag, because a float left out keeps the value a new record starts with.
struct FloatField {
    const char* name;
    float ThemeSettings::*field;
};
struct TextureField {
    const char* name;
    std::shared_ptr<Texture> ThemeSettings::*field;
};

// One new line here is enough for a further colour: ReadColor then fills it and Known accepts its
// key.
constexpr ColorField kColors[] = {
    {"FogColor", &ThemeSettings::FogColor, true},
    {"BallColorD", &ThemeSettings::BallColorD, true},
    {"BallColorDA", &ThemeSettings::BallColorDA, true},
    {"BallColorS", &ThemeSettings::BallColorS, true},
    {"BallColorSA", &ThemeSettings::BallColorSA, true},
    {"PickUpColor", &ThemeSettings::PickUpColor, true},
    {"PickUpReflectionColor", &ThemeSettings::PickUpReflectionColor, false},
    {"EnemyReflectionColor", &ThemeSettings::EnemyReflectionColor, true},
};
constexpr FloatField kFloats[] = {
    {"Specular", &ThemeSettings::Specular},
    {"Gloss", &ThemeSettings::Gloss},
    {"FogStart", &ThemeSettings::FogStart},
    {"FogEnd", &ThemeSettings::FogEnd},
};
constexpr TextureField kTextures[] = {
    {"General", &ThemeSettings::General},     {"Fragile", &ThemeSettings::Fragile},
    {"FragileActive", &ThemeSettings::FragileActive}, {"Mover", &ThemeSettings::Mover},
    {"MoverAuto", &ThemeSettings::MoverAuto}, {"Enemy", &ThemeSettings::Enemy},
    {"Background", &ThemeSettings::Background},
};

bool Known(const std::string& key) {
    // A generic lambda, because the three arrays have different element types that share only
    // `name`.
    auto is = [&](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [&](const auto& f) { return key == f.name; });
    };
    return key == "name" || is(kColors) || is(kFloats) || is(kTextures);
}

/// Reads one record; `where` names it in messages.
class RecordReader {
public:
    // Only a reference to the entry is kept, so the JSON must outlive the reader. ReadThemeTable
    // creates, uses and drops the reader within one expression.
    RecordReader(const json& entry, std::string where) : entry(entry), where(std::move(where)) {}

    ThemeSettings Read() {
        // Has to come before the loop: items() on an array yields its indexes as keys, and the
        // message would blame an unknown field "0".
        if (!entry.is_object()) Fail("", "is not an object");
        for (const auto& [key, value] : entry.items())
            if (!Known(key)) Fail("", "has an unknown field \"" + key + "\"");
        ThemeSettings t;
        // Read ahead of the textures, because ReadTexture builds their labels from t.name.
        if (const json* name = Find("name")) {
            if (!name->is_string()) Fail("name", "must be a text");
            t.name = name->get<std::string>();
        }
        for (const ColorField& f : kColors) ReadColor(f, t);
        for (const FloatField& f : kFloats) ReadFloat(f, t);
        for (const TextureField& f : kTextures) ReadTexture(f, t);
        return t;
    }

private:
    // Returns null only for an absent key. A colour or float given as JSON null is found, and so
    // fails its kind test instead of counting as left out.
    const json* Find(const char* key) const {
        auto it = entry.find(key);
        return it == entry.end() ? nullptr : &*it;
    }
    // Builds messages such as: theme 2 ("Dawn"), field "FogColor": is missing. An empty `field` is
    // for faults of the record as a whole: theme 2 is not an object.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ThemeTableError(where + (field.empty() ? " " : ", field \"" + field + "\": ") + message);
    }
    void ReadColor(const ColorField& f, ThemeSettings& t) const {
        const json* v = Find(f.name);
        if (!v) {
            if (f.required) Fail(f.name, "is missing");
            t.*f.field = Color::clear;
            return;
        }
        // A value that is no string and a string that is no colour both end as an empty optional,
        // so one message covers them.
        const auto c = v->is_string() ? ParseHex(v->get<std::string>()) : std::nullopt;
        if (!c) Fail(f.name, v->dump() + " is not a colour (#RRGGBB or #RRGGBBAA)");
        t.*f.field = *c;
    }
    void ReadFloat(const FloatField& f, ThemeSettings& t) const {
        const json* v = Find(f.name);
        if (!v) return;  // a new record's value
        if (!v->is_number()) Fail(f.name, v->dump() + " is not a number");
        t.*f.field = v->get<float>();
    }
    // Labels the finished texture with theme and field, such as "Dawn/Mover", or "theme 2/Mover"
    // when the record has no name.
    void ReadTexture(const TextureField& f, ThemeSettings& t) const {
        const json* v = Find(f.name);
        if (!v) Fail(f.name, "is missing");
        try {
            t.*f.field = BuildTexture(*v);
        } catch (const TextureRecipeError& e) {
            // The recipe error speaks only of the recipe; rethrowing it through Fail adds the
            // theme and the field.
            Fail(f.name, e.what());
        }
        (t.*f.field)->name = (t.name.empty() ? where : t.name) + "/" + f.name;
    }

    const json& entry;
    std::string where;
};

// Runs before the record is checked, so it tests the kinds itself; a bad entry is still named by
// its number.
std::string Where(const json& entry, size_t index) {
    std::string where = "theme " + std::to_string(index);
    if (entry.is_object())
        if (auto it = entry.find("name"); it != entry.end() && it->is_string())
            where += " (\"" + it->get<std::string>() + "\")";
    return where;
}

}  // namespace

std::vector<ThemeSettings> ReadThemeTable(const json& table) {
    if (!table.is_object() || !table.contains("themes"))
        throw ThemeTableError("the theme table has no \"themes\" list");
    const json& list = table.at("themes");
    if (!list.is_array() || list.empty()) throw ThemeTableError("the theme table's \"themes\" must be a list of at least one theme");
    std::vector<ThemeSettings> themes;
    themes.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) themes.push_back(RecordReader(list[i], Where(list[i], i)).Read());
    return themes;
}

}  // namespace velvane
