/*
 * Pins down how level data text becomes a grid of cells and two collision maps, and how a grid is
 * written back as text. Parameterized suites pair one short text with the cell, or with the piece
 * of error message, it must give. The round-trip tests feed the writer's output to the decoder
 * again. The map tests fill a CollisionTables by hand, decode a few lines against it and compare
 * single map cells, often with a count of the nonzero bytes to catch stray stamps. The last tests
 * parse those tables from JSON.
 */
#include "level/LevelData.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velvane {
namespace {

using ::testing::HasSubstr;

// The parameters stand in the order of the text form id:enemy:args:enemyArgs, so an expected cell
// reads like its text.
dataCapsule Cell(std::int32_t id, std::int32_t enemy, std::string args, std::string enemyArgs) {
    return dataCapsule{id, enemy, std::move(args), std::move(enemyArgs)};
}

// ---- grammar ----------------------------------------------------------------------------

struct CellCase {
    const char* text;
    dataCapsule cell;
};

// Runs one cell text per case; the text sits in the middle of a five-cell line.
class DecodeCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(DecodeCell, ReadsTheFieldsPresent) {
    // The case text becomes column 2, with two zero cells on either side. A reader that took too
    // much or too little would shift the neighbours and give the line a wrong cell count.
    LevelMemory grid = LevelData::DecodeForEditor(std::string("0,0,") + GetParam().text + ",0,0");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(grid.Cell(2, 0), nullptr);
    EXPECT_EQ(*grid.Cell(2, 0), GetParam().cell);
}

// Absent fields read as enemy 0 and empty texts, so "5" and "5:0::" give equal cells. Fields after
// the fourth are dropped: "5:3:a:b:c:d" keeps a and b. "Nan" is kept as plain text.
INSTANTIATE_TEST_SUITE_P(Cells, DecodeCell,
                         ::testing::Values(CellCase{"5", Cell(5, 0, "", "")}, CellCase{"-3", Cell(-3, 0, "", "")},
                                           CellCase{"5:3", Cell(5, 3, "", "")}, CellCase{"5:3:a_b", Cell(5, 3, "a_b", "")},
                                           CellCase{"5:3:a:t/1", Cell(5, 3, "a", "t/1")},
                                           CellCase{"5:3:a:b:c:d", Cell(5, 3, "a", "b")},
                                           CellCase{"5:0::", Cell(5, 0, "", "")}, CellCase{"5:0:n:x", Cell(5, 0, "n", "x")},
                                           CellCase{"5:0:Nan:Nan", Cell(5, 0, "Nan", "Nan")},
                                           // as other tools write them: padded, with a "+"
                                           CellCase{" 5", Cell(5, 0, "", "")}, CellCase{"+5: 3 ", Cell(5, 3, "", "")}));

// One line gives two rows: the grid has one row more than the text has lines, and that extra row
// holds empty slots, not cells with ID 0.
TEST(LevelData, LineOfBareIdsGivesFiveCellsWithoutObjects) {
    LevelMemory grid = LevelData::DecodeForEditor("1,2,3,4,5");
    ASSERT_EQ(grid.Rows(), 2);  // L + 1
    for (int c = 0; c < 5; ++c) {
        ASSERT_TRUE(grid[c][0].has_value());
        EXPECT_EQ(*grid[c][0], Cell(c + 1, 0, "", ""));
        EXPECT_FALSE(grid[c][1].has_value());
    }
}

// The text after the last line break counts as a line of its own, though it is empty. Here that
// makes 2 lines, hence 3 grid rows, while both maps have one row per line and get 2.
TEST(LevelData, TrailingLineBreakAddsAnEmptyRow) {
    const std::string text = "1,1,1,1,1\n";
    EXPECT_EQ(LevelData::CountLines(text), 2);
    // Empty tables are enough, since only the sizes of the maps are checked.
    LevelData::Decoded d = LevelData::Decode(text, CollisionTables{});
    EXPECT_EQ(d.levelMemory.Rows(), 3);
    EXPECT_EQ(d.ground.Rows(), 2);
    EXPECT_EQ(d.obstacles.Rows(), 2);
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(d.levelMemory[c][0]);
        EXPECT_FALSE(d.levelMemory[c][1]);
        EXPECT_FALSE(d.levelMemory[c][2]);
    }
    // Empty text still counts as one line.
    EXPECT_EQ(LevelData::CountLines(""), 1);
}

