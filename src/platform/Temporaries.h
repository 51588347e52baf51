#pragma once
// Our temporary files and folders: what an atomic write stages beside its target before the
// rename. A write that is killed (a kill, a crash, a file-size limit) leaves its temporary
// behind, so each one carries the writing process's id in its name and is locked while it is
// written: one whose process has ended and whose lock nobody holds is a leftover, removed by the
// next sweep of its folder. Leftovers are never taken for real files (level lists skip them).
//
// Name: "." + target name + ".tmp-" + process id + "-" + six random letters or digits.
#include <filesystem>
#include <string_view>

namespace velvane::Temporaries {

namespace fs = std::filesystem;

/// A temporary made for a write, locked through `fd` until that is closed.
struct Created {
    fs::path path;
    int fd = -1;
};

/// A new private file beside `target`, open for writing. Throws FileError.
Created NewFile(const fs::path& target);
/// A new private folder beside `target`, `fd` open on it. Throws FileError.
Created NewFolder(const fs::path& target);

/// Whether the last part of `path` is the name of a temporary of ours.
bool IsTemporary(const fs::path& path);

/// Removes the temporaries in `folder` whose writer is gone, only those made for `target` when
/// that is given; those of writes still running stay. Returns how many it removed. Failures to
/// remove are left for the next sweep.
int RemoveStale(const fs::path& folder, std::string_view target = {});

}  // namespace velvane::Temporaries
