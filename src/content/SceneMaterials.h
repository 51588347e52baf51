#pragma once
// The shared materials of the play scene's content, by name ("ground", "obstacle", "gem" ...).
// Every piece built from the same name shares one material, so a theme re-skins the whole
// track by changing these.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Material.h"

namespace velvane {

class SceneMaterials {
public:
    /// The material of that name, made on first request from the built-in table of looks.
    /// Throws std::out_of_range naming it when the table has no such name.
    std::shared_ptr<Material> Get(std::string_view name);
    /// Whether the built-in table knows the name.
    static bool Known(std::string_view name);
    /// Whether the name is one of the hazard family: what kills is drawn in these, and nothing else is.
    static bool Hazard(std::string_view name);
    /// Every name of the built-in table.
    static std::vector<std::string> Names();

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> made;
};

}  // namespace velvane
