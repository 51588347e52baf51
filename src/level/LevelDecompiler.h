#pragma once
// The level component of the play scene and the editor: holds the three texts and the music
// of the current level and reads and writes them as a level file or as plain text files. It
// also holds the collision set-up tables the data text is decoded with, lets the editor save
// (to the known path, or to one picked in the file-picker dialog) and choose the level's
// music, and writes the music out and loads it for playback.
//
// Deciding what to load when a scene starts and handing the decoded level to the scene's
// components is the scene's side (the level loader of the runtime), which uses this component.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/CollisionSetup.h"
#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "level/ThemeCapsule.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/Component.h"
#include "platform/FilePicker.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

namespace velvane {

class LevelDecompiler : public Component {
public:
    /// File-picker filter types.
    enum FilterType : int { kLevelFiles = 0, kMusicFiles = 1 };

    std::string levelHeader{LevelHeader::testLevel};
    std::string levelEvents;
    std::string levelData;
    std::vector<uint8_t> music = LevelFile::kNoMusic;
    /// Signature written on save.
    static constexpr std::array<uint8_t, 8> levelAddress = LevelFile::kSignature;
    /// Load the texts from plain files in `arbitraryPath` instead of a level file (scene data).
    bool decriptedLoad = false;
    std::string arbitraryPath = "c:";

    // Collision set-up tables (scene data): tile IDs of plain ground, ground templates by tile
    // ID, object templates by collision number - 1 (also used by the dynamic groups).
    std::vector<std::int32_t> ids;
    std::vector<CollisionSetup> groundedCollisionBlock;
    std::vector<CollisionSetup> collisionBlock;

    /// Plays the level's music in the play scene; its clip is set once the music has loaded.
    Ref<AudioSource> musicPlayer;

    /// Reads a level file into the three texts and `music`. Returns false, changing nothing,
    /// when the file is no level file. Throws LevelFileError for a damaged file; `music` and
    /// the texts decoded before the damaged one have been replaced by then. FileError when the
    /// file cannot be read.
    bool LoadLevel(const std::string& levelPath);
    /// Writes the texts and `music` to a level file, atomically: a failed save leaves the old
    /// file intact. "new" stands for the next free file in the levels folder, which then
    /// becomes MainValues::levelPath so later saves of the run go to the same file. A file in
    /// the levels folder is saved even when the folder does not exist yet.
    void SaveLevel(std::string levelPath);
    /// Reads the texts from path + "/Header.txt", "/Events.txt" and "/Data.txt" (UTF-8, a
    /// byte-order mark honoured), in this order. The music is not touched.
    void ArbitraryLoad(const std::string& path);

    /// The first step of a load: the plain-text load from `arbitraryPath` when `decriptedLoad`
    /// is set, else LoadLevel of MainValues::levelPath. False when that file is no level file.
    bool ReadTexts();
    /// The three tables, with the object catalogue's collision number of each enemy ID.
    CollisionTables Tables(std::vector<std::int32_t> enemyCollisionIDs) const;
    /// Takes the three tables (as read from the scene's JSON).
    void SetTables(const CollisionTables& tables);

    /// The file the music is written to for playback: the data folder + "/baseMusic.bm".
    static std::string MusicFile();
    /// A level with music (a blob of at least 5 bytes) has it written to MusicFile() and
    /// starts loading it into `musicPlayer`; returns whether it did. Throws FileError when the
    /// file cannot be written.
    bool WriteOutMusic();

    /// The header fields the editor hands over before saving (logged, the password excepted).
    void SetHeader(std::span<const std::string> header);
    /// The editor's save: encodes the events from `tc` and `fc` and rows 0 .. levelLength - 1
    /// of `dc`, then saves to MainValues::levelPath ("new": the next free level file), or,
    /// when that is "null", asks for a place first. With `play` scene 1 follows the save.
    /// Throws (nothing written) when a text cannot be encoded or the file cannot be written.
    void CompileData(const LevelMemory& dc, std::span<const ThemeCapsule> tc, std::span<const FilterCapsule> fc,
                     int levelLength, bool play);
    /// CompileData that always asks for the place first (the editor's "save as").
    void CompileDataAs(const LevelMemory& dc, std::span<const ThemeCapsule> tc, std::span<const FilterCapsule> fc,
                       int levelLength, bool play);
    /// Raised with the path after every save that CompileData or CompileDataAs wrote (also one
    /// that waited for the dialog), before scene 1 follows: the editor marks its level saved.
    UiEvent<const std::string&> saved;  // a copy of the component starts with no listener
    /// Lets the user pick the level's music file; saved with the next save.
    void LoadMusic();

    /// Type 0: level files ("Level", ".vlx"); type 1: music ("music", ".mp3"). Other types
    /// leave the picker's filter as it is.
    static void SetFilter(FilePicker& picker, int type);

private:
    Routine MusicLoading(std::string address, AudioType type);
    Routine ChooseMusic();
    Routine SaveAs(bool play);
    void LoadPlayScene(bool play);
    void Encode(const LevelMemory& dc, std::span<const ThemeCapsule> tc, std::span<const FilterCapsule> fc,
                int levelLength);
    void SaveAndTell(bool play);

    RoutineHandle musicLoad;
};

}  // namespace velvane
