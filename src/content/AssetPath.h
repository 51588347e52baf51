#pragma once
// Where the game's assets (catalogues, set-up tables, curves, themes, demo level) are found at
// run time, the first that applies:
//   1. the folder named by VELVANE_ASSETS_DIR (an explicit override, taken as it is);
//   2. the installed folder, found from the executable's own folder: ../share/velvane for a
//      program installed as PREFIX/bin/velvane (CMake's install rules set the relative path);
//   3. the build or source tree: "assets" beside the executable, "../assets" beside it, then
//      the source tree's assets folder this build was made from.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velvane::AssetPath {

/// The assets folder of this process (the first of the places above).
std::string Folder();
/// The same for a program in `programFolder` (empty: not known), as Folder() decides it.
std::string FolderFor(const std::string& programFolder);
/// A file of the assets folder.
std::string File(std::string_view name);
/// Reads and parses a JSON file of the assets folder; throws std::runtime_error naming the file
/// when it cannot be read or is not valid JSON.
nlohmann::json ReadJson(std::string_view name);

/// ReadJson's document, parsed once per process and shared: the file is read again each time,
/// and parsed again only when its text changed (another assets folder, an edited file). Throws
/// as ReadJson. Scenes are built on the main thread only.
std::shared_ptr<const nlohmann::json> SharedJson(std::string_view name);

}  // namespace velvane::AssetPath
