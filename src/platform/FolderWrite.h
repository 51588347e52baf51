#pragma once
// Replacing several files of a folder in one step, for a set of files that only make sense
// together (the texts and music of one level): the new files are staged in a temporary folder
// beside it, the folder's other entries carried over as hard links, and the two folders
// exchanged by one rename. A write killed at any point leaves the folder as it was or as asked;
// what it staged is a leftover of ours, removed by a later sweep.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace velvane::Files {

namespace fs = std::filesystem;

struct FolderFile {
    std::string name;                 // directly in the folder
    std::span<const uint8_t> bytes;
};

/// Makes `folder` hold `files` with these contents and none of the entries named in `absent`;
/// its other entries stay as they are. A missing folder is created (its parent must exist), a
/// symbolic link to a folder is written through. Throws FileError, with the folder unchanged,
/// when it cannot be done: a named entry that is no plain file (a folder in its place), an
/// entry that cannot be carried over (a mount point, a file system without hard links or
/// without exchanging renames).
void WriteFilesAtomic(const fs::path& folder, std::span<const FolderFile> files, std::span<const std::string> absent);

}  // namespace velvane::Files
