#pragma once
// A write killed half-way, as a kill, a crash or a full disk ends it: a child process writes
// with a file-size limit that kills it, and its temporary stays behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Files.h"

namespace velvane::testutil {

/// Every entry of `folder`, hidden ones included.
inline std::vector<std::filesystem::path> AllEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

/// Writes `size` bytes to `target` in a child process that dies half-way through; returns
/// the temporary it left beside `target` (empty when it left none).
inline std::filesystem::path LeaveKilledWrite(const std::filesystem::path& target, std::size_t size = 100000) {
    const auto before = AllEntries(target.parent_path());
    const std::vector<std::uint8_t> bytes(size, 7);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{size / 2, size / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            Files::WriteAtomic(target, bytes);
        } catch (...) {
        }
        ::_exit(0);  // not reached: the limit kills the child
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not killed";
    for (const auto& entry : AllEntries(target.parent_path()))
        if (std::find(before.begin(), before.end(), entry) == before.end()) return entry;
    return {};
}

}  // namespace velvane::testutil
