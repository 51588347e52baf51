#include "level/LevelDecompiler.h"

#include "core/MainValues.h"
#include "platform/Files.h"

namespace velvane {

using GlobalValues::MainValues;
using GlobalValues::Methods;

bool LevelDecompiler::LoadLevel(const std::string& levelPath) {
    auto blobs = LevelFile::Read(levelPath);
    if (!blobs) return false;
    music = std::move(blobs->music);
    levelHeader = LevelFile::DecodeText(blobs->header, "header");
    levelEvents = LevelFile::DecodeText(blobs->events, "events");
    levelData = LevelFile::DecodeText(blobs->data, "data");
    return true;
}

void LevelDecompiler::SaveLevel(std::string levelPath) {
    if (levelPath == "new") {
        Files::CreateFolder(Methods::LevelsFolder());  // the library may not have made it yet
        levelPath = Methods::NextAvaliableFile();
        MainValues::levelPath = levelPath;
    }
    LevelFile::Write(levelPath, LevelFile::Encode(levelHeader, levelEvents, levelData, music));
}

void LevelDecompiler::ArbitraryLoad(const std::string& path) {
    levelHeader = Files::ReadText(path + "/Header.txt");
    levelEvents = Files::ReadText(path + "/Events.txt");
    levelData = Files::ReadText(path + "/Data.txt");
}

}  // namespace velvane
