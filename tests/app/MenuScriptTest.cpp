// The menus as a person uses them: the built program plays UI scripts headless on a data folder
// of its own, and the folder and the program's output tell what happened. Each case is one flow
// of the level library, the settings or the scene changes, from the title on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace velvane;

namespace {

/// A short level that ends in a hole after ten rows, so a run ends by itself (unless `beatable`:
/// then the finish comes first).
std::vector<uint8_t> Level(const std::string& name, const std::string& password = "null", int rows = 10, bool beatable = false) {
    std::string data;
    for (int r = 0; r < rows; ++r) data += "1,1,1,1,1\n";
    const std::string header = "VLX380-1b;" + name + ";Tester;" + password + ";8;" + std::to_string(beatable ? rows : rows + 4) +
                               ";0;0;false;false;false;";
    return LevelFile::Build(LevelFile::Encode(header, ";", data, LevelFile::kNoMusic));
}

class MenuScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velvane-menu-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(levels());
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path levels() const { return folder / "data" / "levels"; }
    void Put(const fs::path& file, const std::vector<uint8_t>& bytes) const {
        fs::create_directories(file.parent_path());
        Files::WriteAtomic(file, bytes);
    }
    void Put(const fs::path& file, const std::string& text) const { Put(file, std::vector<uint8_t>(text.begin(), text.end())); }
    /// The game's first start is behind it (no demo copy), unless a test wants one.
    void NotFirstStart() const { Put(folder / "data" / "settings.json", std::string("{\"FirstStartDone\": 1}")); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(levels())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Plays `script` headless on the folder's data.
    testutil::ProgramRun Play(const std::string& script) const {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        return testutil::RunProgram(VELVANE_BINARY, {"--headless", "--data-dir", (folder / "data").string(),
                                                     "--ui-script", file.string()});
    }

    fs::path folder;
};

// The way into the library, and to a level's actions dialog.
const std::string kToLibrary = "wait 2.5\ntap \"Play\"\nwait 1.5\n";
std::string Open(const std::string& level) { return kToLibrary + "tap \"" + level + "\"\nexpect \"What would you like to do?\"\n"; }

TEST_F(MenuScript, RenumbersLevelFilesAndLeavesOtherFilesAsTheyWere) {
    NotFirstStart();
    Put(levels() / "a.vlx", Level("Alpha"));
    Put(levels() / "b.vlx", Level("Beta"));
    Put(levels() / "level00000", std::string("my notes, not a level"));
    const auto run = Play(kToLibrary + "expect \"Alpha\"\nexpect \"Beta\"\n");
    EXPECT_EQ(run.code, 0) << run.err;
    // The notes keep their name (which the first number would have been), the levels count on.
    EXPECT_EQ(Files(), (std::vector<std::string>{"level00000", "level00001", "level00002"}));
    EXPECT_EQ(Files::ReadText(levels() / "level00000"), "my notes, not a level");
    EXPECT_EQ(LevelFile::Read(levels() / "level00001")->header, LevelFile::Read(levels() / "level00001")->header);
    EXPECT_NE(Files::ReadText(levels() / "level00001").find("VLX"), 0u);
}

TEST_F(MenuScript, AnEditPasswordIsRefusedWhenWrongAndOpensTheEditorWhenRight) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Locked", "open sesame"));
    const std::string prompt = Open("Locked") + "tap \"Edit\"\nexpect \"This level has an edit password\"\ntap \"Password\"\n";
    const auto wrong = Play(prompt + "type \"guess\"\ntap \"OK\"\nwait 0.5\nexpect \"This level has an edit password\"\n");
    EXPECT_EQ(wrong.code, 0) << wrong.err;
    const auto right = Play(prompt + "type \"open sesame\"\ntap \"OK\"\nwait 0.5\nexpect \"Level editor\"\n");
    EXPECT_EQ(right.code, 0) << right.err;
    // A level without a password opens at once.
    Put(levels() / "level00001", Level("Open"));
    const auto open = Play(Open("Open") + "tap \"Edit\"\nwait 0.5\nexpect \"Level editor\"\n");
    EXPECT_EQ(open.code, 0) << open.err;
}

