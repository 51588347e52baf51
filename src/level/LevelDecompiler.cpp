#include "level/LevelDecompiler.h"

#include "core/MainValues.h"
#include "level/LevelEvents.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"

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
        levelPath = Methods::NextAvaliableFile();
        MainValues::levelPath = levelPath;
    }
    const LevelBlobs blobs = LevelFile::Encode(levelHeader, levelEvents, levelData, music);
    // The library may not have made the levels folder yet, also for a file the editor named
    // there at its "new" start.
    const fs::path levels = Methods::LevelsFolder();
    if (fs::path(levelPath).parent_path() == levels) Files::CreateFolder(levels);
    LevelFile::Write(levelPath, blobs);
}

void LevelDecompiler::ArbitraryLoad(const std::string& path) {
    levelHeader = Files::ReadText(path + "/Header.txt");
    levelEvents = Files::ReadText(path + "/Events.txt");
    levelData = Files::ReadText(path + "/Data.txt");
}

bool LevelDecompiler::ReadTexts() {
    if (decriptedLoad) {
        ArbitraryLoad(arbitraryPath);
        return true;
    }
    return LoadLevel(MainValues::levelPath);
}

CollisionTables LevelDecompiler::Tables(std::vector<std::int32_t> enemyCollisionIDs) const {
    return {ids, groundedCollisionBlock, collisionBlock, std::move(enemyCollisionIDs)};
}

void LevelDecompiler::SetTables(const CollisionTables& tables) {
    ids = tables.ids;
    groundedCollisionBlock = tables.groundedCollisionBlock;
    collisionBlock = tables.collisionBlock;
}

std::string LevelDecompiler::MusicFile() { return Files::DataFolder().string() + "/baseMusic.bm"; }

bool LevelDecompiler::WriteOutMusic() {
    if (!LevelFile::HasMusic(music)) return false;
    const std::string file = MusicFile();
    Files::WriteAtomic(file, music);
    // The blob holds whatever file the user chose as music: an MP3 by the picker's filter, but
    // a format a decoder recognises is read as what it is.
    const AudioType type =
        AudioSystem::Current().FindDecoder(AudioType::Unknown, music) ? AudioType::Unknown : AudioType::MPEG;
    musicLoad.Stop();
    musicLoad = StartRoutine(MusicLoading("file://" + file, type));
    return true;
}

Routine LevelDecompiler::MusicLoading(std::string address, AudioType type) {
    // The request is released with this routine, also when the routine is ended early.
    const std::shared_ptr<AudioLoadRequest> request = LoadClipFromFile(address, type);
    // The clip is handed over while it still decodes: a run started before the decoding ends
    // plays it silently from the right place and is heard from there once it is ready.
    if (AudioSource* player = musicPlayer.Get()) player->clip = request->clip();
    co_await request->Wait();
    if (AudioSource* player = musicPlayer.Get()) player->clip = request->clip();  // null if it failed
}

void LevelDecompiler::SetHeader(std::span<const std::string> header) { levelHeader = LevelHeader::SetHeader(header); }

void LevelDecompiler::SetFilter(FilePicker& picker, int type) {
    if (type == kLevelFiles) picker.SetFilter("Level", ".vlx");
    else if (type == kMusicFiles) picker.SetFilter("music", ".mp3");
}

void LevelDecompiler::LoadMusic() { StartRoutine(ChooseMusic()); }

Routine LevelDecompiler::ChooseMusic() {
    FilePicker& picker = Services::Current().filePicker;
    SetFilter(picker, kMusicFiles);
    picker.ShowLoadDialog("Load Custom Music", "Select");
    co_await picker.WaitForDialog();
    if (picker.confirmed) music = Files::ReadBytes(picker.path);
}

void LevelDecompiler::Encode(const LevelMemory& dc, std::span<const ThemeCapsule> tc,
                             std::span<const FilterCapsule> fc, int levelLength) {
    levelEvents = LevelEvents::Encode(tc, fc);
    levelData = LevelData::Encode(dc, levelLength);
}

void LevelDecompiler::CompileData(const LevelMemory& dc, std::span<const ThemeCapsule> tc,
                                  std::span<const FilterCapsule> fc, int levelLength, bool play) {
    Encode(dc, tc, fc, levelLength);
    if (MainValues::levelPath == "null") {
        StartRoutine(SaveAs(play));
        return;
    }
    SaveAndTell(play);
}

void LevelDecompiler::CompileDataAs(const LevelMemory& dc, std::span<const ThemeCapsule> tc,
                                    std::span<const FilterCapsule> fc, int levelLength, bool play) {
    Encode(dc, tc, fc, levelLength);
    StartRoutine(SaveAs(play));
}

void LevelDecompiler::SaveAndTell(bool play) {
    SaveLevel(MainValues::levelPath);
    saved.Invoke(MainValues::levelPath);
    LoadPlayScene(play);
}

Routine LevelDecompiler::SaveAs(bool play) {
    FilePicker& picker = Services::Current().filePicker;
    SetFilter(picker, kLevelFiles);
    picker.ShowSaveDialog("Save Level", "Save");
    co_await picker.WaitForDialog();
    if (!picker.confirmed) co_return;  // cancelled: nothing saved, the scene stays
    MainValues::levelPath = picker.path;
    SaveAndTell(play);
}

void LevelDecompiler::LoadPlayScene(bool play) {
    if (play) Engine::Current().LoadScene(1);
}

}  // namespace velvane
