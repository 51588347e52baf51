// The verifier of the editor and the library: the built program run as `velvane verify` in a
// process of its own, its progress read as it comes and its result once it has ended, a level
// that does not load reported as such, and a cancelled one gone at once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ChildVerifier.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"

using namespace velvane;

namespace {

class ChildVerifierTest : public testutil::TempDataFolder {
protected:
    /// Plain ground, 40 rows, the row `wall` (if any) walled off across the track.
    std::string Level(int wall) {
        std::string data;
        for (int r = 0; r < 40; ++r) data += (r ? "\n" : "") + std::string(r == wall ? "1,1,1:152,1,1" : "1,1,1,1,1");
        const std::string path = (dir / ("level" + std::to_string(wall))).string();
        LevelFile::Write(path, LevelFile::Encode("VLX380-1b;Fixture;tester;null;8;40;0;0;false;false;false;", ";", data,
                                                 LevelFile::kNoMusic));
        return path;
    }
    /// Polls until the outcome comes (at most a minute), noting each progress seen.
    VerifyOutcome Await(ChildVerifier& v) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until) {
            if (auto o = v.Poll()) return *o;
            if (seen.empty() || seen.back().row != v.Progress().row) seen.push_back(v.Progress());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "no outcome within a minute";
        return {};
    }
    std::vector<VerifyProgress> seen;
};

TEST_F(ChildVerifierTest, VerifiesInAProcessOfItsOwnAndTellsItsProgress) {
    const struct {
        int wall;
        VerifyOutcome::Kind kind;
        const char* badge;
    } cases[] = {{-1, VerifyOutcome::Kind::beatable, "Beatable"}, {20, VerifyOutcome::Kind::blocked, "Row 20 cannot be passed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        seen.clear();
        ChildVerifier v(VELVANE_BINARY, dir.string());
        v.Start(Level(c.wall));
        EXPECT_TRUE(v.Running());
        const VerifyOutcome o = Await(v);
        EXPECT_EQ(o.kind, c.kind) << o.error;
        EXPECT_EQ(o.Badge(), c.badge);
        EXPECT_FALSE(v.Running());
        EXPECT_EQ(v.Progress().finish, 39);
        EXPECT_EQ(v.Progress().row, c.wall >= 0 ? c.wall : 39) << "the last progress line was read";
    }
}

TEST_F(ChildVerifierTest, ALevelThatDoesNotLoadIsAFailureThatSaysWhy) {
    ChildVerifier v(VELVANE_BINARY, dir.string());
    v.Start((dir / "missing").string());
    const VerifyOutcome o = Await(v);
    EXPECT_EQ(o.kind, VerifyOutcome::Kind::failed);
    EXPECT_EQ(o.error.rfind("cannot load", 0), 0u) << o.error;

    ChildVerifier nowhere((dir / "no-such-program").string(), dir.string());
    nowhere.Start(Level(-1));
    const VerifyOutcome none = Await(nowhere);
    EXPECT_EQ(none.kind, VerifyOutcome::Kind::failed);
    EXPECT_NE(none.error.find("cannot start"), std::string::npos) << none.error;
}

TEST_F(ChildVerifierTest, ACancelledVerificationIsGoneAndSaysNothingMore) {
    ChildVerifier v(VELVANE_BINARY, dir.string());
    v.Start(Level(-1));
    const pid_t child = v.ChildId();
    ASSERT_GT(child, 0);
    v.Cancel();
    EXPECT_FALSE(v.Running());
    EXPECT_EQ(::kill(child, 0), -1);
    EXPECT_EQ(errno, ESRCH) << "ended and collected";
    EXPECT_FALSE(v.Poll());
    // It can start again afterwards.
    v.Start(Level(-1));
    EXPECT_EQ(Await(v).kind, VerifyOutcome::Kind::beatable);
}

TEST_F(ChildVerifierTest, TheChildGetsNoneOfTheCallersOpenFiles) {
    // A stand-in program that lists where the descriptors it was started with lead.
    const std::string listing = (dir / "descriptors").string(), program = (dir / "list-descriptors").string();
    std::ofstream(program) << "#!/bin/sh\nls -l /proc/$$/fd > '" << listing << "'\n";
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const std::string held = (dir / "held-open").string();
    std::ofstream(held) << "x";
    const int leaked = ::open(held.c_str(), O_RDONLY);  // no O_CLOEXEC, as a library might open one
    ASSERT_GE(leaked, 3);
    ChildVerifier v(program, dir.string());
    v.Start(Level(-1));
    Await(v);
    ::close(leaked);
    std::stringstream fds;
    fds << std::ifstream(listing).rdbuf();
    EXPECT_NE(fds.str().find("list-descriptors"), std::string::npos) << "the stand-in ran";
    EXPECT_EQ(fds.str().find("held-open"), std::string::npos) << fds.str();
}

}  // namespace
