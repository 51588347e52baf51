#pragma once
// The level component of the play scene and the editor: holds the three texts and the music
// of the current level and reads and writes them as a level file or as plain text files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Component.h"

namespace velvane {

class LevelDecompiler : public Component {
public:
    std::string levelHeader{LevelHeader::testLevel};
    std::string levelEvents;
    std::string levelData;
    std::vector<uint8_t> music = LevelFile::kNoMusic;
    /// Signature written on save.
    static constexpr std::array<uint8_t, 8> levelAddress = LevelFile::kSignature;
    /// Load the texts from plain files in `arbitraryPath` instead of a level file (scene data).
    bool decriptedLoad = false;
    std::string arbitraryPath = "c:";

    /// Reads a level file into the three texts and `music`. Returns false, changing nothing,
    /// when the file is no level file. Throws LevelFileError for a damaged file; `music` and
    /// the texts decoded before the damaged one have been replaced by then. FileError when the
    /// file cannot be read.
    bool LoadLevel(const std::string& levelPath);
    /// Writes the texts and `music` to a level file, atomically: a failed save leaves the old
    /// file intact. "new" stands for the next free file in the levels folder, which then
    /// becomes MainValues::levelPath so later saves of the run go to the same file.
    void SaveLevel(std::string levelPath);
    /// Reads the texts from path + "/Header.txt", "/Events.txt" and "/Data.txt" (UTF-8, a
    /// byte-order mark honoured), in this order. The music is not touched.
    void ArbitraryLoad(const std::string& path);
};

}  // namespace velvane