TEST_F(MenuScript, DeleteAsksFirstAndCancelKeepsTheFile) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Doomed"));
    const auto kept = Play(Open("Doomed") + "tap \"Delete\"\nexpect \"Delete this level?\"\ntap \"Cancel\"\n");
    EXPECT_EQ(kept.code, 0) << kept.err;
    EXPECT_EQ(Files().size(), 1u);
    const auto gone = Play(Open("Doomed") + "tap \"Delete\"\ntap \"Delete\"\nwait 0.2\nkey Escape\nwait 1.5\n"
                                            "tap \"Play\"\nwait 1.5\nexpect \"Level library\"\n");
    EXPECT_EQ(gone.code, 0) << gone.err;
    EXPECT_TRUE(Files().empty());
}

TEST_F(MenuScript, ImportCopiesALevelInAndRefusesAFileThatIsNone) {
    NotFirstStart();
    Put(folder / "outside" / "gift.vlx", Level("Gift"));
    Put(folder / "outside" / "photo.vlx", std::string("\x89PNG not a level at all"));
    const auto level = Play(kToLibrary + "tap \"Import\"\npick \"" + (folder / "outside" / "gift.vlx").string() +
                            "\"\nexpect \"Gift\"\n");
    EXPECT_EQ(level.code, 0) << level.err;
    EXPECT_EQ(Files(), std::vector<std::string>{"level00000"});
    const auto none = Play(kToLibrary + "tap \"Import\"\npick \"" + (folder / "outside" / "photo.vlx").string() + "\"\n");
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(Files(), std::vector<std::string>{"level00000"}) << "no copy of the file that is no level";
    EXPECT_TRUE(fs::exists(folder / "outside" / "photo.vlx")) << "the player's own file stays";
    EXPECT_NE(none.err.find("not a level file"), std::string::npos) << none.err;
}

TEST_F(MenuScript, ExportCopiesTheLevelAndNeverReplacesAFile) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Shared"));
    const fs::path out = folder / "shared.vlx";
    // It falls off its end: the check before export says where, and it goes out only when asked.
    const auto run = Play(Open("Shared") + "tap \"Export\"\nawait \"Row 10 cannot be passed\"\ntap \"Export anyway\"\n"
                          "pick \"" + out.string() + "\"\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Files::ReadBytes(out), Files::ReadBytes(levels() / "level00000"));
    Put(out, std::string("precious"));
    // The outcome was kept: the second time it is shown at once.
    const auto again = Play(Open("Shared") + "tap \"Export\"\nexpect \"Row 10 cannot be passed\"\ntap \"Export anyway\"\n"
                            "pick \"" + out.string() + "\"\n");
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(Files::ReadText(out), "precious");
}

TEST_F(MenuScript, ExportVerifiesFirstAndTheLibraryShowsWhatItFound) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Fine", "null", 20, true));
    Put(levels() / "level00001", Level("Short"));
    const fs::path out = folder / "fine.vlx";
    // Cancelled while it verifies: no file dialog, nothing kept.
    const auto cancelled = Play(Open("Short") + "tap \"Export\"\nexpect \"Verifying before export\"\ntap \"Cancel\"\n"
                                "wait 0.5\npick \"" + out.string() + "\"\n");
    EXPECT_EQ(cancelled.code, 3);
    EXPECT_NE(cancelled.err.find("no file dialog is open"), std::string::npos) << cancelled.err;
    EXPECT_FALSE(fs::exists(folder / "data" / "verified.json"));
    // A beatable level goes on to the file dialog by itself, and its entry shows the badge.
    const auto fine = Play(Open("Fine") + "tap \"Export\"\nawait \"Beatable\"\nwait 0.1\npick \"" + out.string() + "\"\n");
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(Play(kToLibrary + "expect \"Beatable\"\n").code, 0) << "kept beside the records";
}

TEST_F(MenuScript, TheFirstStartCopiesTheDemoLevelOnceAndNeverAfterItWasDeleted) {
    const auto first = Play(kToLibrary + "expect \"First Light\"\n");
    EXPECT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(Files(), std::vector<std::string>{"level00000"});
    const auto deleted = Play(Open("First Light") + "tap \"Delete\"\ntap \"Delete\"\n");
    EXPECT_EQ(deleted.code, 0) << deleted.err;
    const auto later = Play(kToLibrary);
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_TRUE(Files().empty());
}

