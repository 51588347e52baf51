// LevelDecompiler's file operations: load, save (atomic, "new"), and the plain-text load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/KilledWrite.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "level/LevelDecompiler.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Ends in a slash because the tests append the names directly.
const std::string kFixtures = std::string(VELVANE_FIXTURES) + "/levels/";

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class LevelDecompilerTest : public testutil::TempDataFolder {
protected:
    void TearDown() override {
        GlobalValues::Reset();
        TempDataFolder::TearDown();
    }
    /// A decompiler holding a small level.
    static LevelDecompiler Sample(std::string name = "Sample") {
        // The name goes into the header alone, so two samples with different names differ in one
        // text. The nine bytes of music are enough not to pass for a placeholder.
        LevelDecompiler ld;
        ld.levelHeader = "VLX380-1b;" + name + ";false;null;7;36;0;0;false;false;false;";
        ld.levelEvents = "1:-1,3:0,2/1,1;";
        ld.levelData = "1,1,1,1,1\n1,1:3,1,1,1";
        ld.music = Bytes("ID3 music");
        return ld;
    }
    static void ExpectSameTexts(const LevelDecompiler& a, const LevelDecompiler& b) {
        EXPECT_EQ(a.levelHeader, b.levelHeader);
        EXPECT_EQ(a.levelEvents, b.levelEvents);
        EXPECT_EQ(a.levelData, b.levelData);
        EXPECT_EQ(a.music, b.music);
    }
    // Writes the bytes as given, so tests can store files that LevelFile::Write would not produce.
    // The temporary stream closes at the end of the statement, before the file is loaded.
    void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   std::streamsize(bytes.size()));
    }
};

TEST_F(LevelDecompilerTest, SavedLevelLoadsBackIdentically) {
    const LevelDecompiler saved = Sample("Grüße \U0001F3B5");
    // Saves through a copy, so the original stays const and serves as the reference. The name
    // holds letters and a symbol beyond ASCII, which must survive the trip.
    LevelDecompiler(saved).SaveLevel((dir / "a").string());
    LevelDecompiler loaded;
    EXPECT_TRUE(loaded.LoadLevel((dir / "a").string()));
    ExpectSameTexts(loaded, saved);
}

TEST_F(LevelDecompilerTest, LoadsReferenceFile) {
    LevelDecompiler ld;
    EXPECT_TRUE(ld.LoadLevel(kFixtures + "golden.vlx"));
    EXPECT_EQ(ld.levelHeader, Files::ReadText(kFixtures + "golden/Header.txt"));
    EXPECT_EQ(ld.levelData, Files::ReadText(kFixtures + "golden/Data.txt"));
    EXPECT_EQ(ld.music, Files::ReadBytes(kFixtures + "golden/music.mp3"));

    // Loads into the object that just held music: a level without any must replace it with four
    // zero bytes, not leave the old song.
    EXPECT_TRUE(ld.LoadLevel(kFixtures + "nomusic.vlx"));
    EXPECT_EQ(ld.music, std::vector<uint8_t>(4, 0));
    EXPECT_FALSE(LevelFile::HasMusic(ld.music));
}

// There are two ways to fail here: files of 0 and 8 bytes make LoadLevel return false, while a
// missing file throws. Either way the four values stay as they were.
TEST_F(LevelDecompilerTest, NoLevelFileChangesNothing) {
    const auto good = LevelFile::Build(LevelFile::Encode("h", "e", "d", Bytes("music")));
    const LevelDecompiler before = Sample();
    for (size_t size : {size_t(0), size_t(8)}) {
        WriteFile(dir / "short", std::vector<uint8_t>(good.begin(), good.begin() + size));
        LevelDecompiler ld = Sample();
        EXPECT_FALSE(ld.LoadLevel((dir / "short").string())) << size;
        ExpectSameTexts(ld, before);
    }
    LevelDecompiler ld = Sample();
    EXPECT_THROW(ld.LoadLevel((dir / "missing").string()), FileError);
    ExpectSameTexts(ld, before);
}

