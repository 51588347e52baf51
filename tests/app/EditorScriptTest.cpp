// The editor as a level maker uses it, played by UI scripts on the built program (headless, a
// data folder of its own): a level painted from a new file, saved and read by `velvane info`,
// opened again the same; undo and redo; the recovery copy of an editor that was left unsaved; a
// test play that comes back to the row it reached; `cell` refusing a row off the screen; the
// level verified from the settings window by the program in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelDigest.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace velvane;

namespace {

// From the title to a new level in the editor.
const std::string kNewLevel = "wait 2.5\ntap \"Play\"\nwait 1.5\ntap \"New\"\nwait 0.5\nexpect \"Level editor\"\n";

/// A stroke over the cells of rows first..last, back and forth across each row, a frame at
/// each end of a row (the cells between are painted as the pointer crosses them).
std::string Stroke(int first, int last) {
    std::string s = "cell 0 " + std::to_string(first) + "\npress\n";
    for (int y = first; y <= last; ++y) {
        const bool right = (y - first) % 2 == 0;
        for (int x : {right ? 0 : 4, right ? 4 : 0}) s += "cell " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.02\n";
    }
    return s + "release\nwait 0.1\n";
}
std::string Tap(int x, int y) { return "cell " + std::to_string(x) + " " + std::to_string(y) + "\npress\nrelease\nwait 0.1\n"; }

// Ground on rows 0..9, a hole at (2, 6), a low block at (1, 3), gems tried on 33 cells (30 kept),
// named "Painted" and saved.
const std::string kPaint = "tap \"Ground\"\ntap \"ground (tile 1)\"\n" + Stroke(0, 9) + "tap \"Erase\"\n" + Tap(2, 6) +
                           "tap \"Enemies\"\ntap \"low block (object 1)\"\n" + Tap(1, 3) +
                           "tap \"Items\"\ntap \"gem (object 100)\"\n" + Stroke(0, 6) +
                           "tap \"Settings\"\ntap \"Name\"\ntype \"Painted\"\nkey Return\ntap \"Done\"\n";
const std::string kSave = "tap \"Save\"\nwait 0.2\n";
// From the title to the editor on the level "Painted".
const std::string kReopen = "wait 2.5\ntap \"Play\"\nwait 1.5\ntap \"Painted\"\ntap \"Edit\"\nwait 0.5\n";

class EditorScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velvane-editor-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data" / "levels");
        std::ofstream(folder / "data" / "settings.json") << "{\"FirstStartDone\": 1}";  // no demo copy
    }
    void TearDown() override { fs::remove_all(folder); }

    testutil::ProgramRun Run(const std::vector<std::string>& args) const {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data-dir", (folder / "data").string()});
        return testutil::RunProgram(VELVANE_BINARY, all);
    }
    testutil::ProgramRun Script(const std::string& script) const {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script << "quit\n";
        return Run({"--headless", "--ui-script", file.string()});
    }
    std::string LevelFile() const { return (folder / "data" / "levels" / "level00000").string(); }
    std::string EventsText() const {
        const auto blobs = LevelFile::Read(LevelFile());
        return blobs ? LevelFile::DecodeText(blobs->events, "events") : "";
    }
    /// The saved grid as the editor reads it.
    LevelMemory Grid() const { return LevelData::DecodeForEditor(DataText()); }
    std::string DataText() const {
        const auto blobs = LevelFile::Read(LevelFile());
        return blobs ? LevelFile::DecodeText(blobs->data, "data") : "";
    }

    /// A level of 30 rows of plain ground in the library, `row` (if any) walled off across the track.
    void PutFixture(int wall) const {
        std::string data;
        for (int r = 0; r < 30; ++r) data += (r ? "\n" : "") + std::string(r == wall ? "1,1,1:152,1,1" : "1,1,1,1,1");
        LevelFile::Write(LevelFile(), LevelFile::Encode("VLX380-1b;Fixture;tester;null;8;30;0;0;false;false;false;", ";",
                                                        data, LevelFile::kNoMusic));
    }

    fs::path folder;
};

