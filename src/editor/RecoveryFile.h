#pragma once
// The recovery copy of a level being edited: a level file in the "recovery" folder beside the
// levels folder (so the library never lists it), named after the level's file. The editor
// writes it while the level maker works and before a test play; after a crash, opening the
// level again finds it newer than the saved file and offers it. A normal save removes it.
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelFile.h"

namespace velvane::RecoveryFile {

/// The folder: "recovery" in the per-user data folder.
std::filesystem::path Folder();
/// The recovery file of a level path: its file name, and for a level outside the levels
/// folder a short hash of its full path too, so two levels of one name elsewhere differ.
std::filesystem::path PathFor(const std::string& levelPath);
/// Writes atomically (nothing half written is ever left as the recovery copy).
void Write(const std::string& levelPath, const LevelBlobs& blobs);
/// The recovery copy when it exists and is newer than the level file (or the level file
/// does not exist yet).
bool Newer(const std::string& levelPath);
/// Its blobs, or nothing when it is missing or no level file.
std::optional<LevelBlobs> Read(const std::string& levelPath);
/// Removes it; a missing one is fine.
void Remove(const std::string& levelPath);

}  // namespace velvane::RecoveryFile
