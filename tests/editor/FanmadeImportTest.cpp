// The fan-made import: the foreign codes turned into ground tiles and objects through the
// built-in table and the ID map, the order of rows, the old duplicate codes, what stops it and
// what it reports; and the editor placing the result as one step under its caps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/EditorScene.h"
#include "editor/FanmadeImporter.h"

using namespace velvane;

namespace {

// Keeps the order of conversion, so index 0 is the first thing placed on the cell. The callers
// check the size too, since a cell can hold several placements or none.
std::vector<FanmadePlacement> At(const FanmadeConversion& c, int x, int y) {
    std::vector<FanmadePlacement> out;
    for (const FanmadePlacement& p : c.placements)
        if (p.x == x && p.y == y) out.push_back(p);
    return out;
}

/// What one code places: (id, mode) pairs in order.
std::vector<std::pair<int, int>> Places(int code, const std::vector<TileIDSet>& map = {}) {
    // A lone code is an incomplete group of five, so it lands on row 0. The positions are dropped
    // here and only ids and modes are compared: mode 1 is ground, 2 an object, 3 an item. 8191 is
    // the last row the grid has.
    const FanmadeConversion c = FanmadeImporter::Convert("data:" + std::to_string(code), map, 8191);
    std::vector<std::pair<int, int>> out;
    for (const FanmadePlacement& p : c.placements) out.emplace_back(p.id, p.mode);
    return out;
}

// Ground has to come before the object in each list. Codes 25 and 27 show the two forms: both lay
// tile 5, and 25 adds object 1 on top.
TEST(FanmadeConvert, EveryCodeOfTheTablePlacesItsGroundThenItsObject) {
    using P = std::vector<std::pair<int, int>>;
    const std::vector<std::pair<int, P>> table = {
        {1, {{1, 1}}}, {2, {{3, 1}}}, {3, {{9, 1}}}, {4, {{10, 1}}}, {5, {{11, 1}}}, {7, {{11, 1}}}, {8, {{11, 1}}},
        {6, {{2, 1}}}, {9, {{1, 1}, {2, 2}}}, {11, {{2, 1}, {2, 2}}}, {21, {{1, 1}, {1, 2}}}, {23, {{2, 1}, {1, 2}}},
        {25, {{5, 1}, {1, 2}}}, {26, {{6, 1}, {1, 2}}}, {27, {{5, 1}}}, {28, {{6, 1}}}, {43, {{11, 1}, {16, 2}}},
        {44, {{11, 1}, {15, 2}}}, {46, {{2, 1}, {18, 2}}}, {51, {{1, 1}, {35, 2}}}, {53, {{1, 1}, {36, 2}}},
        {61, {{12, 1}, {105, 2}}}, {62, {{12, 1}, {107, 2}}}, {63, {{12, 1}, {104, 2}}}, {64, {{12, 1}, {106, 2}}},
        {65, {{15, 1}, {109, 2}}}, {66, {{15, 1}, {111, 2}}}, {67, {{15, 1}, {108, 2}}}, {68, {{15, 1}, {110, 2}}},
        {86, {{1, 1}, {100, 3}}}, {117, {{30, 1}}}, {119, {{1, 1}, {40, 2}}}, {135, {{1, 1}, {49, 2}}},
        {136, {{1, 1}, {46, 2}}}, {137, {{1, 1}, {50, 2}}}, {138, {{1, 1}, {51, 2}}}, {139, {{1, 1}, {41, 2}}},
        {140, {{1, 1}, {152, 2}}}, {153, {{28, 1}}}, {157, {{1, 1}, {43, 2}}}, {158, {{1, 1}, {45, 2}}},
        {165, {{1, 1}, {8, 2}}}, {241, {{1, 1}, {167, 2}}}, {244, {{1, 1}, {168, 2}}}, {245, {{1, 1}, {169, 2}}},
        {242, {{2, 1}, {170, 2}}}, {243, {{2, 1}, {171, 2}}}, {282, {{33, 1}}}, {283, {{34, 1}}}, {284, {{35, 1}}},
        {285, {{36, 1}}}, {286, {{37, 1}}}, {504, {{54, 1}}}, {505, {{55, 1}}}, {791, {{42, 1}}}, {792, {{43, 1}}},
        {793, {{44, 1}}}, {794, {{45, 1}}}, {795, {{56, 1}}}, {796, {{1, 1}, {197, 2}}}, {797, {{1, 1}, {200, 2}}},
        {798, {{1, 1}, {201, 2}}}, {799, {{1, 1}, {190, 2}}}, {800, {{1, 1}, {191, 2}}}, {801, {{1, 1}, {195, 2}}},
        {802, {{1, 1}, {198, 2}}}, {803, {{1, 1}, {192, 2}}}, {804, {{1, 1}, {193, 2}}}, {805, {{1, 1}, {194, 2}}},
        {806, {{1, 1}, {199, 2}}}, {807, {{1, 1}, {196, 2}}},
        // Not in the table: nothing (and 0 is the empty cell).
        {0, {}}, {10, {}}, {999, {}},
    };
    // Comparing whole vectors also catches a swapped order or an extra piece, not just a missing
    // one.
    for (const auto& [code, places] : table) EXPECT_EQ(Places(code), places) << "code " << code;
}

// The rewrite works on the characters of the text and not on parsed numbers, so it also changes
// digits within a longer code. 1810 holds "181", which becomes "0", and the remaining "0" makes it
// "00".
TEST(FanmadeConvert, TheOldDuplicateCodesAreRewrittenAsTextBeforeAnythingIsRead) {
    EXPECT_EQ(FanmadeImporter::Normalise("data:181,182,183,184,185,186,187,188,269,222"), "data:0,1,6,2,0,1,6,2,0,0");
    EXPECT_EQ(FanmadeImporter::Normalise("1810\n,5\n"), "00,5") << "inside longer numbers too, line feeds gone";
    EXPECT_EQ(Places(1810), (std::vector<std::pair<int, int>>{})) << "read as 0";
    // "1833" turns into "63", so the result equals the entry for code 63 in the table above.
    EXPECT_EQ(Places(1833), (std::vector<std::pair<int, int>>{{12, 1}, {104, 2}})) << "\"183\" to \"6\": read as 63";
}

// The first row is the number of codes divided by five, rounded down. Ten codes give 2, so the
// groups lie on rows 2 and 1 and row 0 stays empty. Seven codes give 1, and the two left over fall
// to row 0.
TEST(FanmadeConvert, CodesFillRowsFromTheFarthestDownAndAnIncompleteGroupLandsOnRowZero) {
    const FanmadeConversion ten = FanmadeImporter::Convert("data:1,1,1,1,1,2,2,2,2,2", {}, 8191);
    EXPECT_EQ(ten.firstRow, 2);
    for (int x = 0; x < 5; ++x) {
        ASSERT_EQ(At(ten, x, 2).size(), 1u);
        EXPECT_EQ(At(ten, x, 2)[0].id, 1);
        ASSERT_EQ(At(ten, x, 1).size(), 1u);
        EXPECT_EQ(At(ten, x, 1)[0].id, 3);
        EXPECT_TRUE(At(ten, x, 0).empty());
    }
    // The codes begin after the word "data" and its separator, so a title before it and a ";"
    // instead of ":" are both accepted.
    const FanmadeConversion seven = FanmadeImporter::Convert("title;data;1,1,1,1,1,6,6", {}, 8191);
    EXPECT_EQ(seven.firstRow, 1);
    EXPECT_EQ(At(seven, 1, 0).size(), 1u) << "the last two codes: row 0";
    EXPECT_TRUE(At(seven, 2, 0).empty());
}

// A map entry reads code, tile, object, item flag, and a zero tile or object places nothing. Code
// 9 keeps its table pieces first, then gets tile 4 from the first entry and object 3 from the
// third. The flag on code 500 turns object 102 from mode 2 into mode 3.
TEST(FanmadeConvert, TheMapAddsToTheTableInOrderAndItemsAreItems) {
    const std::vector<TileIDSet> map = {{9, 4, 0, false}, {500, 1, 102, true}, {9, 0, 3, false}};
    EXPECT_EQ(Places(9, map), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {4, 1}, {3, 2}}));
    EXPECT_EQ(Places(500, map), (std::vector<std::pair<int, int>>{{1, 1}, {102, 3}}));
}

