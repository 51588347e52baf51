// Files (atomic replace, text decoding), stored settings and the log hooks.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "core/KilledWrite.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

using namespace velvane;

namespace {

// Gives each test its own data folder, so that files and settings can be written without touching
// the user's. The tests cover atomic writes (replacement, leftovers, failures, symbolic links),
// decoding of text by its byte order mark, and settings that must survive a reload. The tests of
// the environment variable and of the log hooks do without this fixture and put back the global
// state they change.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/velvane-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        Files::SetDataFolder(dir);
        // Settings are global to the process: the reload must follow the change of folder, or
        // values from an earlier test could show through.
        Settings::Reload();
    }
    void TearDown() override {
        Files::ResetDataFolder();
        Settings::Reload();
        // Entries can be removed just from a folder that is writable, so the mode is put back
        // before the clean-up.
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(TempFolder, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    const fs::path f = dir / "level00000";
    Files::WriteAtomic(f, std::string(100, 'a'));
    Files::WriteAtomic(f, std::string("short"));
    EXPECT_EQ(Files::ReadText(f), "short");  // no stale bytes of the longer file
    EXPECT_EQ(testutil::AllEntries(dir), std::vector<fs::path>{f});
}

TEST_F(TempFolder, KilledWriteLeavesATemporaryThatIsNeverListedAndGoesWithTheNextWrite) {
    const fs::path f = dir / "level00000";
    Files::WriteAtomic(f, std::string("old"));
    const fs::path leftover = testutil::LeaveKilledWrite(f);
    ASSERT_FALSE(leftover.empty());
    EXPECT_EQ(leftover.filename().string().front(), '.');  // hidden
    EXPECT_EQ(Files::ReadText(f), "old");
    // ListFiles skips the leftover, while AllEntries below counts hidden names too and so proves
    // that the next write removed it.
    EXPECT_EQ(Files::ListFiles(dir), std::vector<fs::path>{f});  // the leftover is no file of the list

    Files::WriteAtomic(f, std::string("new"));
    EXPECT_EQ(Files::ReadText(f), "new");
    EXPECT_EQ(testutil::AllEntries(dir), std::vector<fs::path>{f});
}

TEST_F(TempFolder, FailedWriteLeavesOldFile) {
    // A file-size limit makes the write fail midway, as a full disk would, even for root.
    const fs::path f = dir / "keep";
    Files::WriteAtomic(f, std::string("old"));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit returns an
    // error, which WriteAtomic can turn into a FileError.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. The 1000 bytes below exceed 16, so the write cannot complete.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(Files::WriteAtomic(f, std::string(1000, 'n')), FileError);
    // The limit holds for the whole process, so it is lifted before anything else writes a file,
    // test reports included.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Files::ReadText(f), "old");
    EXPECT_EQ(testutil::AllEntries(dir), std::vector<fs::path>{f});  // the temporary is gone
}

TEST_F(TempFolder, AtomicWriteGoesThroughSymbolicLinks) {
    fs::create_directories(dir / "real");
    Files::WriteAtomic(dir / "real/level.vlx", std::string("old"));
    fs::create_symlink("real/level.vlx", dir / "relative");      // resolved from the link's folder
    fs::create_symlink(dir / "relative", dir / "chained");         // a link to a link
    fs::create_symlink("real/made-here.vlx", dir / "dangling");  // its file does not exist yet
    for (const char* link : {"relative", "chained"}) {
        // The text written is the link's own name, so the second pass cannot succeed on what the
        // first one left: "chained" has to travel through "relative" to real/level.vlx.
        Files::WriteAtomic(dir / link, std::string(link));
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(Files::ReadText(dir / "real/level.vlx"), link);
    }
    Files::WriteAtomic(dir / "dangling", std::string("new"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(Files::ReadText(dir / "real/made-here.vlx"), "new");

    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    // The two links point at each other and never reach a file, so the write must give up with an
    // error instead of following them forever or replacing a link.
    EXPECT_THROW(Files::WriteAtomic(dir / "loop-a", std::string("x")), FileError);
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));
}

TEST_F(TempFolder, WriteIntoMissingFolderFailsClearly) {
    try {
        Files::WriteAtomic(dir / "no/such/file", std::string("x"));
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such"), std::string::npos);
    }
}

TEST_F(TempFolder, ReadTextHonoursByteOrderMarks) {
    // Texts with zero bytes carry an explicit length, because a string built from the bare literal
    // would end at the first zero. Some literals are split before "A" because a hex escape takes
    // in every hex digit that follows it.
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFwith bom", "with bom"},
        {std::string("\xFF\xFE" "A\0\xE9\0", 6), "A\xC3\xA9"},
        {std::string("\xFE\xFF\0A\0\xE9", 6), "A\xC3\xA9"},
        {"", ""},
        {"\xFF\xFE", ""},
        // A surrogate pair is one character; each half alone reads as U+FFFD and the text goes on.
        {std::string("\xFF\xFE" "=\xD8\0\xDE!\0", 8), "\xF0\x9F\x98\x80!"},
        {std::string("\xFE\xFF\xD8\x3D\xDE\0", 6), "\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE" "=\xD8" "A\0", 6), "\xEF\xBF\xBD" "A"},
        {std::string("\xFF\xFE" "\0\xDE" "A\0", 6), "\xEF\xBF\xBD" "A"},
        {std::string("\xFF\xFE" "A\0=\xD8", 6), "A\xEF\xBF\xBD"},
        {std::string("\xFF\xFE" "=\xD8=\xD8\0\xDE", 8), "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE" "A\0B", 5), "A"},  // half a unit at the end is no character
    };
    for (auto& c : cases) {
        const fs::path f = dir / "t.txt";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before ReadText opens it. Binary mode keeps them unchanged.
        std::ofstream(f, std::ios::binary) << c.bytes;
        EXPECT_EQ(Files::ReadText(f), c.text);
    }
    EXPECT_THROW(Files::ReadBytes(dir / "missing"), FileError);
}

