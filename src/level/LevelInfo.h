#pragma once
// What `velvane info` tells of a level file, as one JSON object: the header's fields, the
// number of theme and filter entries and of rows, the music's size, the header fields beyond
// the known ones, and as "warnings" the filter change texts a run skips. The level is decoded
// as a run decodes it, so what a run refuses is an error here too. The edit password is never
// shown, only whether one is set.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace velvane::LevelInfo {

/// Throws LevelFileError when the file is no level file or a text in it does not decode,
/// LevelFormatError for a text a run refuses, FileError when the file cannot be read.
nlohmann::ordered_json Describe(const std::filesystem::path& file);

}  // namespace velvane::LevelInfo
