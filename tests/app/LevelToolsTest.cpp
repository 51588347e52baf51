// velvane unpack / pack / info: files written, the JSON description, and one clear line on
// stderr for every kind of bad level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "app/ProgramRun.h"
#include "core/KilledWrite.h"
#include "core/TempDataFolder.h"
#include "level/LevelDecompiler.h"
#include "level/LevelFile.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/Temporaries.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

// The trailing slash lets tests append a plain name, as in kFixtures + "golden.vlx". The fixture
// "golden/" beside that level holds the same level as loose texts and music, so it serves both as
// the expected result of unpack and as the input of pack.
const std::string kFixtures = std::string(VELVANE_FIXTURES) + "/levels/";

// `code` is what the tool function returned; the tests expect 0 for success, 1 for a level or a
// write that failed, and 2 for wrong usage.
struct ToolRun {
    int code;
    std::string out, err;
};

// Runs the tool inside the test process, with both streams captured by GoogleTest. Process-wide
// state such as the data folder and the loaded settings therefore carries over from one call to
// the next. Each stream can have one capture at a time, so both must be fetched again before the
// next Call; the flush pushes out text still sitting in the stdio buffer first.
ToolRun Call(int (*tool)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = tool(args);
    std::fflush(stdout);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class LevelTools : public testutil::TempDataFolder {
protected:
    // Encodes the texts without judging them, so a test can put texts into a well-formed file that
    // `info` will refuse. The counter gives each file of a test its own name (level0, level1,
    // ...), so two levels made in one test never overwrite each other; GoogleTest builds a new
    // fixture for each test, which starts it at 0 again.
    std::string Level(std::string_view header, std::string_view events, std::string_view data,
                      std::vector<uint8_t> music = LevelFile::kNoMusic) {
        const std::string path = (dir / ("level" + std::to_string(count++))).string();
        LevelFile::Write(path, LevelFile::Encode(header, events, data, std::move(music)));
        return path;
    }
    int count = 0;
};

TEST_F(LevelTools, UnpackWritesTheTextsExactly) {
    // Neither "made" nor "here" exists yet, so this also checks that unpack creates the whole
    // path.
    const fs::path out = dir / "made" / "here";
    const ToolRun r = Call(RunUnpack, {kFixtures + "golden.vlx", out.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* name : {"Header.txt", "Events.txt", "Data.txt", "music.mp3"})
        EXPECT_EQ(Files::ReadBytes(out / name), Files::ReadBytes(kFixtures + "golden/" + name)) << name;

    const ToolRun silent = Call(RunUnpack, {kFixtures + "nomusic.vlx", (dir / "quiet").string()});
    EXPECT_EQ(silent.code, 0) << silent.err;
    EXPECT_TRUE(Files::Exists(dir / "quiet" / "Data.txt"));
    EXPECT_FALSE(Files::Exists(dir / "quiet" / "music.mp3"));

    // Unpacking a level without music over a folder that has one: the old music must not be packed later.
    ASSERT_EQ(Call(RunUnpack, {kFixtures + "nomusic.vlx", out.string()}).code, 0);
    EXPECT_FALSE(Files::Exists(out / "music.mp3"));
}

/// A folder that holds one of two levels (or a mix of them) beside entries of its owner.
class UnpackInto : public LevelTools {
protected:
    // Leaves `out` holding level A plus entries that no unpack may touch: a plain file, a hidden
    // one, a nested folder and a relative link. The base set-up runs first because everything here
    // is placed under its folder.
    void SetUp() override {
        LevelTools::SetUp();
        // The music is 4 MiB (4 << 20 bytes) of one letter. That makes writing A take measurable
        // time for the kill test, and puts it far over the file size limit of the disk-full test.
        // B has no music, so replacing A by B must also remove a file.
        levelA = Level("VLX380-1b;A;a;null;7;36;0;0;false;false;false;", "1:-1,1:0,0;", "1,1,1,1,1",
                       std::vector<uint8_t>(4 << 20, 'A'));
        levelB = Level("VLX380-1b;B;b;null;8;20;0;0;false;false;false;", ";", "5,5,5,5,5\n0,0,0,0,0");
        out = dir / "out";
        ASSERT_EQ(Call(RunUnpack, {levelA, out.string()}).code, 0);
        Files::WriteAtomic(out / "notes.txt", std::string("mine"));
        Files::WriteAtomic(out / ".hidden", std::string("also mine"));
        fs::create_directories(out / "art" / "old");
        Files::WriteAtomic(out / "art" / "old" / "sky.png", std::string("png"));
        fs::create_symlink("notes.txt", out / "notes-link");
        // A mode that a newly made folder would not usually get, so an unpack that swaps in a new
        // folder without carrying the mode over is noticed.
        fs::permissions(out, fs::perms(0750));
    }
    /// "A", "B" or "mixed".
    std::string Holds() const {
        // A missing file reads as "-", which equals none of the expected texts, so an absent text
        // can never pass for level A or B.
        auto text = [&](const char* name) { return Files::Exists(out / name) ? Files::ReadText(out / name) : "-"; };
        const std::string header = text("Header.txt"), events = text("Events.txt"), data = text("Data.txt");
        const bool music = Files::Exists(out / "music.mp3") &&
                           Files::ReadBytes(out / "music.mp3") == std::vector<uint8_t>(4 << 20, 'A');
        if (header.find(";A;") != std::string::npos && events == "1:-1,1:0,0;" && data == "1,1,1,1,1" && music) return "A";
        // B counts only when no music.mp3 is there: B's three texts beside A's music are a mix,
        // because a later pack would join them into one level.
        if (header.find(";B;") != std::string::npos && events == ";" && data == "5,5,5,5,5\n0,0,0,0,0" &&
            !Files::Exists(out / "music.mp3"))
            return "B";
        return "mixed";
    }
    // Compares contents and not just presence, reads the link itself instead of following it, and
    // checks the folder's own mode, so it also catches a folder that was rebuilt around copied
    // entries.
    void ExpectOwnersEntries() const {
        EXPECT_EQ(Files::ReadText(out / "notes.txt"), "mine");
        EXPECT_EQ(Files::ReadText(out / ".hidden"), "also mine");
        EXPECT_EQ(Files::ReadText(out / "art" / "old" / "sky.png"), "png");
        EXPECT_TRUE(fs::is_symlink(out / "notes-link"));
        EXPECT_EQ(fs::read_symlink(out / "notes-link"), "notes.txt");
        EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0750));
    }
    /// Our temporaries beside the folder or in it.
    std::vector<fs::path> Leftovers() const {
        // Looks in the parent as well as in `out`, since an unpack may prepare its files in either
        // place. An empty result means that nothing was left behind.
        std::vector<fs::path> found;
        for (const fs::path& folder : {dir, out})
            for (const auto& e : testutil::AllEntries(folder))
                if (Temporaries::IsTemporary(e)) found.push_back(e);
        return found;
    }
    /// `velvane unpack LEVEL out` in a child process, killed after `delay` unless it ended.
    void UnpackKilledAfter(const std::string& level, std::chrono::microseconds delay) const {
        // A real process is needed here, because SIGKILL gives the program no chance to clean up.
        // If exec fails, _exit ends the child at once, without running the exit handlers and
        // stream flushes it inherited from the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(VELVANE_BINARY, VELVANE_BINARY, "unpack", level.c_str(), out.c_str(), nullptr);
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + delay;
        // With WNOHANG, waitpid gives 0 while the child still runs, so the loop ends by itself
        // once the child is done. The deadline is checked before the first sleep: a delay of 0
        // kills the child straight away unless it has already ended. How the child ended is not
        // reported; callers judge by what the folder holds.
        while (::waitpid(child, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
                // The blocking wait just before this has reaped the child, so nothing is still
                // writing when the caller inspects the folder.
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::string levelA, levelB;
    fs::path out;
};

TEST_F(UnpackInto, AFolderReplacesTheLevelAndKeepsTheOwnersEntries) {
    ASSERT_EQ(Holds(), "A");
    const ToolRun r = Call(RunUnpack, {levelB, out.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Holds(), "B");  // music.mp3 of A is gone with A
    ExpectOwnersEntries();
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});

    // Through a link to the folder: the link stays a link.
    fs::create_symlink(out, dir / "via");
    // The folder holds B at this point, so finding A afterwards shows that the unpack went through
    // the link into the real folder.
    ASSERT_EQ(Call(RunUnpack, {levelA, (dir / "via").string()}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "via"));
    EXPECT_EQ(Holds(), "A");
    ExpectOwnersEntries();
}

TEST_F(UnpackInto, AFailedOrKilledUnpackNeverLeavesAMixOfTwoLevels) {
    // Starts from B, so that a failed unpack of A has a complete other level to fall back to.
    ASSERT_EQ(Call(RunUnpack, {levelB, out.string()}).code, 0);
    // The disk fills up while the music is written.
    const std::string limited = "ulimit -f 1000; '" + std::string(VELVANE_BINARY) + "' unpack '" + levelA + "' '" +
                                out.string() + "' 2>/dev/null";
    const int status = std::system(limited.c_str());
    // Going over the limit raises SIGXFSZ, which by default kills the process. A normal exit with
    // status 1 shows that the program met the failed write as an error and ended by itself. The
    // limit of 1000 blocks is about 0.5 or 1 MB depending on the shell's block size, well under
    // A's 4 MiB of music either way.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(Holds(), "B");
    ExpectOwnersEntries();
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});

    // Killed anywhere from the start to the end of an unpack.
    const auto start = std::chrono::steady_clock::now();
    // Used as a stopwatch: the 30 seconds are only a ceiling, and the time taken becomes the span
    // over which the kills are spread. The check for A below shows that this run did finish.
    UnpackKilledAfter(levelA, std::chrono::seconds(30));  // ends by itself long before
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(Holds(), "A");
    constexpr int kKills = 40;
    for (int k = 0; k < kKills; ++k) {
        // Even k unpacks B and odd k unpacks A, and k / 2 gives each pair the same delay, so both
        // directions are tried at 20 points. If a whole unpack takes 100 ms, k = 0 and 1 are
        // killed at 0 ms, k = 2 and 3 at 5 ms, and k = 38 and 39 at 95 ms.
        UnpackKilledAfter(k % 2 ? levelA : levelB, whole * (k / 2) / (kKills / 2));
        const std::string holds = Holds();
        // Either level is a correct outcome, since the kill may come before or after the switch;
        // only a mixture is wrong. Temporaries are not checked here, because a killed process may
        // leave some.
        EXPECT_NE(holds, "mixed") << "kill " << k;
        ExpectOwnersEntries();
    }
    ASSERT_EQ(Call(RunUnpack, {levelB, out.string()}).code, 0);  // sweeps what the kills left
    EXPECT_EQ(Holds(), "B");
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

TEST_F(UnpackInto, AFolderInPlaceOfALevelFileIsRefusedBeforeAnythingChanges) {
    // The file has to go first, as a folder cannot be made under a name that a file holds. The
    // folder then gets a file inside, so deleting or replacing it would lose something of the
    // owner's.
    fs::remove(out / "music.mp3");
    fs::create_directories(out / "music.mp3");
    Files::WriteAtomic(out / "music.mp3" / "take1.wav", std::string("wav"));
    const ToolRun r = Call(RunUnpack, {levelB, out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("music.mp3 is no plain file"), std::string::npos) << r.err;
    // B has no music, so unpacking it would have to clear music.mp3 away. The refusal must come
    // before any text is replaced: the header is still A's.
    EXPECT_NE(Files::ReadText(out / "Header.txt").find(";A;"), std::string::npos);
    EXPECT_EQ(Files::ReadText(out / "music.mp3" / "take1.wav"), "wav");
    EXPECT_EQ(Leftovers(), std::vector<fs::path>{});
}

// The texts are chosen to show any tidying on the way: characters of two and four bytes in UTF-8,
// a CRLF beside a bare LF, and a line break at the very end. All of them must come back byte for
// byte.
TEST_F(LevelTools, SavedLevelSurvivesUnpackAndPack) {
    LevelDecompiler saved;
    saved.levelHeader = "VLX380-1b;Ünö \U0001F3B5;false;null;7;36;0;0;false;false;false;";
    saved.levelEvents = ";";
    saved.levelData = "1,1,1,1,1\r\n1,1,1,1,1\n";
    saved.music = Bytes("ID3 and more music");
    const std::string level = (dir / "saved").string();
    saved.SaveLevel(level);

    ASSERT_EQ(Call(RunUnpack, {level, (dir / "texts").string()}).code, 0);
    EXPECT_EQ(Files::ReadText(dir / "texts" / "Header.txt"), saved.levelHeader);
    EXPECT_EQ(Files::ReadText(dir / "texts" / "Data.txt"), saved.levelData);
    ASSERT_EQ(Call(RunPack, {(dir / "texts").string(), (dir / "packed").string()}).code, 0);
    // Encoding is deterministic, so packing the unpacked texts gives the saved file back.
    EXPECT_EQ(Files::ReadBytes(dir / "packed"), Files::ReadBytes(level));

    // Without a music.mp3 in the folder, pack stores the kNoMusic bytes in its place, and loading
    // the level gives those same bytes back.
    Files::Delete(dir / "texts" / "music.mp3");
    ASSERT_EQ(Call(RunPack, {(dir / "texts").string(), (dir / "new").string()}).code, 0);
    LevelDecompiler loaded;
    ASSERT_TRUE(loaded.LoadLevel((dir / "new").string()));
    EXPECT_EQ(loaded.music, LevelFile::kNoMusic);
    EXPECT_EQ(loaded.levelData, saved.levelData);
}

TEST_F(LevelTools, InfoDescribesTheLevel) {
    const ToolRun r = Call(RunInfo, {kFixtures + "golden.vlx"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Searches the raw output before it is parsed, so the password is caught under whatever key or
    // in whatever text it might appear.
    EXPECT_EQ(r.out.find("opensesame"), std::string::npos);  // the edit password
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["name"], "Golden Run Ünö 🎵");
    EXPECT_EQ(info["author"], "Anna Kowalczyk");
    EXPECT_EQ(info["password_set"], true);
    EXPECT_FLOAT_EQ(info["speed"].get<float>(), 7.5f);  // written "7,5"
    EXPECT_FLOAT_EQ(info["length"].get<float>(), 42);
    EXPECT_EQ(info["gems"], 3);
    EXPECT_EQ(info["crowns"], 1);
    EXPECT_EQ(info["portal"], true);
    EXPECT_EQ(info["invincible"], false);
    EXPECT_EQ(info["rows"], 8);
    EXPECT_EQ(info["themes"], 2);
    EXPECT_EQ(info["filters"], 1);
    EXPECT_EQ(info["music_bytes"], 45);
    // The keys are positions in the header text, counted from 0: 0 is the version mark, 10 the
    // last flag, and 11 the empty piece after the final ";". Comparing the whole object also
    // proves that the password, field 3, is not listed here.
    EXPECT_EQ(info["header"], (nlohmann::json{{"0", "VLX380-1b"}, {"10", "false"}, {"11", ""}}));
}

TEST_F(LevelTools, InfoNeverWritesIntoTheDataFolder) {
    // golden.vlx has music, which a run writes out into the data folder.
    const fs::path data = dir / "data";
    // The order matters: the first round needs the folder to be absent, and the second creates it.
    // Info must neither make the folder nor put anything into an existing one.
    for (bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "existing data folder" : "no data folder yet");
        if (exists) fs::create_directories(data);
        Files::SetDataFolder(data);
        Settings::Reload();  // as a fresh process starts
        const ToolRun r = Call(RunInfo, {kFixtures + "golden.vlx"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Files::Exists(data), exists);
        if (exists) {
            EXPECT_TRUE(fs::is_empty(data));
        }
    }
    // The program on a fresh install, with the per-user data folder under HOME.
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // Both variables are removed for the child, since either could point the program at a folder
    // other than the one under this HOME and the check below would then prove nothing.
    const std::string command = "env -u VELVANE_DATA_DIR -u XDG_DATA_HOME HOME='" + home.string() + "' '" +
                                VELVANE_BINARY + "' info '" + kFixtures + "golden.vlx' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(LevelTools, InfoReadsALevelWhereNoThreadCanBeStarted) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit below allows";
#endif
    // A thread's stack (as large as the stack limit) does not fit the address space allowed, so
    // the level-text key cannot be derived on a thread of its own: it is derived where needed.
    const std::string limited = "ulimit -s 2097152 && ulimit -v 1048576 && exec '" + std::string(VELVANE_BINARY) +
                                "' info '" + kFixtures + "golden.vlx' --data-dir '" + (dir / "data").string() + "'";
    // The shell's limits are in KiB: a stack limit of 2097152 is 2 GiB, while the address space is
    // held to 1048576, or 1 GiB, so a default-sized thread stack cannot be mapped. `exec` turns
    // the shell into the program, so the exit code and output read here are the program's own.
    const testutil::ProgramRun run = testutil::RunProgram("sh", {"-c", limited});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["name"], "Golden Run Ünö 🎵");
}

TEST_F(LevelTools, InfoCountsAFinalEmptyRowAndAShortLength) {
    // The password and portal fields are empty, which must read as "not set" and "false". The data
    // ends in a line break, so its one written row counts as two, and the written length of 2 is
    // reported as 5.
    const ToolRun r = Call(RunInfo, {Level("V;null;null;;8;2;0;0;;false", ";", "1,1,1,1,1\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["rows"], 2);
    EXPECT_FLOAT_EQ(info["length"].get<float>(), 5);
    EXPECT_EQ(info["password_set"], false);
    EXPECT_EQ(info["portal"], false);
    EXPECT_EQ(info["themes"], 0);
}

TEST_F(LevelTools, InfoWarnsOfTheFilterChangesAGameSkipsAndThatGamePlays) {
    const std::string rows = "1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1";
    // Row 3 holds a change the game cannot read beside one it can; row 4 only a good one.
    const std::string level = Level("VLX380-1b;Skips;a;null;8;6;0;0;false;false;false;",
                                    "1:-1,0:0,0;2:3:124,5/zz/0.35:5,2/0/1;2:4:9,3/1/2", rows);
    // The change in row 3 that holds "zz" is dropped alone; its neighbour in the same entry stays
    // in use. This is no failure: the code is 0, stderr stays empty, and the warning travels in
    // the JSON.
    const ToolRun r = Call(RunInfo, {level});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["filters"], 2);
    ASSERT_EQ(info["warnings"].size(), 1u) << info.dump();
    const std::string warning = info["warnings"][0];
    EXPECT_NE(warning.find("row 3"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"124,5/zz/0.35\" skipped"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"zz\" is not a decimal number"), std::string::npos) << warning;

    EXPECT_EQ(nlohmann::json::parse(Call(RunInfo, {kFixtures + "golden.vlx"}).out)["warnings"], nlohmann::json::array());

    // Plays the same file to its end, so that a level which info merely warns about is shown to be
    // playable. The 30 seconds are a ceiling for a level of six rows.
    PlaySettings play;
    play.level = level;
    play.maxSeconds = 30;
    EXPECT_EQ(PlayHeadless(play).result, "win");
}

TEST_F(LevelTools, BadLevelsGiveOneClearLine) {
    const std::string header = "VLX380-1b;null;false;null;7;36;0;0;false;false;false;";
    std::ofstream(dir / "text") << header;
    const auto good = Files::ReadBytes(Level(header, ";", "1,1,1,1,1"));
    std::ofstream(dir / "nine", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 9);
    auto blobs = LevelFile::Parse(good).value();
    // Flipping this byte leaves the blob's length unchanged, so the file still splits into its
    // blobs correctly and the damage first shows when the header is decompressed. That sets this
    // case apart from the truncated ones.
    blobs.header.at(2) ^= 0xFF;  // GZIP compression method
    LevelFile::Write(dir / "damaged", blobs);
    fs::create_directories(dir / "folder");
    const auto demo = Files::ReadBytes(std::string(VELVANE_SOURCE_ASSETS) + "/levels/first-light.vlx");
    // Makes sure that cutting at 160000 bytes really shortens the demo; a smaller demo would have
    // the write below read past the end of the buffer. The message expected for "cut" also relies
    // on that point lying within the music, after the three texts.
    ASSERT_GT(demo.size(), 160000u);
    std::ofstream(dir / "cut", std::ios::binary).write(reinterpret_cast<const char*>(demo.data()), 160000);

    struct Case {
        const char* name;
        std::string level;
        std::string message;   // the line must contain this
        bool unpackFails;      // unpack only decodes the texts; info checks what they say
    } cases[] = {
        {"missing", (dir / "missing").string(), "cannot open", true},
        {"a folder", (dir / "folder").string() + "/", "folder/ is a folder", true},
        {"not a level", (dir / "text").string(), "not a level file", true},
        {"nine bytes", (dir / "nine").string(), "level file is truncated: the header length is missing", true},
        {"damaged blob", (dir / "damaged").string(), "header text is damaged: GZIP data is damaged", true},
        {"cut in the music", (dir / "cut").string(), "level file is truncated: the music blob is cut short", true},
        {"six cells", Level(header, ";", "1,1,1,1,1\n1,1,1,1,1,1"), "data text line 2 has 6 cells", false},
        {"bad cell", Level(header, ";", "1,x,1,1,1"), "data text line 1, column 2", false},
        {"bad theme", Level(header, "1:zz,3:0,0;", "1,1,1,1,1"), "events text entry 1", false},
        {"bad filter row", Level(header, ";2:zz:5,2/0/1", "1,1,1,1,1"), "events text entry 2", false},
        {"few fields", Level("VLX380-1b;null;false;null;7", ";", "1,1,1,1,1"), "header text has 5 fields", false},
        {"bad speed", Level("V;n;a;p;fast;36;0;0;false;false;false;", ";", ""), "header field 4 (speed)", false},
        {"gems below 0", Level("V;n;a;p;7;36;-1;0;false;false;false;", ";", ""), "header field 6 (gems)", false},
        {"password shifted into the speed", Level("V;my;level;a;s3cret;7;36;0;0;false;false;false;", ";", ""),
         "header field 4 (speed) is not a decimal number", false},
    };
    // The last case has a ";" inside the name "my;level", which moves each later field up by one,
    // so the password lands in field 4, where the speed is expected. The error has to name the
    // field without quoting its value, hence the search for "s3cret".
    for (const auto& c : cases) {
        const ToolRun info = Call(RunInfo, {c.level});
        EXPECT_EQ(info.code, 1) << c.name;
        EXPECT_EQ(info.out, "") << c.name;
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << c.name << ": " << info.err;
        EXPECT_NE(info.err.find(c.message), std::string::npos) << c.name << ": " << info.err;
        // Position 0 means that the line starts with the command's name; together with the count
        // of one line break, it leaves no room for a second message.
        EXPECT_EQ(info.err.rfind("velvane info: ", 0), 0u) << info.err;
        EXPECT_EQ(info.err.find("s3cret"), std::string::npos) << info.err;  // a header value

        const ToolRun unpack = Call(RunUnpack, {c.level, (dir / "out").string()});
        EXPECT_EQ(unpack.code, c.unpackFails ? 1 : 0) << c.name << ": " << unpack.err;
    }
}

TEST_F(LevelTools, PackDropsTheFinalLineBreakOfAHandEditedHeader) {
    const std::string header = "VLX380-1b;Edited;a;null;7;36;0;0;false;false";
    // The second round writes over the texts and the packed file of the first, so both endings go
    // through the same paths.
    for (const std::string ending : {"\n", "\r\n"}) {
        const fs::path texts = dir / "texts";
        fs::create_directories(texts);
        Files::WriteAtomic(texts / "Header.txt", header + ending);
        Files::WriteAtomic(texts / "Events.txt", std::string(";\n"));
        Files::WriteAtomic(texts / "Data.txt", std::string("1,1,1,1,1\n"));
        ASSERT_EQ(Call(RunPack, {texts.string(), (dir / "packed").string()}).code, 0);
        LevelDecompiler packed;
        ASSERT_TRUE(packed.LoadLevel((dir / "packed").string()));
        EXPECT_EQ(packed.levelHeader, header);
        EXPECT_EQ(packed.levelData, "1,1,1,1,1\n");  // a final line break of the data is one more row
        // This header stops at field 9, the invincible flag, with no ";" after it. A line break
        // kept by pack would end up inside that flag, so reading it as false checks the trimming
        // from the reader's side too.
        const ToolRun info = Call(RunInfo, {(dir / "packed").string()});
        ASSERT_EQ(info.code, 0) << info.err;
        EXPECT_EQ(nlohmann::json::parse(info.out)["invincible"], false);
    }
}

TEST_F(LevelTools, PackOntoASymbolicLinkWritesThroughIt) {
    fs::create_directories(dir / "library");
    Files::WriteAtomic(dir / "library" / "level00000", std::string("old level"));
    fs::create_symlink(dir / "library" / "level00000", dir / "mine.vlx");
    ASSERT_EQ(Call(RunPack, {kFixtures + "golden", (dir / "mine.vlx").string()}).code, 0);
    // Packs the same texts to an ordinary path for comparison. Encoding is deterministic, so the
    // file behind the link must have exactly these bytes, while the link itself must not have been
    // replaced by a file.
    ASSERT_EQ(Call(RunPack, {kFixtures + "golden", (dir / "plain.vlx").string()}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "mine.vlx"));
    EXPECT_EQ(Files::ReadBytes(dir / "library" / "level00000"), Files::ReadBytes(dir / "plain.vlx"));
}

TEST_F(LevelTools, PackBeyondAFileSizeLimitFailsClearlyAndLeavesNothing) {
    const fs::path texts = dir / "big";
    fs::create_directories(texts);
    for (const char* name : {"Header.txt", "Events.txt", "Data.txt"})
        fs::copy_file(kFixtures + "golden/" + name, texts / name);
    // One MiB of music is far above the 100 blocks allowed below, at most about 100 KB, so the
    // write has to fail partway.
    Files::WriteAtomic(texts / "music.mp3", std::vector<uint8_t>(1 << 20, 0x55));
    fs::create_directories(dir / "out");
    const std::string command = "ulimit -f 100; '" + std::string(VELVANE_BINARY) + "' pack '" + texts.string() + "' '" +
                                (dir / "out" / "level.vlx").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "killed";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(Files::ReadText(dir / "err").find("File too large"), std::string::npos) << Files::ReadText(dir / "err");
    // The error text was sent to a file outside this folder, so anything found here would be a
    // partial level or a temporary.
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST_F(LevelTools, PackNeedsTheThreeTexts) {
    fs::create_directories(dir / "half");
    // Only the header is present, so the error must name Events.txt, and no level file may appear.
    std::ofstream(dir / "half" / "Header.txt") << "h";
    const ToolRun r = Call(RunPack, {(dir / "half").string(), (dir / "level").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Events.txt"), std::string::npos) << r.err;
    EXPECT_FALSE(Files::Exists(dir / "level"));
}

TEST_F(LevelTools, WrongOperandCountIsAUsageError) {
    // No file has this name, yet the code is 2 and not 1: the operands are counted before anything
    // is opened.
    EXPECT_EQ(Call(RunUnpack, {"only-one"}).code, 2);
    EXPECT_EQ(Call(RunPack, {}).code, 2);
    const ToolRun r = Call(RunInfo, {"a", "b"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: velvane info LEVEL"), std::string::npos);
}

}  // namespace