// LoadLevel stores the music first, then header, events and data, each as soon as it is decoded. A
// damaged text therefore stops the load half-way: with the events damaged, music and header are
// new while events and data are old.
TEST_F(LevelDecompilerTest, DamagedBlobLeavesEarlierValuesReplaced) {
    const LevelDecompiler before = Sample();
    const auto encoded = LevelFile::Encode("new header", "new events", "new data", Bytes("new music"));
    struct Case {
        int damaged;  // 0 header, 1 events, 2 data
        const char* message;
    } cases[] = {{0, "header text is damaged: "}, {1, "events text is damaged: "}, {2, "data text is damaged: "}};
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the damage of one does not carry over to the next.
        LevelBlobs blobs = encoded;
        std::vector<uint8_t>* texts[] = {&blobs.header, &blobs.events, &blobs.data};
        // Flips one bit and keeps the size, so the lengths in the file still hold and the error
        // comes from decoding this one text.
        texts[c.damaged]->at(texts[c.damaged]->size() - 5) ^= 0x40;  // inside the GZIP trailer
        WriteFile(dir / "damaged", LevelFile::Build(blobs));
        LevelDecompiler ld = Sample();
        try {
            ld.LoadLevel((dir / "damaged").string());
            ADD_FAILURE() << c.message;
        } catch (const LevelFileError& e) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_EQ(ld.music, Bytes("new music"));
        EXPECT_EQ(ld.levelHeader, c.damaged > 0 ? "new header" : before.levelHeader);
        EXPECT_EQ(ld.levelEvents, c.damaged > 1 ? "new events" : before.levelEvents);
        EXPECT_EQ(ld.levelData, before.levelData);
    }
}

TEST_F(LevelDecompilerTest, TruncatedFileChangesNothing) {
    // Lengths are all read before any text is decoded, so a truncated file leaves all four values.
    auto file = LevelFile::Build(LevelFile::Encode("h", "e", "d", Bytes("music")));
    // Thirty bytes get past the size at which LoadLevel just returns false, but cut off the
    // contents, so this ends in an exception.
    file.resize(30);
    WriteFile(dir / "cut", file);
    LevelDecompiler ld = Sample();
    EXPECT_THROW(ld.LoadLevel((dir / "cut").string()), LevelFileError);
    ExpectSameTexts(ld, Sample());
}

// A blob of no bytes is not a damaged one: it loads as empty text and replaces the earlier value.
TEST_F(LevelDecompilerTest, EmptyTextBlobsLoadAsEmptyTexts) {
    LevelBlobs blobs = LevelFile::Encode("h", "e", "d", Bytes("music"));
    blobs.events.clear();
    blobs.data.clear();
    LevelFile::Write(dir / "empty", blobs);
    LevelDecompiler ld = Sample();
    ASSERT_TRUE(ld.LoadLevel((dir / "empty").string()));
    EXPECT_EQ(ld.levelHeader, "h");
    EXPECT_EQ(ld.levelEvents, "");
    EXPECT_EQ(ld.levelData, "");
    EXPECT_EQ(ld.music, Bytes("music"));
}

TEST_F(LevelDecompilerTest, NewIsSavedTwiceToTheSameNumberedFile) {
    std::filesystem::create_directories(dir / "levels");
    // Takes the first two numbers, so "new" has to become level00002.
    for (const char* name : {"level00000", "level00001"}) std::ofstream(dir / "levels" / name) << "x";

    LevelDecompiler ld = Sample("first");
    ld.SaveLevel("new");
    const std::string path = (dir / "levels" / "level00002").string();
    EXPECT_EQ(MainValues::levelPath, path);

    ld.levelHeader = "VLX380-1b;second;false;null;7;36;0;0;false;false;false;";
    // Saves to the path the first save left behind; the folder still holds 3 files, as this one is
    // overwritten.
    ld.SaveLevel(MainValues::levelPath);
    EXPECT_EQ(Files::ListFiles(dir / "levels").size(), 3u);
    LevelDecompiler loaded;
    ASSERT_TRUE(loaded.LoadLevel(path));
    ExpectSameTexts(loaded, ld);
}

TEST_F(LevelDecompilerTest, NewCreatesTheLevelsFolder) {
    Sample().SaveLevel("new");
    EXPECT_EQ(MainValues::levelPath, (dir / "levels" / "level00000").string());
    EXPECT_TRUE(Files::Exists(MainValues::levelPath));
}

