// Undo and redo: every kind of edit comes back exactly, a stroke is one step, the history holds
// more than 200 steps, and the row clipboard copies, cuts, pastes and clears rows.
#include <gtest/gtest.h>

#include "editor/EditHistory.h"
#include "editor/EditorScene.h"
#include "level/LevelHeader.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

// Checks that edits can be undone and redone to exactly the earlier state, and that row copy, cut,
// paste and clear behave as steps too. Most tests drive the editor through its tools and compare
// snapshots of the grid and records taken along the way; the depth test uses a bare EditHistory
// without a scene. Edits made through a window need that window closed and a frame run before the
// next undo.
class History : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        Open();
    }
    void Floor(int first, int last) {
        Tool(Editor1::kGround, 1);
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < 5; ++x) editor->PressCell(x, y);
    }
};

TEST_F(History, EveryKindOfEditUndoesAndRedoesToTheExactGrid) {
    struct Edit {
        const char* what;
        std::function<void(History&)> apply;
    };
    // The edits build on each other, so their order matters: the first stroke lays ground down
    // column 0 and along row 4, the second puts gems on rows 1 to 3 of that column, and the eraser
    // then takes those on rows 2 and 3.
    const std::vector<Edit> edits = {
        {"stroke", [](History& h) { h.Tool(Editor1::kGround, 1); h.Stroke({{0, 0}, {0, 4}, {4, 4}}); }},
        {"items", [](History& h) { h.Tool(Editor1::kItems, 100); h.Stroke({{0, 1}, {0, 3}}); }},
        {"erase", [](History& h) { h.Tool(Editor1::kEnemies, 0); h.Stroke({{0, 2}, {0, 3}}); }},
        {"start", [](History& h) { h.Tool(Editor1::kStart, 1); h.Tap(2, 7); }},
        {"filter", [](History& h) {
             h.Tool(Editor1::kFilters, 1);
             h.Tap(2, 5);
             h.SubWindow(FilterKind::Negative).Edit();
             h.FilterWindow().Close();
             h.Frames(1);  // the step ends as the window closes
         }},
        {"portal", [](History& h) { h.editor->UsePortal(); }},
        {"speed", [](History& h) {
             h.editor->settings->SetLevelSpeed(std::string_view("9"));
         }},
    };
    // Entry 0 is the state before the first edit, so entry i is the state after i edits and there
    // is one more snapshot than edits.
    std::vector<std::string> grids{Grid()};
    std::vector<EditRecords> records{editor->Records()};
    for (const Edit& e : edits) {
        const std::uint64_t before = editor->history.Revision();
        e.apply(*this);
        EXPECT_NE(editor->history.Revision(), before) << e.what << " made no step";
        grids.push_back(Grid());
        records.push_back(editor->Records());
    }
    const auto same = [&](size_t i) {
        EXPECT_EQ(Grid(), grids[i]) << "after step " << i;
        EXPECT_EQ(editor->levelSettings, records[i].settings);
        EXPECT_EQ(MainValues::startPos, records[i].startPos);
        // Filters are compared by count only; the grid, settings and start row are compared in
        // full.
        EXPECT_EQ(editor->filters.size(), records[i].filters.size());
    };
    // Counts down from the last edit: with 7 edits the first Undo must give back snapshot 6, and
    // the last one snapshot 0.
    for (size_t i = edits.size(); i-- > 0;) {
        editor->Undo();
        same(i);
    }
    EXPECT_EQ(editor->gems, 0);
    for (size_t i = 1; i <= edits.size(); ++i) {
        editor->Redo();
        same(i);
    }
    // Three gems placed less two erased; the counter has to follow redo as well as the cells do.
    EXPECT_EQ(editor->gems, 1);
}

TEST_F(History, KeyboardShortcutsUndoAndRedo) {
    Tool(Editor1::kGround, 1);
    Tap(1, 1);
    Key(KeyCode::Z, true);
    EXPECT_EQ(editor->CellAt(1, 1).ID, 0);
    Key(KeyCode::Z);  // without Control nothing happens
    Key(KeyCode::Y, true);
    EXPECT_EQ(editor->CellAt(1, 1).ID, 1);
}