TEST_F(TempFolder, ReadingAFolderSaysItIsAFolder) {
    fs::create_directories(dir / "some-folder");
    // The second path ends in a slash, and the message must repeat the path as it was given.
    for (const fs::path& path : {dir / "some-folder", dir / "some-folder/"}) {
        try {
            Files::ReadBytes(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string() + " is a folder"), std::string::npos) << e.what();
        }
    }
}

TEST_F(TempFolder, SettingsRoundTripThroughTheFile) {
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensibility", 1.5f), 1.5f);
    Settings::SetFloat("Sensibility", 2.25f);
    Settings::SetString("UserName", "Ana \xC3\xA9");
    Settings::Reload();  // as a new process would
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensibility"), 2.25f);
    EXPECT_EQ(Settings::GetString("UserName"), "Ana \xC3\xA9");
    EXPECT_TRUE(Settings::HasKey("UserName"));
    EXPECT_EQ(Settings::GetString("Sensibility", "dflt"), "dflt");  // a float is not a text
    Settings::DeleteKey("UserName");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("UserName"));
}

TEST_F(TempFolder, DamagedSettingsFileFallsBackToDefaults) {
    std::ofstream(dir / "settings.json") << "{ not json";
    Log::SetEcho(Log::Echo::None);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensibility", 1), 1);
    Log::SetEcho(Log::Echo::Errors);
    // Storing a value must replace the broken text with a readable file, or the 3 would be lost in
    // the reload and the default 1 would come back.
    Settings::SetFloat("Sensibility", 3);
    Settings::Reload();
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensibility", 1), 3);
}

TEST(DataFolder, EnvironmentOverridesDefault) {
    // A folder set explicitly wins over the environment, so it has to be cleared before the
    // variable can show.
    Files::ResetDataFolder();
    const char* old = std::getenv("VELVANE_DATA_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("VELVANE_DATA_DIR", "/tmp/velvane-env-test", 1);
    EXPECT_EQ(Files::DataFolder(), fs::path("/tmp/velvane-env-test"));
    Files::SetDataFolder("/tmp/velvane-option-test");  // --data-dir wins
    EXPECT_EQ(Files::DataFolder(), fs::path("/tmp/velvane-option-test"));
    if (old) ::setenv("VELVANE_DATA_DIR", saved.c_str(), 1);
    else ::unsetenv("VELVANE_DATA_DIR");
    Files::ResetDataFolder();
    fs::remove_all("/tmp/velvane-env-test");
    fs::remove_all("/tmp/velvane-option-test");
}

TEST(Log, HooksSeeEveryLevelWithStackTrace) {
    struct Seen {
        std::string condition, trace;
        LogType type;
    };
    std::vector<Seen> seen;
    // The hook captures seen by reference. As sub is declared later it is destroyed first, so the
    // subscription cannot outlive the vector.
    auto sub = Log::MessageReceived().Subscribe(
        [&](const std::string& c, const std::string& t, LogType ty) { seen.push_back({c, t, ty}); });
    // Echo governs just the printed output: the hook still receives the five messages while it is
    // None.
    Log::SetEcho(Log::Echo::None);
    Log::Message("m");
    Log::Warning("w");
    Log::Error("e");
    Log::Assertion("a");
    Log::Exception("x", "in Update");
    Log::SetEcho(Log::Echo::Errors);
    // Stops the test on a wrong count, as the lines below index up to seen[4].
    ASSERT_EQ(seen.size(), 5u);
    const LogType types[] = {LogType::Message, LogType::Warning, LogType::Error, LogType::Assert, LogType::Exception};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(seen[i].type, types[i]);
    EXPECT_EQ(seen[4].condition, "x");
    EXPECT_EQ(seen[4].trace, "in Update");
    // Ends the subscription, so the error logged next leaves the count at 5.
    sub.Reset();
    Log::SetEcho(Log::Echo::None);
    Log::Error("after");
    Log::SetEcho(Log::Echo::Errors);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
