// Temporaries of atomic writes: which leftovers a sweep removes (only those whose writer is
// gone) and which it keeps.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/KilledWrite.h"
#include "core/TempDataFolder.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"

using namespace velvane;

namespace {

class TemporariesTest : public testutil::TempDataFolder {
protected:
    /// A process id that no process has any more.
    static pid_t EndedProcess() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
    /// `leftover`'s name with another writer's process id.
    static std::string WithWriter(const fs::path& leftover, const std::string& target, pid_t pid) {
        const std::string name = leftover.filename().string();
        return "." + target + ".tmp-" + std::to_string(pid) + name.substr(name.rfind('-'));
    }
};

TEST_F(TemporariesTest, SweepRemovesOnlyWhatEndedWritersLeft) {
    const fs::path leftover = testutil::LeaveKilledWrite(dir / "level00000");
    ASSERT_FALSE(leftover.empty());
    ASSERT_TRUE(Temporaries::IsTemporary(leftover));
    const pid_t ended = EndedProcess();

    // A write still running in this process, one by a live process, and one whose process has
    // ended but whose file another process of ours still holds locked.
    const fs::path ours = dir / WithWriter(leftover, "level00001", ::getpid());
    const fs::path live = dir / WithWriter(leftover, "level00002", 1);
    const fs::path locked = dir / WithWriter(leftover, "level00003", ended);
    Files::WriteAtomic(dir / "scratch", std::string("x"));
    for (const fs::path& p : {ours, live, locked}) fs::copy_file(dir / "scratch", p);
    const int lock = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // A folder an ended unpack left, and names that only look like ours.
    const fs::path folder = dir / WithWriter(leftover, "unpacked", ended);
    fs::create_directories(folder / "inside");
    const fs::path lookalikes[] = {dir / ".notes.tmp-abc-123456", dir / ("x.tmp-" + std::to_string(ended) + "-abcdef"),
                                   dir / (".x.tmp-" + std::to_string(ended) + "-abc")};
    for (const fs::path& p : lookalikes) fs::copy_file(dir / "scratch", p);

    EXPECT_EQ(Temporaries::RemoveStale(dir), 2);  // the killed write's and the ended unpack's
    ::close(lock);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(folder));
    for (const fs::path& p : {ours, live, locked}) EXPECT_TRUE(fs::exists(p)) << p;
    for (const fs::path& p : lookalikes) {
        EXPECT_TRUE(fs::exists(p)) << p;
        EXPECT_FALSE(Temporaries::IsTemporary(p)) << p;
    }
    EXPECT_EQ(Temporaries::RemoveStale(dir), 1);  // the lock is released now
    EXPECT_FALSE(fs::exists(locked));
}

TEST_F(TemporariesTest, SweepForOneTargetLeavesTheOthers) {
    const fs::path a = testutil::LeaveKilledWrite(dir / "a");
    const fs::path b = testutil::LeaveKilledWrite(dir / "b");
    ASSERT_FALSE(a.empty() || b.empty());
    EXPECT_EQ(Temporaries::RemoveStale(dir, "a"), 1);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
}

TEST_F(TemporariesTest, LongFileNamesStillGetATemporary) {
    const fs::path target = dir / std::string(250, 'n');
    Files::WriteAtomic(target, std::string("written"));
    EXPECT_EQ(Files::ReadText(target), "written");
    const fs::path leftover = testutil::LeaveKilledWrite(target);
    ASSERT_FALSE(leftover.empty());
    EXPECT_EQ(Temporaries::RemoveStale(dir, target.filename().string()), 1);
}

}  // namespace
