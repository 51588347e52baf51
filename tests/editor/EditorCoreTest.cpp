// The editor core through the real editor scene: painting and erasing with the pointer, the
// gem and crown caps, the markers, the option toggles, the double tap and the level length.
#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorScene.h"
#include "level/LevelHeader.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

// Exercises the editor's core rules through pointer presses, strokes and taps in the real scene:
// what painting and erasing may change, the item caps, the start marker, double taps, level length
// and the option toggles. The fixture opens a level for each test, and the tests then read back
// cells, counters, markers and header fields. Two recording components can take the place of the
// object panels and the theme window, so a test sees what the editor asked to open without a real
// window; as they never release the pointer, the test clears cantInteract itself.
constexpr int kGround = 1, kGem = 100, kCrown = 102, kBlock = 1, kTurret = 64;

// Takes the place of the real panels and notes each request. It keeps only whether a scene object
// was passed, not the pointer, so nothing dangles if that object is destroyed later.
struct RecordingPanels : Component, ObjectPanels {
    std::vector<std::pair<int, glm::ivec2>> opened;
    std::vector<bool> withObject;
    void EditObjData(std::uint8_t kind, ObjectDataHost&, const std::string&, int x, int y, SceneObject* obj) override {
        opened.push_back({kind, {x, y}});
        withObject.push_back(obj != nullptr);
    }
};

// Notes the row of each request, so opening the same record twice shows up as two equal entries.
struct RecordingThemeWindow : Component, ThemeWindow {
    std::vector<int> rows;
    void EditTheme(int y) override { rows.push_back(y); }
};

class EditorCore : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        Open();
    }
    /// Ground on rows 0 .. rows - 1 of every column.
    void Floor(int rows) {
        Tool(Editor1::kGround, kGround);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 5; ++x) editor->PressCell(x, y);
    }
};

TEST_F(EditorCore, AStrokePaintsEveryCellItCrossesAndOverwritesNothing) {
    Tool(Editor1::kGround, 2);
    // Laid before the stroke so that the stroke has an occupied cell to cross on row 3; it must
    // keep kind 2.
    editor->PressCell(2, 3);  // ground of another kind already there
    Tool(Editor1::kGround, kGround);
    // Two frames apart: the cells between them are part of the stroke too.
    Stroke({{2, 0}, {2, 5}});
    for (int y = 0; y <= 5; ++y) EXPECT_EQ(editor->CellAt(2, y).ID, y == 3 ? 2 : kGround) << "row " << y;
    EXPECT_EQ(editor->CellAt(1, 2).ID, 0);
    EXPECT_TRUE(editor->Node(2, 1).placement) << "a row in view has its scene object";
    EXPECT_EQ(editor->history.Revision() != 0, true);
}

TEST_F(EditorCore, ErasersTakeOnlyWhatTheirSectionMayTake) {
    Floor(3);
    Tool(Editor1::kEnemies, kBlock);
    // Column 0 gets an enemy and columns 1 and 2 a gem each, all on ground, which gives each
    // eraser something it may take and something it must leave.
    editor->PressCell(0, 0);
    Tool(Editor1::kItems, kGem);
    editor->PressCell(1, 0);
    editor->PressCell(2, 0);
    ASSERT_EQ(editor->gems, 2);

    Tool(Editor1::kGround, 0);
    editor->PressCell(0, 0);  // ground under an enemy stays
    editor->PressCell(3, 0);  // bare ground goes
    EXPECT_EQ(editor->CellAt(0, 0).ID, kGround);
    EXPECT_EQ(editor->CellAt(3, 0).ID, 0);
    EXPECT_FALSE(editor->HasGround(3, 0));

    Tool(Editor1::kItems, 0);
    editor->PressCell(0, 0);  // the item eraser never takes an enemy
    EXPECT_EQ(editor->CellAt(0, 0).enemyID, kBlock);
    editor->PressCell(1, 0);
    EXPECT_EQ(editor->CellAt(1, 0).enemyID, 0);
    EXPECT_EQ(editor->gems, 1);

    Tool(Editor1::kEnemies, 0);
    editor->PressCell(2, 0);  // the enemy eraser takes items too
    editor->PressCell(0, 0);
    EXPECT_EQ(editor->CellAt(2, 0).enemyID, 0);
    EXPECT_EQ(editor->CellAt(0, 0).enemyID, 0);
    EXPECT_EQ(editor->gems, 0);
}