TEST_F(EditorScript, ALevelPaintedFromANewFileIsSavedReadByInfoAndOpensTheSame) {
    const auto paint = Script(kNewLevel + kPaint + "expect \"Gems 30/30\"\n" + kSave);
    ASSERT_EQ(paint.code, 0) << paint.err;
    const auto info = Run({"info", LevelFile()});
    ASSERT_EQ(info.code, 0) << info.err;
    const nlohmann::json j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["name"], "Painted");
    EXPECT_EQ(j["length"], 10.0) << "the last ground row + 1";
    EXPECT_EQ(j["gems"], 30);
    EXPECT_EQ(j["rows"], 10);

    const auto reopen = Script(kReopen + "expect \"Gems 30/30\"\ncell 2 6\nwait 0.1\nexpect \"hole\"\n"
                               "cell 1 3\nwait 0.1\nexpect \"low block (object 1)\"\ncell 4 9\nwait 0.1\n"
                               "expect \"ground (tile 1)\"\n");
    EXPECT_EQ(reopen.code, 0) << reopen.err;
}

TEST_F(EditorScript, UndoAndRedoComeBackToTheExactGrid) {
    ASSERT_EQ(Script(kNewLevel + kPaint + kSave).code, 0);
    // Saved once more as opened (cells read from a file are written with all their fields).
    ASSERT_EQ(Script(kReopen + kSave).code, 0);
    const std::string painted = DataText();
    ASSERT_FALSE(painted.empty());
    // More painting, undone, redone and undone again: the same grid is saved.
    const auto run = Script(kReopen + "tap \"Enemies\"\ntap \"low block (object 1)\"\n" + Stroke(7, 8) +
                            "key Ctrl+Z\nkey Ctrl+Y\nexpect \"Redone\"\ntap \"Undo\"\n" + kSave);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(DataText(), painted);
}

TEST_F(EditorScript, AnEditorLeftUnsavedOffersItsRecoveryCopy) {
    ASSERT_EQ(Script(kNewLevel + kPaint + kSave).code, 0);
    const std::string saved = DataText();
    // Rows 10 and 11 painted, half a minute of editing, then the editor goes without a save.
    const auto left = Script(kReopen + "tap \"Ground\"\ntap \"ground (tile 1)\"\n" + Stroke(10, 10) + "wait 31\n");
    ASSERT_EQ(left.code, 0) << left.err;
    EXPECT_EQ(DataText(), saved) << "the level file is as it was saved";
    const auto back = Script(kReopen + "expect \"recovery copy\"\ntap \"Restore\"\ncell 3 10\nwait 0.1\n"
                             "expect \"ground (tile 1)\"\n" + kSave);
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_NE(DataText(), saved);
    EXPECT_TRUE(fs::is_empty(folder / "data" / "recovery")) << "the save removed the copy";
}

TEST_F(EditorScript, ATestPlayComesBackToTheRowItReached) {
    // Row 7 erased across the track: the ball falls there, and the result panel's "Back" returns
    // to the editor scrolled to it, so row 14 is on screen (from row 0 it is not).
    const std::string hole = "tap \"Ground\"\ntap \"Erase\"\ncell 0 7\npress\ncell 4 7\nwait 0.02\nrelease\nwait 0.1\n";
    const auto run = Script(kNewLevel + kPaint + hole + "cell 2 14\n");
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("row 14 is not on screen (rows 0 to"), std::string::npos) << run.err;
    const auto trip = Script(kNewLevel + kPaint + hole + "tap \"Test play\"\nwait 1\npointer 640 400\npress\nrelease\n"
                             "wait 5\ntap \"Back\"\nwait 1\nexpect \"Level editor\"\ncell 2 14\n");
    EXPECT_EQ(trip.code, 0) << trip.err;
}

// From the library into the editor on the fixture, then its settings window's "Verify".
const std::string kVerifyFixture = "wait 2.5\ntap \"Play\"\nwait 1.5\ntap \"Fixture\"\ntap \"Edit\"\nwait 0.5\n"
                                   "tap \"Settings\"\ntap \"Verify\"\n";

