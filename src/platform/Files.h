#pragma once
// Files and the per-user data folder. Failures throw FileError with a message naming the path,
// so an operation that cannot read or write ends with a clear error instead of partial data.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velvane {

namespace fs = std::filesystem;

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Files {

/// The per-user data folder (created on first use). Chosen, in order: SetDataFolder (the
/// --data-dir option), the environment variable VELVANE_DATA_DIR, the system's per-user
/// folder (Host::UserDataFolder: on the desktop $XDG_DATA_HOME/velvane or
/// ~/.local/share/velvane), else "velvane-data" in the working folder.
fs::path DataFolder();
/// The same folder without creating it, for readers: a folder not made yet holds nothing, and
/// a command that only reads (velvane info) leaves no trace.
fs::path ChosenDataFolder();
void SetDataFolder(const fs::path& folder);
/// Forgets the chosen folder so the next DataFolder() call decides again (tests).
void ResetDataFolder();

std::vector<uint8_t> ReadBytes(const fs::path& path);
/// Opens a file to read parts of it, with ReadBytes's errors (it cannot be opened, it is a
/// folder); its size goes to `size`.
std::ifstream OpenToRead(const fs::path& path, std::uintmax_t& size);
/// Reads a whole text file as UTF-8; a UTF-8 byte-order mark is dropped, UTF-16 files with a
/// byte-order mark are converted to UTF-8.
std::string ReadText(const fs::path& path);

/// Replaces `path` atomically: writes a temporary file in the same folder, flushes and syncs it,
/// renames it over the target and syncs the folder. On failure the old file is left intact.
/// Temporaries that killed writes of the same file left behind are removed first.
/// A symbolic link is written through: its file is replaced and the link stays.
void WriteAtomic(const fs::path& path, std::span<const uint8_t> bytes);
void WriteAtomic(const fs::path& path, std::string_view text);
/// Makes the entries of `folder` (a rename into it) last through a power cut, where the file
/// system allows.
void SyncFolder(const fs::path& folder);

bool Exists(const fs::path& path);
/// Regular files directly in `folder`, sorted by name; an absent folder gives an empty list.
/// Our temporaries (writes in progress or cut short) are not listed.
std::vector<fs::path> ListFiles(const fs::path& folder);
void CreateFolder(const fs::path& folder);
void Copy(const fs::path& from, const fs::path& to, bool overwrite = false);
void Rename(const fs::path& from, const fs::path& to);
void Delete(const fs::path& path);

}  // namespace Files
}  // namespace velvane
