#pragma once
// Where the game's assets (catalogues, set-up tables, curves, demo levels) are found at run time:
// the folder named by VELVANE_ASSETS_DIR, else "assets" beside the executable, else "../assets"
// beside it, else the source tree's assets folder this build was made from.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velvane::AssetPath {

/// The assets folder (the first of the places above that exists).
std::string Folder();
/// A file of the assets folder.
std::string File(std::string_view name);
/// Reads and parses a JSON file of the assets folder; throws std::runtime_error naming the file
/// when it cannot be read or is not valid JSON.
nlohmann::json ReadJson(std::string_view name);

}  // namespace velvane::AssetPath
