// Saving from the editor: the header fields the grid decides, the refusal of a level without
// ground, the follow-ups, save-as through the file picker, and the round trip through a file.
#include <gtest/gtest.h>

#include "editor/EditorScene.h"
#include "editor/RecoveryFile.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

class Saving : public EditorSceneTest {
protected:
    // The fallback to an empty text avoids reading an empty optional when the header is missing;
    // the expectation above it has then already failed the test.
    std::vector<std::string> HeaderOf(const std::string& path) {
        auto header = LevelFile::ReadHeader(path);
        EXPECT_TRUE(header.has_value());
        return LevelHeader::Split(header.value_or(""));
    }
    // A stroke names only its end cells and the editor fills those between. This gives row 0,
    // column 0 up to row 8, and two cells of column 2. The six gems on rows 2 to 7 and the crown
    // on row 9 need that ground, so the items come last. The highest row is 9, which makes the
    // length 10.
    void PaintLevel() {
        Tool(Editor1::kGround, 1);
        Stroke({{0, 0}, {4, 0}});
        Stroke({{0, 1}, {0, 8}});
        Stroke({{2, 8}, {2, 9}});
        Tool(Editor1::kItems, 100);
        for (int y = 2; y < 8; ++y) editor->PressCell(0, y);
        Tool(Editor1::kItems, 102);
        editor->PressCell(2, 9);
    }
};

TEST_F(Saving, ALevelWithoutGroundIsNotSaved) {
    Open();
    const std::string path = MainValues::levelPath;
    Tool(Editor1::kItems, 100);
    editor->PressCell(0, 0);  // no ground: nothing is placed either
    std::string said;
    // Declared after the text it writes to, so the subscription is destroyed first.
    Subscription s = editor->message.Subscribe([&](const std::string& t) { said = t; });
    EXPECT_FALSE(editor->SaveLevel(Editor1::kStay));
    EXPECT_NE(said.find("no ground"), std::string::npos) << said;
    EXPECT_FALSE(Files::Exists(path));
    // Leaving for the menu is still possible, without a file.
    int menus = 0;
    // Open registers only scenes 1 and 2, so the menu, scene 0, needs a counter of its own here.
    engine->RegisterScene(0, [&](Engine&) { ++menus; });
    editor->SaveLevel(Editor1::kMenu);
    Frames(1);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(Files::Exists(path));
}

TEST_F(Saving, ANewLevelIsSavedWithItsLengthAndCountsAndReopensTheSame) {
    Open();
    const std::string path = MainValues::levelPath;
    EXPECT_NE(path.find("level0000"), std::string::npos) << "a new level takes the next free file";
    PaintLevel();
    // Copied out cell by cell because reopening destroys this editor. Twenty rows are compared,
    // twice the level's length, so the empty cells past its end are checked too.
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 5; ++x) painted.push_back({editor->CellAt(x, y).ID, editor->CellAt(x, y).enemyID});
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    const std::vector<std::string> header = HeaderOf(path);
    EXPECT_EQ(header[LevelHeader::kLength], "10");
    EXPECT_EQ(header[LevelHeader::kGems], "6");
    EXPECT_EQ(header[LevelHeader::kCrowns], "1");
    EXPECT_FALSE(editor->history.Unsaved());
    EXPECT_EQ(playLoads, 0);

    Open(path);
    EXPECT_EQ(editor->gems, 6);
    EXPECT_EQ(editor->crowns, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 5; ++x) {
            // Row by row, five to a row: cell (2, 9) is entry 9 * 5 + 2 = 47.
            const auto [id, enemy] = painted[size_t(y * 5 + x)];
            EXPECT_EQ(editor->CellAt(x, y).ID, id) << x << ", " << y;
            EXPECT_EQ(editor->CellAt(x, y).enemyID, enemy) << x << ", " << y;
            // The cell data and the scene's objects are separate, so both must come back; ID 0
            // stands for an empty cell.
            EXPECT_EQ(editor->HasGround(x, y), id != 0);
            EXPECT_EQ(editor->HasObject(x, y), enemy != 0);
        }
}

