/*
 * Keeps the level files of one folder under numbered names and brings new files in. Renumber sorts
 * the listing into level files and others by LooksLikeLevel, works out each level's target name,
 * then renames in two passes through temporary names. CopyIn and CopyDemoOnFirstStart only add
 * files, the latter at most once per stored setting.
 */
#include "ui/LevelFolder.h"

#include <cstdio>
#include <set>

#include "core/MainValues.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/LevelCapsule.h"

namespace velvane::LevelFolder {
namespace {

using GlobalValues::Methods;

// Five digits is the minimum width, not a limit: 7 gives level00007 and 123456 gives level123456.
// The buffer has room for the largest 64-bit number.
std::string NumberedName(size_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "level%05zu", n);
    return name;
}

/// Renames without ever replacing: false (and nothing done) when `to` exists.
bool MoveAside(const fs::path& from, const fs::path& to) {
    if (Files::Exists(to)) return false;
    Files::Rename(from, to);
    return true;
}

/// A name for `file` in its folder that no file has.
fs::path FreeTemporaryName(const fs::path& folder, size_t n) {
    for (size_t k = 0;; ++k) {
        const fs::path p = folder / (".renumber-" + std::to_string(n) + "-" + std::to_string(k));
        if (!Files::Exists(p)) return p;
    }
}

}  // namespace

fs::path Open() {
    const fs::path folder = Methods::LevelsFolder();
    if (!Files::Exists(folder)) Files::CreateFolder(folder);
    return folder;
}

std::vector<fs::path> Renumber(const fs::path& folder) {
    std::vector<fs::path> levels;
    std::set<std::string> others;
    for (const fs::path& f : Files::ListFiles(folder)) {
        if (LooksLikeLevel(f)) levels.push_back(f);
        else others.insert(f.filename().string());
    }
    // The targets: in listing order, the numbers whose names no other file holds.
    std::vector<fs::path> targets;
    // Here n counts candidate names and not levels. With two levels and a non-level file called
    // level00000, n = 0 is passed over and the targets are level00001 and level00002.
    for (size_t n = 0; targets.size() < levels.size(); ++n)
        if (!others.count(NumberedName(n))) targets.push_back(folder / NumberedName(n));

    std::vector<fs::path> result = levels;
    std::vector<size_t> moved;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level already at its target stays put; targets are distinct, so no other level wants
        // that name.
        if (levels[i] == targets[i]) continue;
        const fs::path temporary = FreeTemporaryName(folder, i);
        // All moves out must finish before any move in, because a target may still be held by
        // another level. If the listing gives aaa and then level00000, aaa wants level00000 while
        // that level wants level00001.
        Files::Rename(levels[i], temporary);
        result[i] = temporary;
        moved.push_back(i);
    }
    for (size_t i : moved) {
        // When the target has been taken meanwhile, the level stays under its temporary name, and
        // the returned path says so.
        if (MoveAside(result[i], targets[i])) result[i] = targets[i];
        else Log::Warning("cannot number " + result[i].string() + ": " + targets[i].string() + " exists");
    }
    return result;
}

fs::path CopyIn(const fs::path& from) {
    const fs::path to = Methods::NextAvaliableFile();
    Files::Copy(from, to, false);
    return to;
}

bool CopyDemoOnFirstStart(const fs::path& folder, const fs::path& demo) {
    if (Settings::GetFloat("FirstStartDone", 0) != 0) return false;
    // Set before the folder is looked at or the copy tried, so a folder with files in it or a
    // failed copy also uses up the first start.
    Settings::SetFloat("FirstStartDone", 1);
    if (!Files::ListFiles(folder).empty()) return false;
    try {
        Files::Copy(demo, folder / NumberedName(0), false);
    } catch (const std::exception& e) {
        Log::Warning(std::string("the demo level could not be copied into the library: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace velvane::LevelFolder
