#pragma once
// What the in-app file-picker dialog shows and decides: one folder's sub-folders and the files
// that match the picker's filter, moving in and out of folders, and the file a confirmation
// chooses. The window backend draws it; this part touches no screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FilePicker.h"
#include "platform/Files.h"

namespace velvane {

class FileBrowser {
public:
    struct Entry {
        std::string name;
        bool isFolder = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    /// Lists `folder` (a folder that cannot be read lists nothing and sets error()).
    explicit FileBrowser(fs::path folder, std::optional<FileFilter> filter = std::nullopt);

    const fs::path& folder() const { return current; }
    /// Folders first, then the files the filter lets through (by extension, any letter case),
    /// each group in name order regardless of case; names starting with '.' are left out.
    const std::vector<Entry>& entries() const { return listing; }
    const std::string& error() const { return failure; }
    const std::optional<FileFilter>& filter() const { return fileFilter; }

    void SetFilter(std::optional<FileFilter> filter);
    /// Lists the folder again.
    void Refresh();
    /// Goes into a sub-folder of the current one; false (and stays) when there is none of that name.
    bool Enter(std::string_view folderName);
    /// Goes to the parent folder; false at the root.
    bool Up();

    /// The file a confirmation with `name` (in the current folder, or a full path) picks, or
    /// nothing: loading needs an existing file; saving needs a name in an existing folder and
    /// gets the filter's extension when the name lacks it.
    std::optional<fs::path> Choose(std::string_view name, FileDialogMode mode) const;

private:
    bool Matches(const fs::path& file) const;
    fs::path current;
    std::optional<FileFilter> fileFilter;
    std::vector<Entry> listing;
    std::string failure;
};

}  // namespace velvane
