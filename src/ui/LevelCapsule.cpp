/*
 * Recognises level files by their leading bytes and turns one into a menu listing. ReadListing
 * takes the capsule's fields from the decoded header, then decodes the events and data texts for
 * the digest and the first theme. A failure, thrown or detected, returns nothing and puts the
 * reason in the problem text.
 */
#include "ui/LevelCapsule.h"

#include <fstream>

#include "core/MainValues.h"
#include "level/LevelDigest.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "ui/LevelThumbnail.h"

namespace velvane {

using GlobalValues::MainValues;

bool LooksLikeLevel(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char bytes[9];
    if (!in.read(bytes, sizeof bytes)) return false;  // 8 bytes or less
    // The comparison runs over the whole identifier, so the buffer must be at least as long as it.
    return std::equal(MainValues::levelIdentifier.begin(), MainValues::levelIdentifier.end(),
                      reinterpret_cast<const unsigned char*>(bytes));
}

std::optional<LevelListing> ReadListing(const std::filesystem::path& file, std::string& problem) {
    try {
        const std::optional<LevelBlobs> blobs = LevelFile::ReadTextBlobs(file);
        if (!blobs) {
            problem = "it is no level file";
            return std::nullopt;
        }
        const std::string header = LevelFile::DecodeText(blobs->header, "header");
        const std::vector<std::string> fields = LevelHeader::Split(header);
        // The field count has to exceed the index: a count equal to kCrowns would mean that field
        // is absent.
        if (fields.size() <= LevelHeader::kCrowns) {
            problem = "its header has only " + std::to_string(fields.size()) + " fields";
            return std::nullopt;
        }
        LevelListing out;
        LevelCapsule& c = out.capsule;
        if (!fields[LevelHeader::kName].empty()) c.levelName = fields[LevelHeader::kName];
        c.authorName = fields[LevelHeader::kAuthor];
        c.path = file.string();
        const std::string& password = fields[LevelHeader::kPassword];
        // Both an empty field and the text "null" mean no password, and the capsule's own default
        // stays.
        if (!password.empty() && password != "null") c.password = password;
        const NumberFormat& ci = MainValues::GetCI();
        c.gemCount = ci.ParseByte(fields[LevelHeader::kGems]);
        c.crownCount = ci.ParseByte(fields[LevelHeader::kCrowns]);
        // The music fields are optional and taken as a pair: a header with exactly 10 fields has
        // index 9 but not 10, so neither is read.
        if (fields.size() > 10) {
            c.musicTitle = fields[9];
            c.musicAuthor = fields[10];
        }
        const std::string events = LevelFile::DecodeText(blobs->events, "events");
        const std::string data = LevelFile::DecodeText(blobs->data, "data");
        // The digest covers all three decoded texts, so a change in any of them gives the level a
        // new key for the thumbnail lookup below.
        c.digest = LevelDigest(header, events, data);
        c.firstTheme = LevelThumbnail::FirstTheme(events);
        // A thumbnail already made for these texts needs no grid.
        if (!LevelThumbnail::Cached(c.digest)) out.grid = LevelData::DecodeForEditor(data);
        return out;
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

}  // namespace velvane
