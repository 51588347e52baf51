#pragma once
// One level of the library as the list shows it: its header data, read from its file, and
// beyond the header the digest of its texts (for its record and thumbnail) and its first theme.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelData.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

struct LevelCapsule {
    std::string levelName = "null";
    std::string authorName = "null";
    std::string path = "null";
    std::optional<std::string> password;  // none: no edit password
    std::uint8_t gemCount = 0;
    std::uint8_t crownCount = 0;
    std::uint8_t boxCount = 0;            // not in the file
    std::string musicTitle = "null", musicAuthor = "null";  // kept when the header has them; shown nowhere
    Ref<SceneObject> barIndicator;        // the list entry showing this level

    std::string digest;                   // of the three texts
    int firstTheme = 0;
};

/// A level file read for the list, with its grid for the thumbnail.
struct LevelListing {
    LevelCapsule capsule;
    LevelMemory grid;
};

/// Whether the file starts like a level file: more than 8 bytes, the level signature first.
bool LooksLikeLevel(const std::filesystem::path& file);

/// Reads a level file for the list. Nothing, with `problem` saying why, for a file that is no
/// level (too short, another signature) or whose texts, header fields or counts cannot be read.
std::optional<LevelListing> ReadListing(const std::filesystem::path& file, std::string& problem);

}  // namespace velvane