// The second file is about 5000 bytes shorter, so a save that wrote over the old bytes in place
// without cutting the file would leave a tail.
TEST_F(LevelDecompilerTest, SaveOverLongerFileLeavesNoStaleBytes) {
    LevelDecompiler big = Sample();
    big.music = std::vector<uint8_t>(5000, 0xAB);
    big.SaveLevel((dir / "a").string());
    LevelDecompiler small = Sample();
    small.SaveLevel((dir / "a").string());
    // Encoding is deterministic (fixed key and IV, no GZIP time stamp), so the file is exactly this.
    EXPECT_EQ(Files::ReadBytes(dir / "a"),
              LevelFile::Build(LevelFile::Encode(small.levelHeader, small.levelEvents, small.levelData, small.music)));
}

// Tries three failures at different stages: encoding the text, writing the bytes, and creating a
// file in the folder. After each one the old level must still be there byte for byte.
TEST_F(LevelDecompilerTest, FailedSaveLeavesOldFile) {
    const auto path = dir / "a";
    Sample("old").SaveLevel(path.string());
    const auto old = Files::ReadBytes(path);

    // A text that cannot be encoded: nothing is written at all.
    LevelDecompiler bad = Sample();
    // A lone 0xFF byte is not valid UTF-8.
    bad.levelData = "\xFF";
    EXPECT_THROW(bad.SaveLevel(path.string()), LevelFileError);
    EXPECT_EQ(Files::ReadBytes(path), old);

    // The disk gives out half-way (a file size limit works even for root).
    LevelDecompiler big = Sample("new");
    big.music = std::vector<uint8_t>(200000, 1);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Lowers only the soft limit; the hard one stays, so the old value can be set again. The
    // 200000 bytes of music cannot fit in 100000.
    limit.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THROW(big.SaveLevel(path.string()), FileError);
    // Limit and signal handler belong to the whole process, so they are put back before anything
    // else is written.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Files::ReadBytes(path), old);
    EXPECT_EQ(testutil::AllEntries(dir), std::vector<std::filesystem::path>{path});  // no temporary left

    if (geteuid() != 0) {  // root writes into read-only folders
        ::chmod(dir.c_str(), 0555);
        // The old file itself could still be written to in a read-only folder. That the save fails
        // shows it needs to create a new entry beside it.
        EXPECT_THROW(Sample("new").SaveLevel(path.string()), FileError);
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(Files::ReadBytes(path), old);
    }
}

// The three texts come from Header.txt, Events.txt and Data.txt in the given folder; nothing there
// supplies music, so the old music stays.
TEST_F(LevelDecompilerTest, PlainTextLoadReadsThreeFilesAndKeepsMusic) {
    LevelDecompiler ld = Sample();
    ld.ArbitraryLoad(kFixtures + "golden");
    EXPECT_EQ(ld.levelHeader, Files::ReadText(kFixtures + "golden/Header.txt"));
    EXPECT_EQ(ld.levelEvents, Files::ReadText(kFixtures + "golden/Events.txt"));
    EXPECT_EQ(ld.levelData, Files::ReadText(kFixtures + "golden/Data.txt"));
    EXPECT_EQ(ld.music, Sample().music);

    std::filesystem::create_directories(dir / "plain");
    std::ofstream(dir / "plain" / "Header.txt") << "\xEF\xBB\xBFh;1";  // byte-order mark
    std::ofstream(dir / "plain" / "Events.txt") << ";";
    // The values are replaced one by one, not as a set: the header, without its byte-order mark,
    // and the events are already new when the missing third file throws.
    EXPECT_THROW(ld.ArbitraryLoad((dir / "plain").string()), FileError);  // no Data.txt
    EXPECT_EQ(ld.levelHeader, "h;1");
    EXPECT_EQ(ld.levelEvents, ";");
}

}  // namespace

namespace {

// Each stored input must end in a LevelFileError; returning false, loading, or throwing another
// type fails the test.
TEST_F(LevelDecompilerTest, RegressionInputsEndWithAnError) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VELVANE_FIXTURES) + "/fuzz")) {
        if (entry.path().extension() != ".vlx") continue;
        ++files;
        LevelDecompiler ld;
        EXPECT_THROW(ld.LoadLevel(entry.path().string()), LevelFileError) << entry.path().filename();
    }
    // Without this check the test would pass if the folder held no .vlx file.
    EXPECT_GT(files, 0);
}

}  // namespace
