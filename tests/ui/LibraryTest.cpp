// The level library's parts: the folder's renumbering (never over a file, never losing one, an
// interrupted one finished by the next), the first start's demo copy, the records store, the
// thumbnails, and the list itself with its search, malformed files and list height.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/GlobalsGuard.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "ui/LevelFolder.h"
#include "ui/LevelRecords.h"
#include "ui/LevelThumbnail.h"
#include "ui/MenuLevelDisplay.h"
#include "ui/MenuLevelManager.h"

namespace fs = std::filesystem;
using namespace velvane;

namespace {

// Builds tiny levels in memory, writes them to a temporary level folder and compares the folder's
// names and bytes with what is expected once the library code has run. LibraryTest holds that
// folder and the helpers Put() and Names(); LibraryList adds an engine and Open(), which wires the
// menu's level list by hand. Tests that start with levels on disk write them before Open(),
// because the entries are expected as soon as it returns. The records and the library folder are
// reached through static functions, so each test starts by pointing them at its own data folder.
std::vector<uint8_t> Level(const std::string& name, const std::string& data = "1,1,1,1,1\n") {
    // Later tests read these fields back: the name, the author Ann, 3 gems and 2 crowns.
    const std::string header = "VLX380-1b;" + name + ";Ann;null;8;20;3;2;false;false;false;";
    return LevelFile::Build(LevelFile::Encode(header, ";", data, LevelFile::kNoMusic));
}

// Gives each test an empty level folder of its own and short ways to fill and list it.
class LibraryTest : public testutil::TempDataFolder {
protected:
    // The base must run first, since it sets up the data folder that the next two calls use.
    // Reload() then drops records an earlier test left in memory.
    void SetUp() override {
        TempDataFolder::SetUp();
        LevelRecords::Reload();
        folder = LevelFolder::Open();
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) { Files::WriteAtomic(folder / name, bytes); }
    void Put(const std::string& name, const std::string& text) { Files::WriteAtomic(folder / name, text); }
    // A set loses the listing order, so a test that cares which file got which number has to read
    // the contents.
    std::set<std::string> Names() const {
        std::set<std::string> out;
        for (const fs::path& p : Files::ListFiles(folder)) out.insert(p.filename().string());
        return out;
    }
    fs::path folder;
};

// Each case fills the folder, renumbers once, and then checks the names and the contents
// separately. Names alone would not show a file overwritten by another, and contents alone would
// not show a wrong number.
TEST_F(LibraryTest, RenumberingNeverReplacesAFileAndFinishesAnInterruptedOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, level name (empty: no level)
        // For the notes case, both names and both contents must be there afterwards, which shows
        // that level X was not written over the notes.
        std::set<std::string> after;
    } cases[] = {
        {"two levels by other names", {{"a.vlx", "A"}, {"b.vlx", "B"}}, {"level00000", "level00001"}},
        {"a file that is no level holds the first number",
         {{"level00000", ""}, {"x.vlx", "X"}}, {"level00000", "level00001"}},
        {"numbers out of order and a gap", {{"level00003", "C"}, {"level00001", "B"}}, {"level00000", "level00001"}},
        {"an interrupted renumbering's moved file", {{".renumber-0-0", "R"}, {"level00000", "Q"}}, {"level00000", "level00001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so what the case before left must go first.
        for (const fs::path& p : Files::ListFiles(folder)) fs::remove(p);
        std::map<std::string, std::vector<uint8_t>> bytes;
        for (const auto& [file, name] : c.files) {
            // An empty level name stands for a file that is no level, so plain text is written
            // instead of a built level.
            if (name.empty()) Put(file, std::string("notes"));
            else Put(file, Level(name));
            // Read back from disk before the renumbering, as the reference for the comparison
            // below.
            bytes[file] = Files::ReadBytes(folder / file);
        }
        const std::vector<fs::path> levels = LevelFolder::Renumber(folder);
        EXPECT_EQ(Names(), c.after);
        // Every file's contents are still there, under one name or another.
        std::multiset<std::vector<uint8_t>> before, now;
        // A multiset counts equal contents, so losing one of two identical files would show as
        // well.
        for (auto& [f, b] : bytes) before.insert(b);
        for (const fs::path& p : Files::ListFiles(folder)) now.insert(Files::ReadBytes(p));
        EXPECT_EQ(before, now);
        // The returned paths must exist under their new names and be levels; the notes file must
        // not be among them.
        for (const fs::path& p : levels) EXPECT_TRUE(LooksLikeLevel(p)) << p;
    }
    // In the folder's listing order: a.vlx before b.vlx.
    for (const fs::path& p : Files::ListFiles(folder)) fs::remove(p);
    Put("a.vlx", Level("A"));
    Put("b.vlx", Level("B"));
    LevelFolder::Renumber(folder);
    // The semicolons tie the match to the whole name field: ";A;" is found in "VLX380-1b;A;Ann"
    // but does not match the author.
    EXPECT_NE(LevelFile::ReadHeader(folder / "level00000")->find(";A;"), std::string::npos);
}

TEST_F(LibraryTest, TheFirstStartCopiesTheDemoOnceIntoAnEmptyFolder) {
    // The demo lies in the data folder, outside the level folder, so Names() shows the copy alone.
    const fs::path demo = dir / "demo.vlx";
    Files::WriteAtomic(demo, Level("Demo"));
    EXPECT_TRUE(LevelFolder::CopyDemoOnFirstStart(folder, demo));
    EXPECT_EQ(Names(), std::set<std::string>{"level00000"});
    // The folder is empty again, yet the second call must refuse. Emptiness alone therefore cannot
    // decide; the first copy has to be remembered.
    fs::remove(folder / "level00000");
    EXPECT_FALSE(LevelFolder::CopyDemoOnFirstStart(folder, demo)) << "deleted by the player, it stays deleted";
    EXPECT_TRUE(Names().empty());
}

TEST_F(LibraryTest, RecordsAreKeptByDigestAndADamagedFileIsSetAside) {
    // A digest without a record gives a record of zeros, not an error.
    LevelRecord r = LevelRecords::Get("abc");
    EXPECT_EQ(r.attempts, 0);
    EXPECT_TRUE(r.BeatenBy(1, 0, 0));
    EXPECT_FALSE(r.BeatenBy(0, 0, 0)) << "a run of 0 % beats nothing";
    // Attempts, best percentage, then the two values BeatenBy() takes as its second and third
    // arguments. The practice best is left at its start value.
    r = {12, 37.6f, 4, 1};
    LevelRecords::Put("abc", r);
    // Without the reload, Get() could answer from memory and the file would go untested.
    LevelRecords::Reload();
    const LevelRecord read = LevelRecords::Get("abc");
    EXPECT_EQ(read.attempts, 12);
    EXPECT_FLOAT_EQ(read.bestPercent, 37.6f);
    // The percentage is cut, not rounded: 37.6 shows as 37, and 80.7 below as 80. A run just short
    // of the next percent is not shown as having reached it.
    EXPECT_EQ(read.BestText(), "Best 37%");
    EXPECT_EQ(read.AttemptsText(), "12 attempts");
    EXPECT_EQ(LevelRecord{1}.AttemptsText(), "1 attempt");
    EXPECT_TRUE(read.BeatenBy(37.6f, 4, 2)) << "the same percentage with more crowns";
    // An exact tie is no new record.
    EXPECT_FALSE(read.BeatenBy(37.6f, 4, 1));
    EXPECT_EQ(read.PracticeText(), "") << "never practised";
    r.practiceBest = 80.7f;
    LevelRecords::Put("abc", r);
    LevelRecords::Reload();
    EXPECT_EQ(LevelRecords::Get("abc").PracticeText(), "practice best 80%");
    EXPECT_FLOAT_EQ(LevelRecords::Get("abc").bestPercent, 37.6f) << "apart from the best";
    // Broken JSON must neither stop the reload nor be lost: the store starts empty and the old
    // text moves to another name, where the next Put() cannot overwrite it.
    Files::WriteAtomic(dir / "records.json", std::string("{ not json"));
    LevelRecords::Reload();
    EXPECT_EQ(LevelRecords::Get("abc").attempts, 0);
    EXPECT_EQ(Files::ReadText(dir / "records.damaged.json"), "{ not json") << "the damaged file is kept";
}

// Four rows fit without squeezing, so each cell has a pixel of its own and each colour can be
// checked separately.
TEST_F(LibraryTest, AThumbnailShowsTheStrongestCellOfItsRows) {
    LevelMemory grid(4, dataCapsule{});
    grid[0][0]->ID = 1;
    grid[1][1]->ID = 1;
    grid[1][1]->enemyID = 1;  // an obstacle
    grid[2][2]->ID = 1;
    grid[2][2]->enemyID = 100;  // a gem
    grid[3][3]->ID = 39;        // a jump pad
    ThumbnailPalette p;
    const auto t = LevelThumbnail::Draw(grid, p);
    ASSERT_EQ(t->width(), 4);
    ASSERT_EQ(t->height(), 5);
    // Rows run along x and columns up y, with column 0 at the far end: row 0, column 0 is pixel
    // (0, 4).
    const auto at = [&](int row, int column) { return t->GetPixel(row, 4 - column); };
    EXPECT_EQ(at(0, 0), Color32::FromColor(p.ground));
    EXPECT_EQ(at(1, 1), Color32::FromColor(p.obstacle));
    EXPECT_EQ(at(2, 2), Color32::FromColor(p.pickup));
    EXPECT_EQ(at(3, 3), Color32::FromColor(p.pad));
    // This cell was never given an ID, and such a cell is drawn as a hole.
    EXPECT_EQ(at(0, 4), Color32::FromColor(p.hole));
    // A long level is squeezed to the widest strip.
    EXPECT_EQ(LevelThumbnail::Draw(LevelMemory(5000), p)->width(), LevelThumbnail::kMaxWidth);
    // The 5 stands in the second entry, the one with -1, so the entry written first does not win
    // by its place in the string.
    EXPECT_EQ(LevelThumbnail::FirstTheme("1:40,2:0,0;1:-1,5:0,0;"), 5);
    // Text that cannot be parsed falls back to theme 0 instead of throwing.
    EXPECT_EQ(LevelThumbnail::FirstTheme("broken:;1:x"), 0);
}

class LibraryList : public LibraryTest {
protected:
    // Builds the menu inactive and switches it on last, so the manager does not start before its
    // entry template and list are set. Returns with the list already read from the folder.
    MenuLevelManager& Open() {
        SceneObject& root = engine.CreateObject("menu");
        root.SetActive(false);
        root.AddComponent<Canvas>();
        auto& m = root.AddComponent<MenuLevelManager>();
        SceneObject& entry = engine.CreateTemplate("entry");
        entry.AddComponent<UiRect>();
        auto& d = entry.AddComponent<MenuLevelDisplay>();
        d.levelName = &engine.CreateObject("name", &entry).AddComponent<Label>();
        d.gemCount = &engine.CreateObject("gems", &entry).AddComponent<Label>();
        d.gem = &engine.CreateObject("gem", &entry);
        d.crown1 = &engine.CreateObject("crown 1", &entry);
        d.crown2 = &engine.CreateObject("crown 2", &entry);
        d.crown3 = &engine.CreateObject("crown 3", &entry);
        m.Template = &entry;
        SceneObject& list = engine.CreateObject("list", &root);
        m.levelList = &list.AddComponent<UiRect>();
        root.SetActive(true);
        return m;
    }
    // Declared before the engine, so it is destroyed after it: the objects are gone before the
    // guard ends.
    testutil::GlobalsGuard globals;
    Engine engine;
};

TEST_F(LibraryList, ListsLevelsLeavesOutMalformedOnesWithOneLineEachAndSearches) {
    Put("level00000", Level("Alpha"));
    Put("level00001", Level("Beta"));
    std::vector<uint8_t> cut = Level("Cut");
    cut.resize(30);
    Put("level00002", cut);
    Put("level00003", Level("Gamma", "1,x\n"));  // a cell that is no number
    Put("readme.txt", std::string("hello"));
    std::vector<std::string> lines;
    // Subscribed before Open(), because the lines are written while the list is being read. The
    // filter keeps other log messages out of the count.
    Subscription log = Log::MessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType) {
        if (text.find("is not listed") != std::string::npos) lines.push_back(text);
    });
    MenuLevelManager& m = Open();
    // Stops here on a wrong count, since the lines below index the entries.
    ASSERT_EQ(m.entries().size(), 2u);
    EXPECT_EQ(m.entries()[0]->capsule.levelName, "Alpha");
    EXPECT_EQ(m.entries()[0]->capsule.gemCount, 3);
    EXPECT_EQ(lines.size(), 3u) << "the cut level, the bad cell and the text file";
    EXPECT_EQ(Names().size(), 5u) << "nothing in the folder is lost";
    // Each shown entry adds 80 and the list 3 once: two entries give 163, one gives 83, three give
    // 243.
    EXPECT_FLOAT_EQ(m.levelList->size().y, 2 * 80 + 3);
    // The search ignores case, and it hides entries instead of removing them, so the indexes stay
    // valid.
    m.Search("bet");
    EXPECT_FALSE(m.entries()[0]->gameObject().activeSelf());
    EXPECT_TRUE(m.entries()[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(m.levelList->size().y, 80 + 3);
    m.Search("ANN");  // the author
    EXPECT_FLOAT_EQ(m.levelList->size().y, 2 * 80 + 3);
}

TEST_F(LibraryList, ALevelDroppedOntoTheWindowIsImportedAndOtherFilesAreNot) {
    // Hands its files to the engine at the next poll and then forgets them, so each is dropped
    // once however many frames follow.
    struct Drop : InputSource {
        std::vector<std::string> files;
        void Poll(InputState& s, double) override {
            for (std::string& f : files) s.AddDroppedFile(f);
            files.clear();
        }
    };
    auto drop = std::make_shared<Drop>();
    Services::Of(engine).SetInputSource(drop);
    MenuLevelManager& m = Open();
    Files::WriteAtomic(dir / "gift.vlx", Level("Gift"));
    Files::WriteAtomic(dir / "song.mp3", std::string("ID3 not a level"));
    drop->files = {(dir / "gift.vlx").string(), (dir / "song.mp3").string()};
    // One frame covers both the poll and the import.
    engine.Frame();
    ASSERT_EQ(m.entries().size(), 1u);
    EXPECT_EQ(m.entries()[0]->capsule.levelName, "Gift");
    // The import names the file by the next free number, not by its old name, and the song leaves
    // nothing behind.
    EXPECT_EQ(Names(), std::set<std::string>{"level00000"});
    EXPECT_TRUE(fs::exists(dir / "gift.vlx")) << "the dropped file itself stays where it was";
}

TEST_F(LibraryList, ThreeLevelsGiveAListOf243AndDeletingOneGives163) {
    for (const char* n : {"level00000", "level00001", "level00002"}) Put(n, Level(n));
    MenuLevelManager& m = Open();
    EXPECT_FLOAT_EQ(m.levelList->size().y, 243);
    // DeleteDialog() acts on the selected level, so the selection must come first.
    m.entries()[1]->Select();
    EXPECT_EQ(m.currentSettings.levelName, "level00001");
    m.DeleteDialog(true);
    engine.Frame();
    EXPECT_FLOAT_EQ(m.levelList->size().y, 163);
    // The gap at level00001 stays: deleting does not renumber the others.
    EXPECT_EQ(Names(), (std::set<std::string>{"level00000", "level00002"}));
}

TEST_F(LibraryList, EntriesShowGemsAndCrownsAsTheHeaderSays) {
    Put("level00000", Level("Shiny"));  // 3 gems, 2 crowns
    MenuLevelManager& m = Open();
    // at() throws on an empty list, where an index would read past its end.
    const MenuLevelDisplay& d = *m.entries().at(0);
    EXPECT_EQ(d.gemCount->text(), ": 3");
    EXPECT_TRUE(d.gem->activeSelf());
    EXPECT_TRUE(d.crown1->activeSelf());
    EXPECT_TRUE(d.crown2->activeSelf());
    EXPECT_FALSE(d.crown3->activeSelf());
    EXPECT_EQ(MenuLevelDisplay::CountText(0), "") << "no gems: no count (and no icon)";
}

}  // namespace