TEST_F(Saving, TestPlaySavesKeepsTheToolAndOpensThePlayScene) {
    Open();
    PaintLevel();
    Tool(Editor1::kItems, 122);
    ASSERT_TRUE(editor->SaveLevel(Editor1::kTestPlay));
    Frames(1);
    EXPECT_EQ(playLoads, 1);
    EXPECT_FALSE(MainValues::preview);
    // The kept choice is static and outlives the engine, which is how the next editor gets it.
    // Only the fixture's constructor clears it.
    EXPECT_EQ(Editor1::KeptChoice().mode, Editor1::kItems);
    EXPECT_EQ(Editor1::KeptChoice().id, 122);
    // Back in the editor the tool is the same.
    Open(MainValues::levelPath);
    EXPECT_EQ(editor->canBuild, Editor1::kItems);
    EXPECT_EQ(editor->placementIndex, 122);
}

TEST_F(Saving, SaveAsAsksWhereAndACancelSavesNothing) {
    Open();
    PaintLevel();
    const std::string first = MainValues::levelPath;
    FilePicker& picker = Services::Of(*engine).filePicker;
    picker.QueueCancel();
    // True means that the question was asked, not that anything was saved. The answer is handled
    // in the frames that follow, and here it is a cancel.
    ASSERT_TRUE(editor->SaveLevelAs());
    Frames(3);
    EXPECT_FALSE(Files::Exists(first));
    EXPECT_EQ(MainValues::levelPath, first);
    const std::string chosen = (dir / "mine.vlx").string();
    picker.QueueAnswer(chosen);
    ASSERT_TRUE(editor->SaveLevelAs());
    Frames(3);
    EXPECT_TRUE(Files::Exists(chosen));
    EXPECT_EQ(MainValues::levelPath, chosen);
    EXPECT_EQ(picker.title(), "Save Level");
}

TEST_F(Saving, AHeaderFieldThatWouldBreakTheFileIsRefusedWithTheReason) {
    Open();
    PaintLevel();
    // Written straight into the settings, past the window's own check of typed text, so the save
    // has to find the ";" itself.
    editor->levelSettings[LevelHeader::kName] = "a;b";  // as a damaged level could hand it over
    std::string said;
    Subscription s = editor->message.Subscribe([&](const std::string& t) { said = t; });
    EXPECT_FALSE(editor->SaveLevel(Editor1::kStay));
    EXPECT_NE(said.find("Nothing saved"), std::string::npos);
    EXPECT_FALSE(Files::Exists(MainValues::levelPath));
}

TEST_F(Saving, ADamagedLevelIsNeverSavedOver) {
    const std::string path = (dir / "damaged.vlx").string();
    // The "x" in the third cell makes the grid unreadable.
    LevelFile::Write(path, LevelFile::Encode(LevelHeader::newLevel, ";", "1,1,x,1,1", LevelFile::kNoMusic));
    const std::vector<std::uint8_t> before = Files::ReadBytes(path);
    Open(path);
    // With no path kept, a plain save has no file to write to and must ask for one.
    EXPECT_EQ(MainValues::levelPath, "null");
    EXPECT_TRUE(Logged("could not be read"));
    // Some ground is needed, or the save would be refused for lack of it and never get as far as
    // asking.
    Tool(Editor1::kGround, 1);
    editor->PressCell(0, 0);
    Services::Of(*engine).filePicker.QueueCancel();
    editor->SaveLevel(Editor1::kStay);  // asks where; cancelled
    Frames(3);
    EXPECT_EQ(Files::ReadBytes(path), before);
}

TEST_F(Saving, GemsOverTheCapOfALoadedLevelAreDroppedAndSaidSo) {
    std::string data;
    // Each cell is tile 1 with object 100. Eight rows of five make 40 gems, so the cap of 30 drops
    // ten, the one at (4, 7) among them.
    for (int r = 0; r < 8; ++r) data += std::string(r ? "\n" : "") + "1:100,1:100,1:100,1:100,1:100";  // 40 gems
    const std::string path = (dir / "many-gems.vlx").string();
    LevelFile::Write(path, LevelFile::Encode(LevelHeader::newLevel, ";", data, LevelFile::kNoMusic));
    Open(path);
    EXPECT_EQ(editor->gems, 30);
    EXPECT_EQ(editor->CellAt(4, 7).enemyID, 0);
    EXPECT_TRUE(Logged("10 gems or crowns over the caps"));
}

}  // namespace