TEST(FanmadeConvert, ReportsUnknownCodesWithTheirCellsAndWhereItStopped) {
    struct Case {
        std::string text;
        int codes;
        std::vector<std::string> report;  // pieces each report line holds, in order
    };
    // Cells follow from the count of all codes in the text, even those after a bad one. In the
    // second case ten codes start on row 2, so index 1 is (1, 2), index 6 is (1, 1) and index 9 is
    // (4, 1). In the third, six codes start on row 1, so "x9" at index 2 is (2, 1), while only the
    // two codes before it count as read.
    const std::vector<Case> cases = {
        {"data:1,1,1,1,1,", 5, {}},  // a closing "," ends the list quietly
        {"data:1,999,1,1,1,1,999,1,1,77", 10,
         {"3 cells hold codes this game has no piece for, left empty: code 999 at (1, 2) (1, 1); code 77 at (4, 1)"}},
        {"data:1,1,x9,1,1,1", 2, {"code \"x9\" for (2, 1) is not a whole number: the import stopped there"}},
        {"data:1,,1", 1, {"code \"\" for (1, 0) is not a whole number"}},
        {"no codes here", 0, {"the text has no \"data\""}},
    };
    for (const Case& c : cases) {
        const FanmadeConversion conversion = FanmadeImporter::Convert(c.text, {}, 8191);
        EXPECT_EQ(conversion.codes, c.codes) << c.text;
        const std::vector<std::string> lines = FanmadeImporter::Report(conversion);
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), c.report.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.report[i]), std::string::npos) << lines[i];
    }
}

