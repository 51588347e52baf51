// Autosave and recovery: the copy is written after 30 s of editing and before a test play, a
// killed editor's newer copy is offered when the level is opened again, restoring or
// discarding it, and a normal save removes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/EditorScene.h"
#include "editor/RecoveryFile.h"
#include "platform/Files.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

class Autosave : public EditorSceneTest {
protected:
    EditorAutosave* Saver() { return editor->GetComponent<EditorAutosave>(); }
    void Paint(int rows) {
        Tool(Editor1::kGround, 1);
        for (int y = 0; y < rows; ++y) editor->PressCell(2, y);
    }
    /// A new level saved with `saved` rows of ground, then painted on to `edited` rows and its
    /// copy written; returns its path.
    std::string SavedThenEdited(int saved, int edited) {
        Open();
        const std::string path = MainValues::levelPath;
        Paint(saved);
        EXPECT_TRUE(editor->SaveLevel(Editor1::kStay));
        Paint(edited);
        EXPECT_TRUE(Saver()->WriteNow());
        return path;
    }
};

TEST_F(Autosave, TheCopyIsWrittenAfterThirtySecondsOfEditing) {
    Open();
    const std::string path = MainValues::levelPath;
    Frames(int(31 * 60));
    EXPECT_FALSE(Files::Exists(RecoveryFile::PathFor(path))) << "nothing was edited";
    Tool(Editor1::kGround, 1);
    Tap(2, 2);
    Frames(int(29 * 60));
    EXPECT_FALSE(Files::Exists(RecoveryFile::PathFor(path)));
    Frames(2 * 60);
    EXPECT_TRUE(Files::Exists(RecoveryFile::PathFor(path)));
    EXPECT_FALSE(Files::Exists(path)) << "the level itself is saved only when asked";
    EXPECT_EQ(RecoveryFile::PathFor(path).parent_path(), RecoveryFile::Folder());
    EXPECT_NE(RecoveryFile::Folder(), std::filesystem::path(GlobalValues::Methods::LevelsFolder()));
}

TEST_F(Autosave, AKilledEditorsCopyIsOfferedAndRestored) {
    const std::string path = SavedThenEdited(4, 9);
    engine.reset();  // killed: no save

    Open(path);
    ASSERT_TRUE(Saver()->Offering());
    EXPECT_TRUE(editor->cantInteract);
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 4) << "the saved level is what was loaded";
    ASSERT_TRUE(Saver()->Restore());
    EXPECT_FALSE(Saver()->Offering());
    EXPECT_FALSE(editor->cantInteract);
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 9);
    EXPECT_TRUE(editor->history.Unsaved());
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    EXPECT_FALSE(Files::Exists(RecoveryFile::PathFor(path))) << "a save removes the copy";
}

TEST_F(Autosave, ADiscardedCopyIsGoneAndTheSavedLevelStays) {
    const std::string path = SavedThenEdited(3, 6);
    // Newer than the level: the file times tell (set apart so the test does not hang on clocks).
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(5));
    engine.reset();
    Open(path);
    ASSERT_TRUE(Saver()->Offering());
    Saver()->Discard();
    EXPECT_FALSE(Files::Exists(RecoveryFile::PathFor(path)));
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 3);
}

TEST_F(Autosave, AnOlderCopyIsNotOffered) {
    Open();
    const std::string path = MainValues::levelPath;
    Paint(3);
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    EXPECT_FALSE(Saver()->WriteNow()) << "nothing unsaved: no copy";
    Paint(5);
    ASSERT_TRUE(Saver()->WriteNow());  // a copy, then made older than the file by hand
    const auto copy = RecoveryFile::PathFor(path);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(path) - std::chrono::seconds(60));
    engine.reset();
    Open(path);
    EXPECT_FALSE(Saver()->Offering());
}

TEST_F(Autosave, ATestPlayFromTheSettingsWindowKeepsTheUnsavedEditsInTheCopy) {
    Open();
    const std::string path = MainValues::levelPath;
    Paint(3);
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    Paint(7);
    editor->settings->LoadGame();  // plays the level as saved
    Frames(1);
    EXPECT_EQ(playLoads, 1);
    EXPECT_TRUE(Files::Exists(RecoveryFile::PathFor(path)));
    Open(path);
    ASSERT_TRUE(Saver()->Offering());
    Saver()->Restore();
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 7);
}

TEST(RecoveryFileNames, LevelsOutsideTheLevelsFolderGetAHashOfTheirPath) {
    const auto a = RecoveryFile::PathFor("/tmp/one/same.vlx"), b = RecoveryFile::PathFor("/tmp/two/same.vlx");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, RecoveryFile::PathFor("/tmp/one/same.vlx"));
    EXPECT_EQ(RecoveryFile::PathFor(GlobalValues::Methods::LevelsFolder() + "/level00003").filename(),
              "level00003.recovery");
}

}  // namespace
