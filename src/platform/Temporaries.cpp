/*
 * Makes locked temporaries beside a target and sweeps away those whose writer has ended. Template
 * writes the name format that Parse reads back, so the two must change together. NewFile and
 * NewFolder create the entry first and lock it afterwards, and the returned descriptor carries the
 * lock. RemoveStale goes through a folder, takes target and process id from each name, and deletes
 * an entry only once WriterGone agrees.
 */
#include "platform/Temporaries.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace velvane::Temporaries {
namespace {

constexpr std::string_view kMark = ".tmp-";
constexpr size_t kRandom = 6;  // the "XXXXXX" that mkstemp and mkdtemp fill in
// The target's part of the name is cut so that the mark, the id and the random letters always
// fit the 255 bytes a file name may have.
constexpr size_t kTargetPart = 200;

std::string TargetPart(const fs::path& target) { return target.filename().string().substr(0, kTargetPart); }

// For "a/level.json" in process 42 this gives "a/.level.json.tmp-42-XXXXXX". Staying in the
// target's folder keeps the later rename within one file system.
std::string Template(const fs::path& target) {
    const std::string name = "." + TargetPart(target) + std::string(kMark) + std::to_string(::getpid()) + "-" +
                             std::string(kRandom, 'X');
    return (target.parent_path() / name).string();
}

// `target` points into the name given to Parse, so that string must outlive it.
struct Parsed {
    std::string_view target;
    pid_t pid = 0;
};

std::optional<Parsed> Parse(std::string_view name) {
    // The shortest name has 15 characters, such as ".a.tmp-7-abcdef": a dot and one letter, the
    // mark, one digit and a dash, and the random part.
    if (name.size() < 2 + kMark.size() + 2 + kRandom || name.front() != '.') return std::nullopt;
    const std::string_view random = name.substr(name.size() - kRandom);
    if (!std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    if (name[name.size() - kRandom - 1] != '-') return std::nullopt;
    const std::string_view rest = name.substr(0, name.size() - kRandom - 1);
    // The last mark counts, since the target's own name may contain one: ".a.tmp-1.tmp-7-abcdef"
    // gives target "a.tmp-1" and id 7.
    const size_t mark = rest.rfind(kMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    const std::string_view digits = rest.substr(mark + kMark.size());
    Parsed parsed{rest.substr(1, mark - 1)};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed.pid);
    // The id must use up all the text, so "7x" fails, as does a number too large for pid_t. Zero
    // and negatives are refused because kill() takes them as process groups.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || parsed.pid <= 0)
        return std::nullopt;
    return parsed;
}

void Lock(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }  // nobody else can hold a lock on a new name

/// The writer of the temporary at `path` is gone: its process has ended (a process id that
/// was taken again counts as alive) and no process holds the lock.
bool WriterGone(const fs::path& path, pid_t pid) {
    // Signal 0 only probes for the process. Only ESRCH proves it is gone; EPERM, for one, means it
    // runs under another user.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // The lock belongs to the open file, so a forked child that still has the descriptor keeps it
    // after the writer ends. LOCK_NB makes a held lock fail at once instead of stalling the sweep.
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

}  // namespace

Created NewFile(const fs::path& target) {
    std::string path = Template(target);
    // The call replaces the X's in place, so `path` holds the real name afterwards.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        throw FileError("cannot create a file in " + folder.string() + ": " + std::strerror(errno));
    }
    Lock(fd);
    return {path, fd};
}

Created NewFolder(const fs::path& target) {
    std::string path = Template(target);
    if (!::mkdtemp(path.data())) {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        throw FileError("cannot create a folder in " + folder.string() + ": " + std::strerror(errno));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened it is still returned, with `fd` -1 and no lock; the running
    // process's id then keeps it from being swept.
    if (fd >= 0) Lock(fd);
    return {path, fd};
}

bool IsTemporary(const fs::path& path) { return Parse(path.filename().string()).has_value(); }

int RemoveStale(const fs::path& folder, std::string_view target) {
    // Cut just as TargetPart cuts it, or names over 200 bytes would never match.
    const std::string targetPart = std::string(target.substr(0, kTargetPart));
    int removed = 0;
    std::error_code ec;
    // An unreadable folder or a failed step ends the sweep without throwing, and the count so far
    // is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<Parsed> parsed = Parse(name);
        if (!parsed || (!target.empty() && parsed->target != targetPart)) continue;
        std::error_code typeError;
        // The link itself is examined, not what it points to, so symbolic links are skipped.
        const fs::file_status status = it->symlink_status(typeError);
        const bool file = fs::is_regular_file(status), folderEntry = fs::is_directory(status);
        if ((!file && !folderEntry) || !WriterGone(it->path(), parsed->pid)) continue;
        std::error_code removeError;
        if (file ? fs::remove(it->path(), removeError) : fs::remove_all(it->path(), removeError) > 0) ++removed;
    }
    return removed;
}

}  // namespace velvane::Temporaries