TEST(FanmadeConvert, RowsPastTheGridAreLeftOutAndCounted) {
    // 8193 full rows: the first lies on row 8193, two past the last row (8191).
    std::string text = "data:";
    // 8193 * 5 = 40965 codes, with a comma before each one but the first.
    for (int i = 0; i < 8193 * 5; ++i) text += (i ? ",1" : "1");
    const FanmadeConversion c = FanmadeImporter::Convert(text, {}, 8191);
    EXPECT_EQ(c.firstRow, 8193);
    // Rows 8193 and 8192 are past the end, five codes each.
    EXPECT_EQ(c.outside, 10);
    // Rows 8191 down to 1 are filled and row 0 gets nothing, as there is no incomplete group. Code
    // 1 places a single tile, so placements equal cells.
    EXPECT_EQ(c.placements.size(), size_t(8191 * 5));
    const auto lines = FanmadeImporter::Report(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("10 codes lie past the grid's last row"), std::string::npos) << lines[0];
}

class FanmadeEditor : public testutil::EditorSceneTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is handed to the importer. A second call in the same test overwrites the
    // first file.
    std::string Write(const std::string& text) {
        const std::string path = (dir / "fanmade.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

// 40 codes make eight rows. The crown's group comes first and lies on row 8, and the gems fill
// rows 7 to 1. Grid(10) covers all of these, so comparing it before the import and after the undo
// shows any leftover.
TEST_F(FanmadeEditor, ImportsAsOneStepUnderTheGemCapAndReportsWhatItRefused) {
    Open("new");
    const std::string empty = Grid(10);
    // 35 gems in seven rows: 30 are kept; a crown through the scene's ID map (87).
    std::string text = "data:87,1,1,1,1";
    for (int i = 0; i < 35; ++i) text += ",86";
    ASSERT_TRUE(editor->ImportFanmade(Write(text)));
    EXPECT_EQ(editor->gems, 30);
    EXPECT_EQ(editor->crowns, 1);
    EXPECT_EQ(editor->CellAt(0, 8).enemyID, 102);
    EXPECT_EQ(editor->CellAt(0, 8).enemyArgs, "") << "placed with an empty argument text";
    EXPECT_TRUE(Logged("5 pieces were not placed")) << "the gems over the cap";
    editor->Undo();
    EXPECT_EQ(Grid(10), empty) << "one undo takes the whole import back";
    EXPECT_EQ(editor->gems, 0);
}

// Two different failures: a file that does not exist, and one that opens but has no "data" in it.
// Neither may leave an undo step behind.
TEST_F(FanmadeEditor, ATextThatCannotBeReadChangesNothing) {
    Open("new");
    EXPECT_FALSE(editor->ImportFanmade((dir / "missing.txt").string()));
    EXPECT_FALSE(editor->ImportFanmade(Write("1,1,1,1,1")));
    EXPECT_TRUE(Logged("holds no fan-made level"));
    EXPECT_FALSE(editor->history.CanUndo());
}

// The request is passed through the globals, so both must be set before Open, which already runs
// the editor's first frames. Five codes make one full row, which puts code 21 at (0, 1) as tile 1
// with object 1. The import counts as an unsaved change.
TEST_F(FanmadeEditor, TheLibrarysRequestIsImportedWhenTheEditorStarts) {
    GlobalValues::MainValues::levelType = 1;
    GlobalValues::MainValues::fanmadePath = Write("data:21,1,1,1,1");
    Open("new_fanmade");
    EXPECT_EQ(GlobalValues::MainValues::levelType, 0);
    EXPECT_EQ(editor->CellAt(0, 1).ID, 1);
    EXPECT_EQ(editor->CellAt(0, 1).enemyID, 1);
    EXPECT_TRUE(editor->history.Unsaved());
}

}  // namespace