// The carriage return must not stay on a line's last cell, where it would end up in the "1" or the
// "2:3". The line count depends on the line feeds alone: two of them give 3.
TEST(LevelData, DesktopLineBreaksReadLikePlainOnes) {
    const LevelMemory plain = LevelData::DecodeForEditor("1,1,1,1,1\n2,2,2,2,2:3\n");
    EXPECT_EQ(LevelData::DecodeForEditor("1,1,1,1,1\r\n2,2,2,2,2:3\r\n"), plain);
    EXPECT_EQ(LevelData::CountLines("1,1,1,1,1\r\n2,2,2,2,2:3\r\n"), 3);
}

// A line with no comma is not read as a one-cell line: "7" leaves its row as empty as the blank
// line after it does. The four lines give 5 rows.
TEST(LevelData, LineWithoutCommaLeavesItsRowEmpty) {
    LevelMemory grid = LevelData::DecodeForEditor("1,1,1,1,1\n7\n\n2,3");
    ASSERT_EQ(grid.Rows(), 5);
    for (int c = 0; c < 5; ++c) {
        // Cell returns null both for an empty slot and for a position outside the grid, so callers
        // can't tell the two apart by it.
        EXPECT_EQ(grid.Cell(c, 1), nullptr);
        EXPECT_EQ(grid.Cell(c, 2), nullptr);
    }
    // A short line fills only its first columns.
    ASSERT_NE(grid.Cell(1, 3), nullptr);
    EXPECT_EQ(grid.Cell(1, 3)->ID, 3);
    EXPECT_EQ(grid.Cell(2, 3), nullptr);
    EXPECT_EQ(grid.Cell(5, 0), nullptr);   // outside the grid
    EXPECT_EQ(grid.Cell(0, -1), nullptr);
}

struct BadCase {
    const char* text;
    const char* message;
};

// Each case gives a text that must be refused and a part of the message that must come with it.
class DecodeErrors : public ::testing::TestWithParam<BadCase> {};

// The three readers must refuse the same texts with the same wording, so that a text passing one
// does not fail in another.
TEST_P(DecodeErrors, StopTheLoadNamingThePlace) {
    // A run's decoding, the editor's, and the check that builds nothing.
    for (int reader : {0, 1, 2}) {
        // The try block sits inside the loop so that a throw ends one reader's turn and the next
        // still runs. ADD_FAILURE is reached only if the chosen reader did not throw, and it
        // records the failure without leaving the test.
        try {
            if (reader == 0) LevelData::Decode(GetParam().text, CollisionTables{});
            if (reader == 1) LevelData::DecodeForEditor(GetParam().text);
            if (reader == 2) LevelData::Check(GetParam().text);
            ADD_FAILURE() << "reader " << reader << " accepted " << GetParam().text;
        } catch (const LevelFormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(GetParam().message)) << "reader " << reader;
        }
    }
}

// The counterpart to the refusals: Check must not be stricter than decoding. The texts cover empty
// input, lines without commas, short lines, carriage returns, surplus fields and padded or signed
// numbers.
TEST(DataCheck, TakesWhatTheDecodersTake) {
    for (const char* text : {"", "1,1,1,1,1", "1:12:Nan:t_2_0.5/f,3:0,0\n\n7\n2,3", "1,1,1,1,1\r\n2,2:3:a:b:c\r\n",
                             " 5 ,-3,+4:0:x,1,1", "1,1,1,1,1\n"})
        EXPECT_NO_THROW(LevelData::Check(text)) << text;
}

