// LevelDecompiler in its scene: the editor's save and save-as, the choice of music through the
// file picker, and the music written out and loaded for playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "core/TinyWav.h"
#include "level/LevelDecompiler.h"
#include "level/LevelEvents.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

using testutil::TinyWav;

class LevelDecompilerSceneTest : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // A fixed step keeps the frames independent of how fast the machine runs.
        engine.SetFixedStep(1.0f / 60);
        picker.scripted = true;
        engine.RegisterScene(1, [this](Engine&) { ++playScenes; });
        SceneObject& o = engine.CreateObject("level");
        o.DontDestroyOnLoad();  // survives the play scene a save may load
        ld = &o.AddComponent<LevelDecompiler>();
        player = &o.AddComponent<AudioSource>();
        ld->musicPlayer = player;
        // The level path is static and outlives a test. After the reset it reads "null", the state
        // in which a save asks for a place.
        GlobalValues::Reset();
    }
    void TearDown() override {
        GlobalValues::Reset();
        TempDataFolder::TearDown();
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) engine.Frame();
    }
    /// The editor's grid with floor in rows 0..2 and a gem in row 1.
    static LevelMemory Grid() {
        // Argument texts of "n" let the cells be written as a bare "1"; the gem's cell becomes
        // "1:100".
        LevelMemory grid(8192, dataCapsule{0, 0, "n", "n"});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) grid[c][r]->ID = 1;
        grid[2][1]->enemyID = 100;
        return grid;
    }
    // Saves three rows of the grid, the number of lines ExpectSavedAt looks for; the remaining
    // rows of the 8192 must not reach the file.
    void Save(bool play) {
        ThemeCapsule theme;
        theme.Tile = -1;
        theme.ThemeID = 2;
        ld->SetHeader(LevelHeader::Split(LevelHeader::newLevel));
        ld->CompileData(Grid(), std::vector<ThemeCapsule>{theme}, {}, 3, play);
    }
    void ExpectSavedAt(const std::string& path) {
        // A fresh object outside the scene does the loading, so what it holds can only have come
        // from the file.
        LevelDecompiler loaded;
        ASSERT_TRUE(loaded.LoadLevel(path)) << path;
        EXPECT_EQ(loaded.levelData, "1,1,1,1,1\n1,1,1:100,1,1\n1,1,1,1,1");
        EXPECT_EQ(loaded.levelEvents, ld->levelEvents);
        EXPECT_EQ(loaded.levelHeader, LevelHeader::newLevel);
    }

    // Must be declared before picker, whose initializer uses it: members are initialized in order
    // of declaration.
    Engine engine;
    FilePicker& picker = Services::Of(engine).filePicker;
    // Both pointers refer to components on the scene object made in SetUp; the fixture does not
    // delete them.
    LevelDecompiler* ld = nullptr;
    AudioSource* player = nullptr;
    int playScenes = 0;
};

// With a real path set, the save happens inside the call: no picker opens, and with play requested
// the scene has changed before any frame runs.
TEST_F(LevelDecompilerSceneTest, SaveWritesToTheKnownPathAndPlaysOnRequest) {
    const std::string path = (dir / "browsed.vlx").string();
    MainValues::levelPath = path;
    Save(false);
    ExpectSavedAt(path);
    EXPECT_EQ(playScenes, 0);
    EXPECT_FALSE(picker.isOpen());

    Save(true);
    EXPECT_EQ(playScenes, 1);
    EXPECT_EQ(MainValues::levelPath, path);
}

// The word "new" is replaced by the path actually used, so the next save goes to the same file
// instead of taking another number.
TEST_F(LevelDecompilerSceneTest, NewLevelGoesToTheNextNumberedFile) {
    MainValues::levelPath = "new";
    Save(false);
    const std::string path = (dir / "levels" / "level00000").string();
    EXPECT_EQ(MainValues::levelPath, path);
    ExpectSavedAt(path);
}

TEST_F(LevelDecompilerSceneTest, FileNamedAtTheEditorsNewStartIsSavedOnAFreshInstall) {
    // The editor's "new" start names the file and creates nothing; the first save makes the folder.
    MainValues::levelPath = GlobalValues::Methods::NextAvaliableFile();
    ASSERT_FALSE(Files::Exists(dir / "levels"));
    Save(false);
    ExpectSavedAt((dir / "levels" / "level00000").string());
}

// SetUp leaves the path at "null", which makes the save open the picker.
TEST_F(LevelDecompilerSceneTest, SaveAsAsksForThePlace) {
    const std::string chosen = (dir / "mine.vlx").string();
    // The answer is queued first but takes effect only while frames run, so the file is still
    // absent right after Save.
    picker.QueueAnswer(chosen);
    Save(true);
    EXPECT_TRUE(picker.isOpen());
    EXPECT_EQ(picker.mode(), FileDialogMode::Save);
    EXPECT_EQ(picker.title(), "Save Level");
    EXPECT_EQ(picker.buttonText(), "Save");
    ASSERT_TRUE(picker.filter());
    EXPECT_EQ(picker.filter()->name, "Level");
    EXPECT_EQ(picker.filter()->extension, ".vlx");
    EXPECT_FALSE(Files::Exists(chosen));

    Frames(2);
    ExpectSavedAt(chosen);
    EXPECT_EQ(MainValues::levelPath, chosen);
    // The wish to play, given before the dialog opened, is carried out once the file is written.
    EXPECT_EQ(playScenes, 1);
}

