#include "platform/FolderWrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Files.h"
#include "platform/Temporaries.h"

namespace velvane::Files {
namespace {

[[noreturn]] void Fail(const fs::path& folder, const std::string& why) {
    throw FileError("cannot write into " + folder.string() + " at once: " + why);
}

/// The folder a write lands in: absolute, links followed, without a final separator.
fs::path RealFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) throw FileError("cannot find " + folder.string() + ": " + ec.message());
    if (!real.has_filename()) real = real.parent_path();
    return real;
}

bool Named(const std::string& name, std::span<const FolderFile> files, std::span<const std::string> absent) {
    return std::any_of(files.begin(), files.end(), [&](const FolderFile& f) { return f.name == name; }) ||
           std::find(absent.begin(), absent.end(), name) != absent.end();
}

/// Refuses before anything changes when an entry to be replaced or removed is no plain file:
/// the staged folder would drop what is inside it.
void CheckNamedEntries(const fs::path& folder, std::span<const FolderFile> files, std::span<const std::string> absent) {
    auto check = [&](const std::string& name) {
        std::error_code ec;
        const fs::file_status s = fs::symlink_status(folder / name, ec);
        if (fs::exists(s) && !fs::is_regular_file(s)) Fail(folder, (folder / name).string() + " is no plain file");
    };
    for (const FolderFile& f : files) check(f.name);
    for (const std::string& name : absent) check(name);
}

void KeepMode(const fs::path& from, const fs::path& to) {
    struct stat s {};
    if (::stat(from.c_str(), &s) == 0) ::chmod(to.c_str(), s.st_mode & 07777);
}

/// Puts `entry` at `target` in the staged folder: a folder made anew with its entries
/// mirrored the same way, anything else hard-linked, so nothing is copied and every entry stays
/// the same file.
void Mirror(const fs::path& folder, const fs::path& entry, const fs::path& target) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(entry, ec))) {
        if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, target.c_str(), 0) != 0)
            Fail(folder, "cannot keep " + entry.string() + " in it: " + std::strerror(errno));
        return;
    }
    if (::mkdir(target.c_str(), 0700) != 0) Fail(folder, "cannot make " + target.string() + ": " + std::strerror(errno));
    for (fs::directory_iterator it(entry, ec), end; !ec && it != end; it.increment(ec))
        Mirror(folder, it->path(), target / it->path().filename());
    if (ec) Fail(folder, "cannot read " + entry.string() + ": " + ec.message());
    KeepMode(entry, target);
}

/// The folder's entries other than the named ones and our temporaries, into the staged folder.
void CarryOver(const fs::path& folder, const fs::path& staged, std::span<const FolderFile> files,
               std::span<const std::string> absent) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!Named(name, files, absent) && !Temporaries::IsTemporary(it->path()))
            Mirror(folder, it->path(), staged / name);
    }
    if (ec) Fail(folder, "cannot read it: " + ec.message());
}

/// The mode a folder made now would get.
mode_t NewFolderMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
}

void Swap(const fs::path& staged, const fs::path& folder, bool exists) {
    if (!exists) {
        if (::rename(staged.c_str(), folder.c_str()) != 0) Fail(folder, std::strerror(errno));
        return;
    }
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0)
        Fail(folder, errno == EINVAL ? "its file system cannot exchange folders" : std::strerror(errno));
}

}  // namespace

void WriteFilesAtomic(const fs::path& given, std::span<const FolderFile> files, std::span<const std::string> absent) {
    const fs::path folder = RealFolder(given);
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_directory(status)) throw FileError(folder.string() + " is not a folder");
    if (exists) CheckNamedEntries(folder, files, absent);
    const fs::path parent = folder.parent_path();
    Temporaries::RemoveStale(parent, folder.filename().string());

    const Temporaries::Created staged = Temporaries::NewFolder(folder);
    try {
        for (const FolderFile& f : files) WriteAtomic(staged.path / f.name, f.bytes);
        if (exists) {
            CarryOver(folder, staged.path, files, absent);
            KeepMode(folder, staged.path);
        } else {
            ::chmod(staged.path.c_str(), NewFolderMode());
        }
        SyncFolder(staged.path);
        Swap(staged.path, folder, exists);
    } catch (...) {
        if (staged.fd >= 0) ::close(staged.fd);
        fs::remove_all(staged.path, ec);
        throw;
    }
    SyncFolder(parent);
    // After the exchange the staged name holds the old folder: the replaced files and links to
    // the entries carried over. A failure here leaves it to a later sweep.
    if (exists) fs::remove_all(staged.path, ec);
    if (staged.fd >= 0) ::close(staged.fd);
}

}  // namespace velvane::Files
