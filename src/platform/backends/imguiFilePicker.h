#pragma once
// The in-app file-picker dialog drawn with Dear ImGui: the picker's title, the folder with its
// sub-folders and the files its filter lets through, a name field, the picker's confirm text and
// "Cancel". A confirmation that picks a file answers the picker; Escape cancels. The next dialog
// starts in the folder the last one was left in (the data folder at first).
#include <optional>
#include <string>

#include "platform/FileBrowser.h"

namespace velvane {

class ImGuiFilePicker {
public:
    /// Between ImGui::NewFrame and ImGui::Render, every frame: shows the picker's open dialog.
    void Draw(FilePicker& picker);
    bool isOpen() const { return shown; }

private:
    void Open(const FilePicker& picker);
    void Confirm(FilePicker& picker, const std::string& name);
    void Close();

    bool shown = false;
    FileDialogMode mode = FileDialogMode::Load;
    std::string title, button;
    std::optional<FileBrowser> browser;
    fs::path lastFolder;
    std::string name;
    std::string message;
    bool focusName = false;
};

}  // namespace velvane
