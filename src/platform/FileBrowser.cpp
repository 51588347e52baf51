/*
 * Keeps a sorted snapshot of one folder and the rules for moving through the tree. A change of
 * folder or filter ends in Refresh, which rebuilds the listing and the error text from disk. Enter
 * looks a name up in that snapshot, while Choose asks the disk afresh and leaves the browser
 * unchanged.
 */
#include "platform/FileBrowser.h"

#include <algorithm>
#include <cctype>

namespace velvane {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, and a plain char above 127 may be negative, hence
    // the cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

FileBrowser::FileBrowser(fs::path folder, std::optional<FileFilter> filter)
    : current(std::move(folder)), fileFilter(std::move(filter)) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(current, ec);
    if (!ec) current = absolute.lexically_normal();
    // "/a/b/" has an empty filename and its parent is "/a/b". Left as it was, Up would strip only
    // the slash and stay in the same folder. The root has no relative path, so it keeps its slash.
    if (current.has_relative_path() && !current.has_filename()) current = current.parent_path();  // no trailing '/'
    Refresh();
}

void FileBrowser::SetFilter(std::optional<FileFilter> filter) {
    fileFilter = std::move(filter);
    Refresh();
}

bool FileBrowser::Matches(const fs::path& file) const {
    return !fileFilter || fileFilter->extension.empty() ||
           Lower(file.extension().string()) == Lower(fileFilter->extension);
}

void FileBrowser::Refresh() {
    listing.clear();
    failure.clear();
    std::error_code ec;
    fs::directory_iterator it(current, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        failure = "cannot read " + current.string() + ": " + ec.message();
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            failure = "cannot read all of " + current.string() + ": " + ec.message();
            break;
        }
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        // The type checks follow links, so a link to a folder lists as a folder and a broken link
        // is left out. The filter never hides folders.
        if (isFolder || (it->is_regular_file(typeError) && Matches(it->path()))) listing.push_back({name, isFolder});
    }
    std::sort(listing.begin(), listing.end(), [](const Entry& a, const Entry& b) {
        if (a.isFolder != b.isFolder) return a.isFolder;
        const std::string la = Lower(a.name), lb = Lower(b.name);
        // Names that differ only in case, such as "A.txt" and "a.txt", tie when lowered; comparing
        // them exactly keeps their order fixed.
        return la != lb ? la < lb : a.name < b.name;
    });
}

bool FileBrowser::Enter(std::string_view folderName) {
    const auto it = std::find_if(listing.begin(), listing.end(),
                                 [&](const Entry& e) { return e.isFolder && e.name == folderName; });
    if (it == listing.end()) return false;
    current /= it->name;
    Refresh();
    return true;
}

bool FileBrowser::Up() {
    if (current == current.root_path() || !current.has_parent_path()) return false;
    current = current.parent_path();
    Refresh();
    return true;
}

std::optional<fs::path> FileBrowser::Choose(std::string_view name, FileDialogMode mode) const {
    if (name.empty()) return std::nullopt;
    fs::path chosen = current / fs::path(name);  // a full path replaces the folder
    std::error_code ec;
    if (mode == FileDialogMode::Load) {
        if (!fs::is_regular_file(chosen, ec)) return std::nullopt;
        return chosen;
    }
    if (!chosen.has_filename() || fs::is_directory(chosen, ec)) return std::nullopt;
    // Appends and never replaces: with ".vlx", "one" becomes "one.vlx" and "one.txt" becomes
    // "one.txt.vlx", while "one.VLX" already matches and stays.
    if (fileFilter && !fileFilter->extension.empty() && !Matches(chosen)) chosen += fileFilter->extension;
    if (!fs::is_directory(chosen.parent_path(), ec)) return std::nullopt;
    return chosen;
}

}  // namespace velvane