TEST(EditHistoryDepth, KeepsTheLast256StepsAndANewStepEndsTheRedo) {
    EditHistory h;
    // There must be more pushes than kDepth, or the count below would not show that the oldest
    // steps fall off. Each step carries one cell change, since a step without changes is not kept.
    for (int i = 0; i < 300; ++i) h.Push({"step " + std::to_string(i), {{0, i % 8192, {}, dataCapsule{1}}}, {}, {}});
    int undone = 0;
    while (h.Undo()) ++undone;
    EXPECT_EQ(undone, int(EditHistory::kDepth));
    // One step is redone and others are still waiting, so the push that follows has a redo tail to
    // cut off.
    ASSERT_TRUE(h.Redo());
    h.Push({"new", {{1, 1, {}, {}}}, {}, {}});
    EXPECT_FALSE(h.CanRedo());
    h.Push({"nothing", {}, {}, {}});  // an empty step is no step
    ASSERT_NE(h.NextUndo(), nullptr);
    EXPECT_EQ(h.NextUndo()->what, "new");
}

TEST_F(History, RowsCopyCutPasteAndClearWithTheirArgumentsAndRecords) {
    Floor(0, 5);
    editor->levelData.Cell(1, 2)->Args = "tile-args";
    Tool(Editor1::kEnemies, 64, "nt_1_3");
    editor->PressCell(3, 2);
    Tool(Editor1::kThemes, 1);
    editor->PressCell(2, 3);
    ThemeWindow().Close();
    Frames(1);
    // Taken before any row is cut, to compare with the grid after the cut is undone.
    const std::string copied = Grid(6);

    editor->SelectRows(5, 2);  // any order
    editor->CopyRows();
    // Pasting starts at row 20, so copied row 2 lands there and each row moves by 18; the theme
    // change on row 3 goes to 21.
    editor->SelectRows(20, 20);
    ASSERT_TRUE(editor->PasteRows());
    for (int y = 2; y <= 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(editor->CellAt(x, y + 18), editor->CellAt(x, y)) << x << ", " << y;
    EXPECT_EQ(editor->CellAt(3, 20).enemyArgs, "nt_1_3");
    int themesAt21 = 0;
    for (const ThemeCapsule& t : editor->themes) themesAt21 += t.Tile == 21;
    EXPECT_EQ(themesAt21, 1) << "the theme change on row 3 comes along to row 21";

    editor->SelectRows(2, 3);
    editor->CutRows();
    EXPECT_EQ(editor->CellAt(1, 2), dataCapsule{});
    EXPECT_TRUE(std::none_of(editor->themes.begin(), editor->themes.end(), [](auto& t) { return t.Tile == 3; }));
    editor->Undo();
    EXPECT_EQ(Grid(6), copied);
    editor->SelectRows(20, 23);
    Key(KeyCode::Delete);
    // Clearing rows 20 to 23 leaves ground up to row 5, and the length is the last ground row plus
    // one.
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 6);
}

TEST_F(History, PastedRowsKeepTheGemCap) {
    Floor(0, 9);
    Tool(Editor1::kItems, 100);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) editor->PressCell(x, y);
    ASSERT_EQ(editor->gems, 25);
    // With 25 gems placed and a cap of 30, only five of these ten fit when pasted.
    editor->SelectRows(0, 1);  // ten gems
    editor->CopyRows();
    // The selection gives only the place to paste: one row is selected, yet both copied rows go
    // in, on rows 5 and 6.
    editor->SelectRows(5, 5);
    editor->PasteRows();
    EXPECT_EQ(editor->gems, 30);
    int gemCells = 0;
    for (int y = 5; y <= 6; ++y)
        for (int x = 0; x < 5; ++x) gemCells += editor->CellAt(x, y).enemyID == 100;
    EXPECT_EQ(gemCells, 5) << "the gems over the cap are dropped from the pasted rows";
    editor->Undo();
    EXPECT_EQ(editor->gems, 25);
}

}  // namespace