TEST_F(EditorCore, GemsAndCrownsStopAtTheirCaps) {
    Floor(8);
    Tool(Editor1::kItems, kGem);
    // Fills row by row, five to a row: i = 29 is column 4 of row 5, and i = 30, the one refused,
    // is column 0 of row 6.
    for (int i = 0; i < 31; ++i) editor->PressCell(i % 5, i / 5);
    EXPECT_EQ(editor->gems, 30);
    EXPECT_EQ(editor->CellAt(0, 6).enemyID, 0) << "the 31st gem is dropped";
    EXPECT_FALSE(editor->HasObject(0, 6));
    Tool(Editor1::kItems, 0);
    // Taking one gem away brings the count to 29, leaving room for exactly one item of the other
    // gem kind.
    editor->PressCell(0, 0);
    Tool(Editor1::kItems, 123);  // the air gem shares the cap
    editor->PressCell(0, 6);
    EXPECT_EQ(editor->CellAt(0, 6).enemyID, 123);
    EXPECT_EQ(editor->gems, 30);

    Tool(Editor1::kItems, kCrown);
    // Four crowns are tried on columns 1 to 4. The first three are kept, so the one on column 4 is
    // missing.
    for (int x = 1; x < 5; ++x) editor->PressCell(x, 7);
    EXPECT_EQ(editor->crowns, 3);
    EXPECT_EQ(editor->CellAt(4, 7).enemyID, 0);
}

TEST_F(EditorCore, TheStartMarkerSetsAndClearsTheStartRow) {
    Tool(Editor1::kStart, 1);
    // The start row is the pressed row less 2, so rows 0 to 2 all mean the normal start and put up
    // no marker.
    for (int row : {0, 1, 2}) editor->PressCell(2, row);
    EXPECT_EQ(MainValues::startPos, 0);
    EXPECT_FALSE(editor->startPosView);
    editor->PressCell(2, 10);
    // 10 - 2 = 8; the later press on row 12 gives 10 in the same way and moves the marker.
    EXPECT_EQ(MainValues::startPos, 8);
    ASSERT_TRUE(editor->startPosView);
    Frames(1);
    editor->PressCell(4, 12);
    EXPECT_EQ(MainValues::startPos, 10);
    // Another column than before: only the row decides whether a press hits the marker.
    editor->PressCell(0, 12);  // the marker's own row takes it away
    EXPECT_EQ(MainValues::startPos, 0);
    EXPECT_FALSE(editor->startPosView);
}

TEST_F(EditorCore, TheThemeToolOpensTheRecordOfARowInsteadOfAddingASecond) {
    // Must be set as the editor's theme window before the first tap, or the real window would
    // open.
    auto& window = engine->CreateObject("theme window").AddComponent<RecordingThemeWindow>();
    editor->themeEditor = &window;
    Tool(Editor1::kThemes, 1);
    Tap(2, 6);
    EXPECT_TRUE(editor->cantInteract) << "the window has the pointer";
    editor->cantInteract = false;  // the window closes
    Frames(1);
    // A different column of the same row has to find the existing record, so the window is asked
    // for row 6 twice while the list holds one change there.
    Tap(1, 6);
    EXPECT_EQ(window.rows, (std::vector<int>{6, 6}));
    int onRow = 0;
    for (const ThemeCapsule& t : editor->themes) onRow += t.Tile == 6;
    EXPECT_EQ(onRow, 1);
    EXPECT_EQ(editor->themes.front().Tile, -1) << "the starting theme comes first";
}

