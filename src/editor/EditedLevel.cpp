/*
 * Builds the texts of a save from the editor's present state and leaves the editor unchanged.
 * LevelAsSaved writes the counts into a copy of the header fields; Digest and Encode then work
 * from the finished texts alone.
 */
#include "editor/EditedLevel.h"

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "level/LevelDigest.h"
#include "level/LevelEvents.h"
#include "level/LevelHeader.h"

namespace velvane {

std::string EditedLevel::Digest() const { return LevelDigest(header, events, data); }

LevelBlobs EditedLevel::Encode() const { return LevelFile::Encode(header, events, data, music); }

EditedLevel LevelAsSaved(const Editor1& e) {
    std::vector<std::string> fields = e.levelSettings;
    const int length = Editor1::LevelLength(e.levelData);
    // Makes index kCrowns exist in a short header; a longer one keeps its further fields.
    if (fields.size() <= size_t(LevelHeader::kCrowns)) fields.resize(size_t(LevelHeader::kCrowns) + 1);
    const NumberFormat& ci = GlobalValues::MainValues::GetCI();
    fields[LevelHeader::kLength] = ci.Format(std::int32_t(length));
    fields[LevelHeader::kGems] = ci.Format(e.gems);
    fields[LevelHeader::kCrowns] = ci.Format(e.crowns);
    EditedLevel level;
    level.header = LevelHeader::Join(fields);
    level.events = LevelEvents::Encode(e.themes, e.filters);
    level.data = LevelData::Encode(e.levelData, length);
    level.music = e.ld ? e.ld->music : LevelFile::kNoMusic;
    return level;
}

}  // namespace velvane