TEST_F(EditorScript, VerifyShowsABadgeAndHighlightsTheRowThatCannotBePassed) {
    PutFixture(-1);
    const auto beatable = Script(kVerifyFixture + "await \"Beatable\"\ntap \"Done\"\ncell 2 5\nwait 0.1\nexpect \"Row 5\"\n");
    EXPECT_EQ(beatable.code, 0) << beatable.err;

    PutFixture(15);
    // The badge brings the row into view (from row 0 it is not); the status line over it says
    // what the verifier found.
    const std::string blocked = kVerifyFixture + "await \"Row 15 cannot be passed\"\n"
                                "tap \"Row 15 cannot be passed\"\ntap \"Done\"\ncell 2 15\nwait 0.1\n";
    const auto shown = Script(blocked + "expect \"No steering gets past this row\"\n");
    EXPECT_EQ(shown.code, 0) << shown.err;
    const auto elsewhere = Script(blocked + "cell 2 14\nwait 0.1\nexpect \"No steering gets past this row\"\n");
    EXPECT_EQ(elsewhere.code, 3) << "only that row is marked";
    EXPECT_NE(elsewhere.err.find("no visible widget shows \"No steering"), std::string::npos) << elsewhere.err;
    // The outcome is kept for the level, unsaved as it was: the library knows it by its digest.
    const auto blobs = LevelFile::Read(LevelFile());
    ASSERT_TRUE(blobs);
    const nlohmann::json kept = nlohmann::json::parse(Files::ReadText(folder / "data" / "verified.json"));
    const std::string digest = LevelDigest(LevelFile::DecodeText(blobs->header, "header"),
                                           LevelFile::DecodeText(blobs->events, "events"), LevelFile::DecodeText(blobs->data, "data"));
    EXPECT_EQ(kept.at(digest).at("row"), 15) << kept.dump();
}

// Ground on rows 0..9 of a new level (no gems).
const std::string kGround = "tap \"Ground\"\ntap \"ground (tile 1)\"\n" + Stroke(0, 9) +
                            "tap \"Settings\"\ntap \"Name\"\ntype \"Painted\"\nkey Return\ntap \"Done\"\n";
/// Types `text` over what the field holds.
std::string Field(const std::string& name, const std::string& text) {
    std::string clear;
    for (int i = 0; i < 6; ++i) clear += "key Backspace\n";
    return "tap \"" + name + "\"\n" + clear + "type \"" + text + "\"\nkey Return\n";
}

TEST_F(EditorScript, ThemeAndFilterChangesEditedInTheirWindowsAreSavedAsEventsEntries) {
    // A theme change on row 3 (Neon Night with crystal blocks) and a filter change on row 5:
    // a glitch from 8 to 2 over 250 rows (300 typed) and a negative of strength 0.5 at once.
    const std::string theme = "tap \"Theme\"\n" + Tap(2, 3) + "expect \"Theme change at row 3\"\ntap \"Choose theme\"\n"
                              "tap \"Neon Night\"\ntap \"Blocks\"\ntap \"Crystal blocks\"\ntap \"Close\"\n";
    const std::string filter = "tap \"Filter\"\n" + Tap(2, 5) + "expect \"Filter change at row 5\"\ntap \"Glitch\"\n" +
                               Field("Intensity start", "80") + Field("Length", "300") + "tap \"Start / End\"\n" +
                               Field("Intensity end", "20") + "tap \"Done\"\ntap \"Negative\"\n" +
                               Field("Intensity start", "50") + "tap \"Done\"\ntap \"Close\"\n";
    const auto run = Script(kNewLevel + kGround + theme + filter + "expect \"Row 5: Negative, Glitch\"\n" + kSave);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(EventsText(), "1:-1,0:0,0;1:3,2:0,1;2:5:255,3/8/2:5,2/0.5/0");

    // Opened again from the strip: the theme goes back to the first, the filter loses its glitch.
    const auto edit = Script(kReopen + "tap \"Row 3: Neon Night\"\ntap \"Choose theme\"\ntap \"Daybreak\"\ntap \"Close\"\n"
                             "tap \"Row 5: Negative, Glitch\"\ntap \"Glitch\"\ntap \"Remove filter\"\ntap \"Close\"\n" + kSave);
    ASSERT_EQ(edit.code, 0) << edit.err;
    EXPECT_EQ(EventsText(), "1:-1,0:0,0;1:3,0:0,0;2:5:5,2/0.5/0");
    // A filter change whose last filter goes is deleted with it; so is a theme change asked to.
    const auto gone = Script(kReopen + "tap \"Row 5: Negative\"\ntap \"Negative\"\ntap \"Remove filter\"\n"
                             "tap \"Row 3: Daybreak\"\ntap \"Delete change\"\n" + kSave);
    ASSERT_EQ(gone.code, 0) << gone.err;
    EXPECT_EQ(EventsText(), "1:-1,0:0,0;");
}