TEST_F(EditorCore, ADoubleTapOnAConfigurableObjectOpensItsPanel) {
    auto& panels = engine->CreateObject("panels").AddComponent<RecordingPanels>();
    editor->objManager = &panels;
    Floor(3);
    Tool(Editor1::kEnemies, kTurret);
    Tap(1, 1);
    // Ten frames keep the second tap well inside the one second allowed for a double tap. The
    // first tap places the turret, the second opens its panel.
    Frames(10);
    Tap(1, 1);
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_EQ(panels.opened[0].first, 0);
    EXPECT_EQ(panels.opened[0].second, glm::ivec2(1, 1));
    EXPECT_TRUE(panels.withObject[0]) << "the turret panel gets the turret's scene object";
    EXPECT_TRUE(editor->cantInteract);

    // A panel's edit is one undoable step, kept when the panel closes.
    editor->levelData.Cell(1, 1)->enemyArgs = "it_2_5";
    editor->cantInteract = false;
    // The step is closed on the first frame after the pointer is released; without this frame the
    // Undo would come before the argument change is recorded.
    Frames(1);
    editor->Undo();
    EXPECT_NE(editor->CellAt(1, 1).enemyArgs, "it_2_5");

    // A tap on another cell within the second cancels; after the second a tap starts anew.
    Tap(2, 2);
    Frames(5);
    // This tap takes over as the latest one, so the return to (2, 2) counts as a first tap even
    // though it comes well within a second of the earlier one there.
    Tap(3, 2);
    Frames(3);
    Tap(2, 2);
    EXPECT_EQ(panels.opened.size(), 1u);
}

TEST_F(EditorCore, TheLevelLengthCountsGroundOnly) {
    struct Case {
        std::vector<glm::ivec2> ground;
        int length;
    };
    // An empty grid gives the fallback length 20. Otherwise it is the highest ground row plus one,
    // whatever the order or column: rows 41 and 3 give 42.
    for (const Case& c : {Case{{}, 20}, Case{{{0, 0}}, 1}, Case{{{4, 41}, {1, 3}}, 42}}) {
        // A new grid for each case, so ground from one cannot lengthen the next.
        LevelMemory grid(Editor1::kRows, dataCapsule{});
        for (glm::ivec2 g : c.ground) grid.Cell(g.x, g.y)->ID = kGround;
        grid.Cell(2, 100)->enemyID = kBlock;  // objects beyond do not count
        EXPECT_EQ(Editor1::LevelLength(grid), c.length);
    }
}

TEST_F(EditorCore, OptionTogglesFlipTheirHeaderFieldsAndShowTheirMarks) {
    struct Case {
        std::function<void(Editor1&)> toggle;
        int field;
        const char* logText;
        std::function<SceneObject*(Editor1&)> mark;
    };
    const std::vector<Case> cases = {
        {[](Editor1& e) { e.UsePortal(); }, LevelHeader::kStartPortal, "Portal Setting is now: true",
         [](Editor1& e) { return e.checkMark.Get(); }},
        {[](Editor1& e) { e.UseWudi(); }, LevelHeader::kInvincibility, "WuDi is now: true",
         [](Editor1& e) { return e.checkMark2.Get(); }},
        {[](Editor1& e) { e.UseWangge(); }, LevelHeader::kAuthor, "WangGe is opened: true",
         [](Editor1& e) { return e.checkMark3.Get(); }},
    };
    Editor1& e = *editor;
    // Each option is flipped twice, which checks both directions and leaves it off for the next
    // case.
    for (const Case& c : cases) {
        c.toggle(e);
        EXPECT_EQ(e.levelSettings[size_t(c.field)], "true");
        EXPECT_TRUE(Logged(c.logText));
        EXPECT_TRUE(c.mark(e)->activeSelf());
        c.toggle(e);
        EXPECT_EQ(e.levelSettings[size_t(c.field)], "false");
        EXPECT_FALSE(c.mark(e)->activeSelf());
    }
    // The last case has switched its option on and off again, so this object must be hidden again
    // too.
    EXPECT_FALSE(e.Wangge->activeSelf());
}

TEST_F(EditorCore, ScrolledOutRowsLetGoOfTheirSceneObjectsButKeepTheirCells) {
    Floor(2);
    ASSERT_TRUE(editor->Node(0, 0).placement);
    auto* camera = engine->FindObjectOfType<EditorCameraManager>();
    // Far enough that row 0 is well out of view. Its placement must go while its cell stays, as
    // the level data does not depend on what is drawn.
    camera->GoToRow(500);
    Frames(2);
    EXPECT_FALSE(editor->Node(0, 0).placement);
    EXPECT_TRUE(editor->HasGround(0, 0));
    EXPECT_GT(editor->ViewFirst(), 400);
    camera->GoToRow(0);
    Frames(2);
    // Coming back builds the scene object again from the cell that was kept.
    EXPECT_TRUE(editor->Node(0, 0).placement);
}

}  // namespace
