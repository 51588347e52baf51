/*
 * Maps a level path to a fixed recovery path and writes, compares, reads and removes the file
 * there. These four operations all go through PathFor, so they meet at the same file when given
 * the same level path.
 */
#include "editor/RecoveryFile.h"

#include <cstdio>
#include <cstdint>
#include <system_error>

#include "core/MainValues.h"
#include "platform/Files.h"

namespace velvane::RecoveryFile {

namespace fs = std::filesystem;

fs::path Folder() { return Files::DataFolder() / "recovery"; }

fs::path PathFor(const std::string& levelPath) {
    const fs::path level(levelPath);
    std::string name = level.filename().string();
    if (name.empty()) name = "level";
    std::error_code ec;
    const fs::path levels = fs::weakly_canonical(GlobalValues::Methods::LevelsFolder(), ec);
    // The canonical forms make two spellings of one folder compare equal. An error on the level's
    // own folder counts as being elsewhere, so the hash is added.
    const fs::path folder = fs::weakly_canonical(level.parent_path(), ec);
    if (ec || folder != levels) {
        // FNV-1a of the full path: the same name for the same level in every run.
        std::uint32_t h = 2166136261u;
        for (unsigned char c : fs::absolute(level).string()) h = (h ^ c) * 16777619u;
        // Eight hex digits and the terminator.
        char hash[9];
        std::snprintf(hash, sizeof hash, "%08x", unsigned(h));
        name += "-" + std::string(hash);
    }
    return Folder() / (name + ".recovery");
}

void Write(const std::string& levelPath, const LevelBlobs& blobs) {
    Files::CreateFolder(Folder());
    LevelFile::Write(PathFor(levelPath), blobs);
}

bool Newer(const std::string& levelPath) {
    std::error_code ec;
    const fs::path copy = PathFor(levelPath);
    if (!fs::is_regular_file(copy, ec)) return false;
    if (!fs::exists(levelPath, ec)) return true;
    // A copy with the same time as the level file does not count as newer.
    return fs::last_write_time(copy, ec) > fs::last_write_time(levelPath, ec);
}

std::optional<LevelBlobs> Read(const std::string& levelPath) {
    std::error_code ec;
    const fs::path copy = PathFor(levelPath);
    if (!fs::is_regular_file(copy, ec)) return std::nullopt;
    return LevelFile::Read(copy);
}

void Remove(const std::string& levelPath) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    fs::remove(PathFor(levelPath), ec);
}

}  // namespace velvane::RecoveryFile