// Lines and columns in the messages count from 1. Trailing commas add cells, so "1,1,1,1,1,,," has
// 8. An empty number is refused, also after a colon as in "5:", whereas empty argument texts are
// fine. 3000000000 exceeds the 32-bit maximum of 2147483647, and a blank between sign and digits
// is not padding.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeErrors,
    ::testing::Values(BadCase{"1,1,1,1,1\n1,2,3,4,5,6", "data text line 2 has 6 cells"},
                      BadCase{"1,1,1,1,1,,,", "data text line 1 has 8 cells"},
                      BadCase{"1,x,3", "data text line 1, column 2: \"x\""},
                      BadCase{"1,,3", "data text line 1, column 2: \"\""},
                      BadCase{"0,0\n0,0\n0,0,0,5:", "data text line 3, column 4: \"\""},
                      BadCase{"0,0,n:1", "line 1, column 3: \"n\""},
                      BadCase{"0,0,2.5", "\"2.5\""},
                      BadCase{"0,0,+ 5", "\"+ 5\""},
                      BadCase{"0,3000000000", "\"3000000000\""}));

// ---- writing ----------------------------------------------------------------------------

struct EncodeCase {
    dataCapsule cell;
    const char* text;
};

// Writes one cell per case, surrounded by cells that shorten to a bare "1".
class EncodeCell : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeCell, WritesOnlyTheFieldsNeeded) {
    // The filler's argument texts are "n", which the writer leaves out; with empty texts each
    // neighbour would be written as "1:0::".
    LevelMemory grid(1, Cell(1, 0, "n", "n"));
    grid[3][0] = GetParam().cell;
    EXPECT_EQ(LevelData::Encode(grid, 1), std::string("1,1,1,") + GetParam().text + ",1");
}

// Trailing fields are dropped while they hold the default: enemy 0 or text "n". A later field that
// differs forces the earlier ones out, so enemyArgs "t_1" gives "5:0:n:t_1". An empty text is not
// the default and neither is "Nan", hence "5:0::" and "0:0:Nan:Nan".
INSTANTIATE_TEST_SUITE_P(Cells, EncodeCell,
                         ::testing::Values(EncodeCase{Cell(5, 0, "n", "n"), "5"}, EncodeCase{Cell(5, 7, "n", "n"), "5:7"},
                                           EncodeCase{Cell(5, 0, "n", "t_1"), "5:0:n:t_1"},
                                           EncodeCase{Cell(5, 2, "a/b", "n"), "5:2:a/b"},
                                           EncodeCase{Cell(5, 0, "", ""), "5:0::"},
                                           EncodeCase{Cell(0, 0, "Nan", "Nan"), "0:0:Nan:Nan"}));

// The decoder gives a bare ID empty argument texts, not "n", so saving lengthens "5" to "5:0::".
// The text changes, but the grid it decodes to does not.
TEST(LevelData, DecodedBareIdIsSavedWithAllFourFieldsAndReadsBackTheSame) {
    LevelMemory grid = LevelData::DecodeForEditor("5,5,5,5,5");
    std::string text = LevelData::Encode(grid, 1);
    EXPECT_EQ(text, "5:0::,5:0::,5:0::,5:0::,5:0::");
    EXPECT_EQ(LevelData::DecodeForEditor(text), grid);
}

// The second argument of Encode is the number of rows to write and may be less than the grid
// holds: 3 of 8 here. Zero rows give empty text, and 9 rows of an 8-row grid throw.
TEST(LevelData, EncodesRowsJoinedByLineBreaksWithoutATrailingOne) {
    LevelMemory grid(8, Cell(1, 0, "n", "n"));
    grid[0][1] = Cell(2, 3, "n", "n");
    EXPECT_EQ(LevelData::Encode(grid, 3), "1,1,1,1,1\n2:3,1,1,1,1\n1,1,1,1,1");
    EXPECT_EQ(LevelData::Encode(grid, 0), "");
    EXPECT_THROW(LevelData::Encode(grid, 9), std::out_of_range);
}

TEST(LevelData, DecodedGridWithEmptySlotsEncodesAndDecodesBack) {
    const std::string text = "1,2:3:a:b,3,4,5\n9\n1,1\n1,1,1,1,1";
    LevelMemory grid = LevelData::DecodeForEditor(text);
    // Passing the line count leaves out the extra last row of the decoded grid; writing it too
    // would add a line with each load and save.
    std::string written = LevelData::Encode(grid, LevelData::CountLines(text));
    // An empty row stays an empty line; the empty slots of a short line become holes ("0").
    EXPECT_EQ(written, "1:0::,2:3:a:b,3:0::,4:0::,5:0::\n\n1:0::,1:0::,0,0,0\n1:0::,1:0::,1:0::,1:0::,1:0::");
    LevelMemory back = LevelData::DecodeForEditor(written);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            // Columns 2 to 4 of the short line come back as cells with ID 0 where the first grid
            // had empty slots, so these are the places where the two grids differ.
            if (r == 2 && c >= 2) {
                EXPECT_EQ(back.Cell(c, r)->ID, 0);
                continue;
            }
            EXPECT_EQ(back[c][r], grid[c][r]) << c << "," << r;
        }
}