TEST_F(LevelDecompilerSceneTest, CancelledSaveAsSavesNothingAndStays) {
    picker.QueueCancel();
    Save(true);
    Frames(3);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(MainValues::levelPath, "null");
    EXPECT_EQ(playScenes, 0);
    // Not even the levels folder may be created by a cancelled save.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The texts are encoded before anything is written or played, so the exception leaves neither a
// file nor a scene change.
TEST_F(LevelDecompilerSceneTest, UnencodableLevelSavesNothing) {
    const std::string path = (dir / "a.vlx").string();
    MainValues::levelPath = path;
    LevelMemory grid = Grid();
    grid[0][0]->Args = "a,b";  // would split the cell on the next load
    EXPECT_THROW(ld->CompileData(grid, {}, {}, 3, true), LevelFormatError);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(playScenes, 0);
}

TEST_F(LevelDecompilerSceneTest, ChosenMusicIsKeptForTheNextSave) {
    const auto song = TinyWav(10);
    Files::WriteAtomic(dir / "song.mp3", song);

    picker.QueueCancel();
    ld->LoadMusic();
    EXPECT_EQ(picker.title(), "Load Custom Music");
    EXPECT_EQ(picker.buttonText(), "Select");
    ASSERT_TRUE(picker.filter());
    EXPECT_EQ(picker.filter()->name, "music");
    EXPECT_EQ(picker.filter()->extension, ".mp3");
    Frames(2);
    EXPECT_EQ(ld->music, LevelFile::kNoMusic);

    picker.QueueAnswer((dir / "song.mp3").string());
    ld->LoadMusic();
    Frames(2);
    EXPECT_EQ(ld->music, song);

    MainValues::levelPath = (dir / "a.vlx").string();
    Save(false);
    LevelDecompiler loaded;
    ASSERT_TRUE(loaded.LoadLevel(MainValues::levelPath));
    EXPECT_EQ(loaded.music, song);
}

TEST_F(LevelDecompilerSceneTest, FilterTypes) {
    LevelDecompiler::SetFilter(picker, 1);
    // Type 1 is music and type 0 is levels; another number leaves the picker's filter as it is.
    LevelDecompiler::SetFilter(picker, 7);  // no filter of its own: the last one stays
    ASSERT_TRUE(picker.filter());
    EXPECT_EQ(picker.filter()->extension, ".mp3");
    LevelDecompiler::SetFilter(picker, 0);
    EXPECT_EQ(picker.filter()->extension, ".vlx");
}

TEST_F(LevelDecompilerSceneTest, PlaceholderMusicWritesNothing) {
    // The second blob has four bytes that are not zero, so being a placeholder does not depend on
    // zeros.
    for (const auto& blob : {LevelFile::kNoMusic, std::vector<uint8_t>{1, 2, 3, 4}, std::vector<uint8_t>{}}) {
        ld->music = blob;
        EXPECT_FALSE(ld->WriteOutMusic());
        Frames(2);
        EXPECT_FALSE(Files::Exists(LevelDecompiler::MusicFile()));
        EXPECT_EQ(player->clip, nullptr);
    }
}

// TinyWav(4000) lasts 1 s and TinyWav(2000) 0.5 s, so the clip's length tells which of the two
// files the player holds. The file is complete when WriteOutMusic returns; loading it takes
// frames.
TEST_F(LevelDecompilerSceneTest, MusicIsWrittenOutAndLoadedIntoThePlayer) {
    EXPECT_EQ(LevelDecompiler::MusicFile(), dir.string() + "/baseMusic.bm");
    ld->music = TinyWav(4000);
    ASSERT_TRUE(ld->WriteOutMusic());
    EXPECT_EQ(Files::ReadBytes(LevelDecompiler::MusicFile()), ld->music);
    // The player gets the clip at once, still loading, so a run started now keeps its place.
    ASSERT_NE(player->clip, nullptr);
    EXPECT_FALSE(player->clip->isLoaded());
    Frames(2);
    ASSERT_NE(player->clip, nullptr);
    EXPECT_TRUE(player->clip->isLoaded());
    EXPECT_FLOAT_EQ(player->clip->length(), 1.0f);

    // The next level with music replaces the file.
    ld->music = TinyWav(2000);
    ASSERT_TRUE(ld->WriteOutMusic());
    Frames(2);
    EXPECT_EQ(Files::ReadBytes(LevelDecompiler::MusicFile()), ld->music);
    EXPECT_FLOAT_EQ(player->clip->length(), 0.5f);
}

TEST_F(LevelDecompilerSceneTest, Mp3MusicIsLoaded) {
    ld->music = Files::ReadBytes(std::string(VELVANE_FIXTURES) + "/audio/sine440-mono-44k.mp3");
    ASSERT_TRUE(ld->WriteOutMusic());
    Frames(2);
    ASSERT_NE(player->clip, nullptr);
    EXPECT_TRUE(player->clip->isLoaded());
    EXPECT_EQ(player->clip->frequency(), 44100);
    EXPECT_GT(player->clip->length(), 0.0f);
}

// True from WriteOutMusic means that the music was written, not that it can be decoded. Nine bytes
// are more than a placeholder, so they are written; the clip is taken away again when loading
// fails.
TEST_F(LevelDecompilerSceneTest, UndecodableMusicLeavesThePlayerEmpty) {
    ld->music = {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'};
    ASSERT_TRUE(ld->WriteOutMusic());
    Frames(3);
    EXPECT_EQ(player->clip, nullptr);
}

}  // namespace
