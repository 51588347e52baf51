#pragma once
// The levels folder of the library ("levels" in the data folder): numbering its level files
// level00000, level00001, ... in the folder's listing order, and bringing files in. Files that
// are no levels keep their names and are never touched; no rename ever replaces a file.
#include <filesystem>
#include <string>
#include <vector>

namespace velvane::LevelFolder {

/// The folder, made when missing.
std::filesystem::path Open();

/// Renumbers the level files of `folder`: the n-th level file in listing order gets the n-th
/// free number (numbers whose name another file holds are passed over). Files are first moved
/// to names of their own and then to their numbers, so an interrupted renumbering loses nothing
/// (the next one finishes it). Returns the level files by their new names, in order.
std::vector<std::filesystem::path> Renumber(const std::filesystem::path& folder);

/// Copies `from` into the levels folder under the next free level name; returns the copy's
/// path. Never replaces a file. Throws FileError when it cannot be copied.
std::filesystem::path CopyIn(const std::filesystem::path& from);

/// The first start (the setting "FirstStartDone" not yet set) sets the setting and, when the
/// folder is empty, copies the demo level in as level00000, so there is something to play; a
/// player who deletes it later keeps it deleted. Returns whether it copied.
bool CopyDemoOnFirstStart(const std::filesystem::path& folder, const std::filesystem::path& demo);

}  // namespace velvane::LevelFolder