// Comma, colon and line break end a cell, a field and a row. Written inside an argument text they
// would be read back as structure, so the writer refuses them.
TEST(LevelData, RefusesToWriteArgumentTextsHoldingSeparators) {
    for (const char* bad : {"a,b", "a:b", "a\nb"}) {
        LevelMemory grid(2, Cell(1, 0, "n", "n"));
        // Column 4, row 1. The writer's message gives the column first and counts from 0, unlike
        // the decoder's messages, which give the line first and count from 1.
        grid[4][1] = Cell(1, 9, "n", bad);
        try {
            LevelData::Encode(grid, 2);
            ADD_FAILURE() << "wrote " << bad;
        } catch (const LevelFormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("grid cell [4, 1]"));
        }
    }
}

// ---- collision maps ---------------------------------------------------------------------

CollisionBlock Block(int x, int z, int layer, int type) {
    // The cast lets the cases use plain ints; a type above 255 would wrap silently here.
    return CollisionBlock{x, z, layer, static_cast<std::uint8_t>(type)};
}

// A row of five cells with the same text.
std::string Row(const std::string& cell) { return cell + "," + cell + "," + cell + "," + cell + "," + cell; }

// The ground map is 7 wide: level column c sits at map column c + 1, with a margin on each side.
// In row 0 the tiles 1, 5 and 1 at columns 0, 2 and 4 therefore mark 1, 3 and 5, while 7 is not
// listed. The IDs are given unsorted on purpose of the case, so lookup can't rely on their order.
TEST(LevelMaps, PlainGroundMarksTheCellsOfListedIds) {
    CollisionTables t;
    t.ids = {5, 1};
    auto d = LevelData::Decode("1,0,5,7,1\n0,5:3,0,0,0", t);
    const int expected[2][7] = {{0, 1, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 0, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(d.ground(c, r), expected[r][c]) << c << "," << r;
}

// The listed IDs lie 4000000000 apart, more than a 32-bit int holds, so lookup can't rest on such
// a difference. 1999999999, one below a listed ID, must stay unmarked.
TEST(LevelMaps, TileIdsFarApartAreFoundToo) {
    CollisionTables t;
    t.ids = {-2000000000, 2000000000, 3};
    // The tile is at column 1 of row 0, and z = +1 puts its 2 at map column 2 of row 1.
    t.groundedCollisionBlock = {CollisionSetup{2000000000, {Block(0, 1, 0, 2)}, false}};
    auto d = LevelData::Decode("-2000000000,2000000000,3,4,1999999999\n0,0,0,0,0", t);
    const int expected[2][7] = {{0, 1, 1, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(d.ground(c, r), expected[r][c]) << c << "," << r;
}

// Cells are handled from left to right, each applying its own ground and templates, so the last
// write to a map cell wins.
TEST(LevelMaps, GroundTemplatesStampInListOrderAndLaterCellsWin) {
    CollisionTables t;
    t.ids = {1};
    t.groundedCollisionBlock = {
        CollisionSetup{2, {Block(0, 0, 0, 2)}, true},
        CollisionSetup{3, {Block(1, 0, 0, 3)}, false},
        CollisionSetup{2, {Block(0, 0, 0, 25)}, false},  // same ID, later entry: overwrites the 2
    };
    // Row 1: column 0 is tile 3 (stamps 3 into column 1), column 1 is tile 1 (plain ground
    // overwrites it with 1), column 3 tile 3 stamps column 4, column 4 tile 2 then stamps itself.
    auto d = LevelData::Decode(Row("0") + "\n3,1,2,3,2\n" + Row("0"), t);
    EXPECT_EQ(d.ground(1, 1), 0);   // column 0: tile 3 stamps only its right neighbour
    EXPECT_EQ(d.ground(2, 1), 1);   // stamped 3 by column 0, then plain ground of tile 1
    EXPECT_EQ(d.ground(3, 1), 25);  // tile 2: first template 2, then 25
    EXPECT_EQ(d.ground(5, 1), 25);  // stamped 3 by column 3, then tile 2's own templates
}

// Tile 9 reaches out in four directions and onto itself. Placed at both edges of the first row and
// at the left of the last, it tries the margins and the rows before and after the map.
TEST(LevelMaps, GroundTemplatesOutsideTheTrackAreSkippedAndRowZeroIsNeverStamped) {
    CollisionTables t;
    t.ids = {1};
    t.groundedCollisionBlock = {CollisionSetup{
        9, {Block(-1, 0, 0, 4), Block(1, 0, 0, 4), Block(0, 0, 0, 7), Block(0, 1, 0, 8), Block(0, -1, 0, 6)}, false}};
    // Tile 9 at column 0 and 4 of row 0, and column 0 of row 2 (the last row).
    auto d = LevelData::Decode("9,1,0,1,9\n0,0,0,0,0\n9,0,0,0,0", t);
    EXPECT_EQ(d.ground(0, 0), 0);  // x = -1 from column 0: the margin is not stamped
    EXPECT_EQ(d.ground(6, 0), 0);  // x = +1 from column 4
    EXPECT_EQ(d.ground(2, 0), 1);  // row 0 keeps its plain ground: templates never reach row 0
    EXPECT_EQ(d.ground(1, 0), 0);
    EXPECT_EQ(d.ground(5, 1), 8);  // z = +1 from row 0 lands in row 1
    EXPECT_EQ(d.ground(1, 1), 6);  // 8 from row 0, then z = -1 from row 2
    EXPECT_EQ(d.ground(2, 2), 4);  // row 2, column 0: x = +1
    EXPECT_EQ(d.ground(1, 2), 7);  // z = +1 from the last row falls outside the map
    // Counting the nonzero bytes also catches stamps at places that no single check above names.
    int stamped = 0;
    for (std::uint8_t v : d.ground.Bytes()) stamped += v != 0;
    EXPECT_EQ(stamped, 6);  // plain ground twice in row 0; 6 and 8 in row 1; 4 and 7 in row 2
}

// An enemy number e picks enemyCollisionIDs[e - 1], and that value v picks collisionBlock[v - 1];
// 0 or a value beyond the table stamps nothing. The setups' own ID, 0 in all three, plays no part.
// The obstacle map is indexed by layer, column and row, and level column c sits at map column c +
// 3.
TEST(LevelMaps, ObjectTemplatesReachTheMarginsButNeverOverwriteSolidOrLaser) {
    CollisionTables t;
    t.collisionBlock = {
        CollisionSetup{0, {Block(0, 0, 0, 5)}, false},                      // 1: solid block
        CollisionSetup{0, {Block(-1, 0, 0, 20), Block(1, 0, 0, 20)}, false}, // 2: gems beside
        CollisionSetup{0, {Block(-3, 0, 1, 6), Block(-4, 0, 1, 6), Block(0, 1, 2, 7), Block(0, 5, 2, 7)}, false},
    };
    t.enemyCollisionIDs = {1, 2, 3, 0, 9};  // enemy 4: no template, enemy 5: beyond the table
    // Row 0: solid at column 2, then column 3 puts gems at columns 2 and 4; column 0 enemy 3.
    auto d = LevelData::Decode("0:3,0,0:1,0:2,0:4\n0:5,0:2,0,0,0", t);
    EXPECT_EQ(d.obstacles(0, 5, 0), 5);   // the gem does not replace the solid block
    EXPECT_EQ(d.obstacles(0, 7, 0), 20);
    EXPECT_EQ(d.obstacles(1, 0, 0), 6);   // x = -3 from column 0: margin column 0
    EXPECT_EQ(d.obstacles(2, 3, 1), 7);   // z = +1, layer 2
    EXPECT_EQ(d.obstacles(0, 3, 1), 20);  // row 1, column 1: enemy 2 stamps columns 0 and 2
    EXPECT_EQ(d.obstacles(0, 5, 1), 20);
    int stamped = 0;
    for (std::uint8_t v : d.obstacles.Bytes()) stamped += v != 0;
    EXPECT_EQ(stamped, 6);  // x = -4 and z = +5 fell outside; enemies 4 and 5 stamped nothing
}

// Unlike the solid block above, a 20 gives way to a later stamp. Column 0 puts 20 at map column 0
// + 3 + 1 = 4, then column 1 puts 7 on the same cell.
TEST(LevelMaps, LaterObjectTemplatesReplaceOtherValues) {
    CollisionTables t;
    t.collisionBlock = {CollisionSetup{0, {Block(1, 0, 0, 20)}, false}, CollisionSetup{0, {Block(0, 0, 0, 7)}, false},
                        CollisionSetup{0, {Block(0, 0, 0, 6)}, false}};
    t.enemyCollisionIDs = {1, 2, 3};
    auto d = LevelData::Decode("0:1,0:2,0,0:3,0:1", t);
    EXPECT_EQ(d.obstacles(0, 4, 0), 7);  // gem from column 0, replaced by the box of column 1
    EXPECT_EQ(d.obstacles(0, 6, 0), 6);
    EXPECT_EQ(d.obstacles(0, 8, 0), 20);  // column 4's gem lands in the right margin
}

// The text mixes a short line, a blank line and a full one, so the empty slots are compared as
// well.
TEST(LevelMaps, EditorDecodeBuildsTheSameGrid) {
    CollisionTables t;
    t.ids = {1};
    const std::string text = "1,1:2:x:y,0\n\n4,4,4,4,4";
    EXPECT_EQ(LevelData::Decode(text, t).levelMemory, LevelData::DecodeForEditor(text));
}

// ---- set-up tables from JSON --------------------------------------------------------------

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(VELVANE_FIXTURES) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CollisionTables, LoadFromJson) {
    CollisionTables t = CollisionTables::Parse(ReadFixture("collision_setups.json"));
    EXPECT_EQ(t.ids, (std::vector<std::int32_t>{1, 5, 20}));
    // Fatal, since the lines below index into the list.
    ASSERT_EQ(t.groundedCollisionBlock.size(), 2u);
    EXPECT_EQ(t.groundedCollisionBlock[0], (CollisionSetup{2, {Block(0, 0, 0, 2)}, true}));
    EXPECT_EQ(t.groundedCollisionBlock[1], (CollisionSetup{9, {Block(-1, 1, 0, 4), Block(1, 1, 0, 4)}, false}));
    ASSERT_EQ(t.collisionBlock.size(), 2u);
    EXPECT_EQ(t.collisionBlock[1].block, (std::vector<CollisionBlock>{Block(0, 0, 2, 20)}));
    EXPECT_TRUE(t.enemyCollisionIDs.empty());
}

// The messages name the list and the index, counted from 0. 300 does not fit the 8-bit collision
// type, yLayer must be one of the three layers 0 to 2, and 4294967296 is 2^32, which would turn
// into 0 if cut to 32 bits.
TEST(CollisionTables, RefuseBrokenTables) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"collisionBlock":[{"block":[{"collisionType":300}]}]})", "collisionBlock[0].block[0]"},
        {R"({"collisionBlock":[{"block":[{"yLayer":3,"collisionType":5}]}]})", "\"yLayer\" 3 is outside 0..2"},
        {R"({"groundedCollisionBlock":[{"ID":1,"block":[{"x":1}]}]})", "\"collisionType\" is missing"},
        {R"({"groundedCollisionBlock":[{"ID":"1"}]})", "\"ID\" is not an integer"},
        {R"({"ids":[1, 2.5]})", "ids[1]"},
        {R"({"ids":[4294967296]})", "ids[0]"},
        {R"({"ids":7})", "not a list"},
        {R"([1,2])", "not an object"},
        {R"({"ids":[1,)", "not valid JSON"},
    };
    for (auto [json, message] : cases) {
        try {
            CollisionTables::Parse(json);
            ADD_FAILURE() << "accepted " << json;
        } catch (const CollisionSetupError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << json;
        }
    }
}

}  // namespace
}  // namespace velvane
