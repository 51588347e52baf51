/*
 * Reads two JSON assets into the vectors the editor scene is built from. Both loaders walk their
 * lists through Each, which hands every entry to a callback along with its place in the document.
 * Nested lists extend that place, so an error can point at "designs[1].options[0].style". The
 * first wrong value ends the load with an exception, so a partly filled vector is never returned.
 */
#include "content/EditorTables.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/WorldCatalogue.h"

namespace velvane {

namespace {

using json = nlohmann::json;

// The type test has to come first: get on a string or null would throw the JSON library's own
// error instead of the table's. The range is then checked in 64 bits, before the value is narrowed
// to 32. A number written as 3.0 counts as a float and is refused.
std::int32_t Whole(const json& j, const char* key, std::string_view table, const std::string& where, std::int32_t min,
                   std::int32_t max) {
    const json& v = CatalogueJson::Field(j, key, table, where);
    if (!v.is_number_integer() || v.get<std::int64_t>() < min || v.get<std::int64_t>() > max)
        CatalogueJson::Fail(table, where + "." + key,
                            "is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return v.get<std::int32_t>();
}

const json& List(const json& j, const char* key, std::string_view table, const std::string& where) {
    const json& v = CatalogueJson::Field(j, key, table, where);
    if (!v.is_array()) CatalogueJson::Fail(table, where + "." + key, "is not a list");
    return v;
}

/// Calls `f` with each entry of the list `key` of `j` and the entry's place ("key[i]").
template <typename F>
void Each(const json& j, const char* key, std::string_view table, const std::string& where, F f) {
    const json& list = List(j, key, table, where);
    // At the top level `where` is empty and the entries are "designs[0]", "designs[1]"; inside the
    // first of them the prefix becomes "designs[0].options".
    const std::string prefix = where.empty() ? key : where + "." + key;
    for (size_t i = 0; i < list.size(); ++i) f(list[i], prefix + "[" + std::to_string(i) + "]");
}

}  // namespace

std::vector<DesignCategory> LoadDesignCategories() {
    constexpr std::string_view kTable = "editor designs";
    std::vector<DesignCategory> out;
    // The parsed document is a temporary that lives until Each returns, so the callbacks must copy
    // out what they keep and hold no reference into it.
    Each(AssetPath::ReadJson("editor-designs.json"), "designs", kTable, "", [&](const json& c, const std::string& where) {
        DesignCategory category;
        category.name = CatalogueJson::Text(CatalogueJson::Field(c, "name", kTable, where), kTable, where + ".name");
        Each(c, "options", kTable, where, [&](const json& o, const std::string& at) {
            DesignCapsule option;
            option.capsuleName = CatalogueJson::Text(CatalogueJson::Field(o, "name", kTable, at), kTable, at + ".name");
            // The range 1 to 255 makes the narrowing cast lossless and refuses a style of 0.
            option.DesignID = std::uint8_t(Whole(o, "style", kTable, at, 1, 255));
            for (const json& t : List(o, "themes", kTable, at)) {
                if (!t.is_number_integer()) CatalogueJson::Fail(kTable, at + ".themes", "holds a value that is no theme number");
                option.allowedThemes.push_back(t.get<std::int32_t>());
            }
            category.settings.options.push_back(std::move(option));
        });
        out.push_back(std::move(category));
    });
    return out;
}

std::vector<TileIDSet> LoadFanmadeMap() {
    constexpr std::string_view kTable = "fan-made ID map";
    std::vector<TileIDSet> out;
    // Entries keep the order of the asset, and a repeated id is kept as a further entry.
    Each(AssetPath::ReadJson("fanmade-map.json"), "tileIdMap", kTable, "", [&](const json& e, const std::string& where) {
        TileIDSet entry;
        entry.id = Whole(e, "id", kTable, where, 0, INT32_MAX);
        entry.ground = Whole(e, "ground", kTable, where, 0, 255);
        entry.enemy = Whole(e, "enemy", kTable, where, 0, 255);
        const json& collect = CatalogueJson::Field(e, "collect", kTable, where);
        if (!collect.is_boolean()) CatalogueJson::Fail(kTable, where + ".collect", "is not true or false");
        entry.collect = collect.get<bool>();
        out.push_back(entry);
    });
    return out;
}

}  // namespace velvane
