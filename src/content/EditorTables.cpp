#include "content/EditorTables.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/WorldCatalogue.h"

namespace velvane {

namespace {

using json = nlohmann::json;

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

}  // namespace

std::vector<DesignCategory> LoadDesignCategories() {
    constexpr std::string_view kTable = "editor designs";
    const json file = AssetPath::ReadJson("editor-designs.json");
    std::vector<DesignCategory> out;
    const json& categories = List(file, "designs", kTable, "");
    for (size_t c = 0; c < categories.size(); ++c) {
        const std::string where = "designs[" + std::to_string(c) + "]";
        DesignCategory category;
        category.name = CatalogueJson::Text(CatalogueJson::Field(categories[c], "name", kTable, where), kTable, where + ".name");
        const json& options = List(categories[c], "options", kTable, where);
        for (size_t o = 0; o < options.size(); ++o) {
            const std::string at = where + ".options[" + std::to_string(o) + "]";
            DesignCapsule option;
            option.capsuleName = CatalogueJson::Text(CatalogueJson::Field(options[o], "name", kTable, at), kTable, at + ".name");
            option.DesignID = std::uint8_t(Whole(options[o], "style", kTable, at, 1, 255));
            const json& themes = List(options[o], "themes", kTable, at);
            for (size_t t = 0; t < themes.size(); ++t) {
                if (!themes[t].is_number_integer()) CatalogueJson::Fail(kTable, at + ".themes", "holds a value that is no theme number");
                option.allowedThemes.push_back(themes[t].get<std::int32_t>());
            }
            category.settings.options.push_back(std::move(option));
        }
        out.push_back(std::move(category));
    }
    return out;
}

std::vector<TileIDSet> LoadFanmadeMap() {
    constexpr std::string_view kTable = "fan-made ID map";
    const json file = AssetPath::ReadJson("fanmade-map.json");
    std::vector<TileIDSet> out;
    const json& entries = List(file, "tileIdMap", kTable, "");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "tileIdMap[" + std::to_string(i) + "]";
        TileIDSet entry;
        entry.id = Whole(entries[i], "id", kTable, where, 0, INT32_MAX);
        entry.ground = Whole(entries[i], "ground", kTable, where, 0, 255);
        entry.enemy = Whole(entries[i], "enemy", kTable, where, 0, 255);
        const json& collect = CatalogueJson::Field(entries[i], "collect", kTable, where);
        if (!collect.is_boolean()) CatalogueJson::Fail(kTable, where + ".collect", "is not true or false");
        entry.collect = collect.get<bool>();
        out.push_back(entry);
    }
    return out;
}

}  // namespace velvane
