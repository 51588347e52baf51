#pragma once
// The level the editor holds, as a save would write it: the header with the length, gem and
// crown counts the grid gives, the events and data texts, and the music. The recovery copy and
// the verifier take it from here, so what they hold is what a save would write (the same texts,
// the same digest) without saving.
#include <string>

#include "level/LevelFile.h"

namespace velvane {

class Editor1;

struct EditedLevel {
    std::string header, events, data;
    std::vector<std::uint8_t> music;

    /// The level's digest (level/LevelDigest.h), as the library and the records key it.
    std::string Digest() const;
    LevelBlobs Encode() const;
};

EditedLevel LevelAsSaved(const Editor1& editor);

}  // namespace velvane