TEST_F(EditorScript, EachConfigurableObjectKeepsWhatItsPanelSetInItsArgumentText) {
    struct Case {
        const char* piece;
        const char* group;  // pressed for the group's sub-menu, when the piece is not the group's first
        int x, y;
        std::string panel;  // what the level maker does in the panel
        const char* args;   // the cell's text after saving
    };
    const std::vector<Case> cases = {
        {"turret (object 64)", nullptr, 0, 2,
         "tap \"Switched on\"\n" + Field("Group", "3") + Field("Trigger range", "4.5"), "nt_3_4.5"},
        {"floor button (object 65)", nullptr, 1, 2, "tap \"Switches on\"\n" + Field("Group", "2"), "at_2"},
        {"laser block (object 66)", nullptr, 2, 2, "tap \"Front\"\ntap \"On\"\n" + Field("Group", "2"), "0_fa/0_fa/2_ta"},
        {"door gate (object 67)", nullptr, 3, 2, "tap \"Closed at start\"\n" + Field("Group", "2"), "2_t"},
        {"TV gate (object 224)", "door gate (object 67)*", 4, 2, "tap \"Present at start\"\n" + Field("Group", "5"), "5_t"},
        {"TV button (object 238)", "floor button (object 65)", 0, 4, "tap \"Second look\"\n" + Field("Group", "5"), "bf_5"},
        {"tilt piece (object 242)", nullptr, 1, 4, Field("Tilt", "-20"), "-20"},
    };
    std::string script = kNewLevel + kGround + "tap \"Enemies\"\n";
    for (const Case& c : cases) {
        // A group's button chooses its first piece; pressed again, it opens the sub-menu (at
        // once when it was the last pressed, marked "*").
        if (c.group) {
            std::string group = c.group;
            const bool last = group.back() == '*';
            if (last) group.pop_back();
            script += (last ? "" : "tap \"" + group + "\"\n") + "tap \"" + group + "\"\nwait 0.2\n";
        }
        script += "tap \"" + std::string(c.piece) + "\"\n" + Tap(c.x, c.y) + Tap(c.x, c.y) + c.panel + "tap \"Done\"\n";
    }
    // A text the piece cannot read is refused with its reason and changes nothing.
    script += Tap(1, 4) + Tap(1, 4) + Field("Tilt", "120") + "expect \"the tilt is a whole number of degrees from -90 to 90\"\n"
              "tap \"Done\"\n";
    const auto run = Script(script + kSave);
    ASSERT_EQ(run.code, 0) << run.err;
    const LevelMemory grid = Grid();
    for (const Case& c : cases) {
        ASSERT_NE(grid.Cell(c.x, c.y), nullptr) << c.piece;
        EXPECT_EQ(grid.Cell(c.x, c.y)->enemyArgs, c.args) << c.piece;
    }
}

TEST_F(EditorScript, AFanMadeTextPickedInTheLibraryComesInAsItsTableSaysAndReportsWhatItCannotMap) {
    // Three rows, the first five codes the farthest row; 999 is no code of the table or the ID
    // map, 1810 is read as 0 (its "181" is an old duplicate of 0) and 87 is a crown by the map.
    const fs::path text = folder / "fanmade.txt";
    std::ofstream(text) << "my level\ndata:1,2,3,4,5,\n6,9,11,21,23,\n86,999,1810,87,0";
    const auto run = Script("wait 2.5\ntap \"Play\"\nwait 1.5\ntap \"Fan-made\"\npick \"" + text.string() +
                            "\"\nwait 1\nexpect \"Level editor\"\nexpect \"code 999 at (1, 1)\"\ntap \"Hide\"\n" + kSave);
    ASSERT_EQ(run.code, 0) << run.err;
    struct Cell {
        int x, y, ground, object;
    };
    const std::vector<Cell> cells = {
        {0, 3, 1, 0}, {1, 3, 3, 0}, {2, 3, 9, 0}, {3, 3, 10, 0}, {4, 3, 11, 0},
        {0, 2, 2, 0}, {1, 2, 1, 2}, {2, 2, 2, 2}, {3, 2, 1, 1}, {4, 2, 2, 1},
        {0, 1, 1, 100}, {1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 102}, {4, 1, 0, 0},
    };
    const LevelMemory grid = Grid();
    for (const Cell& c : cells) {
        const dataCapsule* cell = grid.Cell(c.x, c.y);
        ASSERT_NE(cell, nullptr) << c.x << ", " << c.y;
        EXPECT_EQ(cell->ID, c.ground) << c.x << ", " << c.y;
        EXPECT_EQ(cell->enemyID, c.object) << c.x << ", " << c.y;
    }
    const auto info = Run({"info", LevelFile()});
    ASSERT_EQ(info.code, 0) << info.err;
    const nlohmann::json j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["gems"], 1);
    EXPECT_EQ(j["crowns"], 1);
}

}  // namespace