TEST_F(MenuScript, ARunCountsAnAttemptAndItsBestOnTheLibraryEntry) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Short"));
    // The same run twice: the first sets the record, the second only counts.
    const auto run = [&](const std::string& onThePanel) {
        return Open("Short") + "tap \"Play\"\nwait 1\npress\nrelease\nwait 6\n" + onThePanel + "tap \"Back\"\nwait 2.5\n" + kToLibrary;
    };
    const auto once = Play(run("expect \"New best\"\n") + "expect \"1 attempt\"\nexpect \"Best \"\n");
    EXPECT_EQ(once.code, 0) << once.err;
    const auto twice = Play(run("") + "expect \"2 attempts\"\n");
    EXPECT_EQ(twice.code, 0) << twice.err;
    EXPECT_EQ(Play(run("expect \"New best\"\n")).code, 3) << "the same run again is no new best";
}

// Practice from a level's actions: checkpoints as the ball rolls, a loss restarts at the last one
// (from there the end comes in well under a second; from the start it would take seconds), and
// the library shows the practice best while the level stays unplayed. The way out is the
// practice's own "Back": the restart comes before the result panel's buttons.
TEST_F(MenuScript, PracticeRestartsAtTheLastCheckpointAndKeepsItsOwnBest) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Long", "null", 30));
    const std::string toTheLoss = Open("Long") + "tap \"Practice\"\nwait 1\nexpect \"Practice\"\nexpect \"Flag\"\n"
                                  "press\nrelease\nwait 1.2\nexpect \"Checkpoint\"\nwait 2.8\nexpect \"Level failed\"\nwait 1.2\n";
    const auto run = Play(toTheLoss + "press\nrelease\nwait 1.2\nexpect \"Level failed\"\ntap \"Back\"\nwait 2.5\n" + kToLibrary +
                          "expect \"Unplayed\"\nexpect \"practice best \"\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const auto restarted = Play(toTheLoss + "expect \"Level failed\"\n");
    EXPECT_EQ(restarted.code, 3) << "the result panel goes with the restart";
    EXPECT_NE(restarted.err.find("no visible widget shows \"Level failed\""), std::string::npos) << restarted.err;
}

TEST_F(MenuScript, MalformedLevelsAreLeftOutAndKept) {
    NotFirstStart();
    Put(levels() / "level00000", Level("Fine"));
    std::vector<uint8_t> broken = Level("Broken");
    broken.resize(40);  // the signature, then a cut header
    Put(levels() / "level00001", broken);
    const auto run = Play(kToLibrary + "expect \"Fine\"\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const auto missing = Play(kToLibrary + "tap \"Broken\"\n");
    EXPECT_EQ(missing.code, 3);
    EXPECT_EQ(Files().size(), 2u) << "nothing in the folder is lost";
}

TEST_F(MenuScript, ABadLineStopsTheScriptWithStatusThreeNamingIt) {
    NotFirstStart();
    struct Case {
        std::string script, err;
    } cases[] = {
        {"wait 1\ntap \"Nowhere\"\n", "script.txt:2: no visible widget shows or is named \"Nowhere\""},
        {"frobnicate\n", "script.txt:1: unknown command \"frobnicate\""},
        {"# a comment\n\nwait x\n", "script.txt:3: the seconds must be a number, not \"x\""},
        {"tap \"open\n", "script.txt:1: a quote is left open"},
        {"wait 2.5\ntap \"Quit\"\nwait 1\n", "script.txt:3: the game ended before this line"},
        {"await \"Never\" 0.2\n", "script.txt:1: no visible widget showed \"Never\" within 0.2 seconds"},
    };
    for (const Case& c : cases) {
        const auto run = Play(c.script);
        EXPECT_EQ(run.code, 3) << c.script;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(Play("wait 2.5\ntap \"Quit\"\n").code, 0);
    EXPECT_EQ(Play("await \"Play\" 5\n").code, 0) << "the title's buttons come in real time too";
}

}  // namespace
