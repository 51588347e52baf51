#include "level/LevelInfo.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelEvents.h"
#include "level/LevelHeader.h"

namespace velvane::LevelInfo {
namespace {

/// The filter change texts a run skips, each with one error when the ball reaches its row, as
/// warnings: the level still plays.
nlohmann::ordered_json SkippedFilterChanges(const std::vector<FilterInfo>& filters) {
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    for (const FilterInfo& filter : filters)
        for (const std::string& text : filter.data) {
            try {
                FilterChange::Parse(text);
            } catch (const FormatError& e) {
                warnings.push_back("filter entry at row " + std::to_string(filter.pos) + ": filter change \"" + text +
                                   "\" skipped: " + e.what());
            }
        }
    return warnings;
}

/// The three texts, decoded, and the music's size.
struct Level {
    std::string header, events, data;
    size_t musicBytes = 0;
};

nlohmann::ordered_json Describe(const Level& level) {
    using namespace LevelHeader;
    std::vector<std::string> header = Split(level.header);
    if (header.size() <= kInvincibility)
        throw LevelFormatError("header text has " + std::to_string(header.size()) + " fields; a level needs at least " +
                               std::to_string(kInvincibility + 1));

    nlohmann::ordered_json info;
    info["name"] = Field(header, kName);
    info["author"] = Field(header, kAuthor);
    info["password_set"] = !Field(header, kPassword).empty() && Field(header, kPassword) != "null";
    // The editor writes the speed in the device's number format: a decimal comma counts as a point.
    std::replace(header[kSpeed].begin(), header[kSpeed].end(), ',', '.');
    info["speed"] = ReadFloat(header, kSpeed);
    info["length"] = std::max(ReadFloat(header, kLength), 5.0f);
    info["gems"] = ReadCount(header, kGems);
    info["crowns"] = ReadCount(header, kCrowns);
    info["portal"] = IsOn(Field(header, kStartPortal));
    info["invincible"] = IsOn(Field(header, kInvincibility));

    const LevelEvents::Decoded events = LevelEvents::Decode(level.events);
    LevelData::Check(level.data);
    info["rows"] = LevelData::CountLines(level.data);
    info["themes"] = events.themes.size();
    info["filters"] = events.filters.size();
    info["music_bytes"] = level.musicBytes;

    nlohmann::ordered_json others = nlohmann::ordered_json::object();
    for (size_t i = 0; i < header.size(); ++i)
        if (i < kName || i > kInvincibility) others[std::to_string(i)] = header[i];
    info["header"] = others;
    info["warnings"] = SkippedFilterChanges(events.filters);
    return info;
}

}  // namespace

nlohmann::ordered_json Describe(const std::filesystem::path& file) {
    Level level;
    // The music is only counted: it is most of the file.
    std::optional<LevelBlobs> blobs = LevelFile::ReadTextBlobs(file, level.musicBytes);
    if (!blobs) throw LevelFileError(file.string() + ": not a level file");
    std::array<std::string, 3> texts = LevelFile::DecodeTexts(*blobs);
    level.header = std::move(texts[0]);
    level.events = std::move(texts[1]);
    level.data = std::move(texts[2]);
    return Describe(level);
}

}  // namespace velvane::LevelInfo
