#pragma once
// The file-picker dialog for loading or saving one file. Game code sets a filter, opens the
// dialog with a title and a confirm-button text and waits for it to close:
//
//   picker.SetFilter("Level", ".vlx");
//   picker.ShowLoadDialog("Load Velvane Remake Level", "Load");
//   co_await picker.WaitForDialog();
//   if (picker.confirmed) Open(picker.path);
//
// The window backend draws the open dialog and answers it with Confirm or Cancel. Headless, a
// scripted picker answers each dialog, at the frame after it opens, with the next queued answer;
// with none queued the dialog stays open until one is queued.
#include <deque>
#include <optional>
#include <string>

#include "platform/Routine.h"

namespace velvane {

enum class FileDialogMode { Load, Save };

struct FileFilter {
    std::string name;       // shown to the user, e.g. "Level"
    std::string extension;  // with the dot, e.g. ".vlx"
};

class FilePicker {
public:
    /// Confirmed with a path (false while open, after a cancel, or before any dialog).
    bool confirmed = false;
    std::string path;

    void SetFilter(std::string displayName, std::string extension);
    void ClearFilter() { activeFilter.reset(); }
    const std::optional<FileFilter>& filter() const { return activeFilter; }

    /// Opens a dialog (one at a time: opening another replaces the open one). Clears the last answer.
    void ShowLoadDialog(std::string title, std::string buttonText);
    void ShowSaveDialog(std::string title, std::string buttonText);
    bool isOpen() const { return open; }
    FileDialogMode mode() const { return dialogMode; }
    const std::string& title() const { return dialogTitle; }
    const std::string& buttonText() const { return dialogButton; }

    /// Waits until the open dialog has closed (at once from the next frame when none is open).
    detail::WaitAwaiter WaitForDialog() const;

    /// Closes the open dialog with a chosen file, or cancelled; ignored while none is open.
    void Confirm(std::string chosenPath);
    void Cancel();

    // Scripted answers (headless runs, tests).
    bool scripted = false;
    void QueueAnswer(std::string chosenPath) { answers.push_back(std::move(chosenPath)); }
    void QueueCancel() { answers.push_back(std::nullopt); }
    size_t queuedAnswers() const { return answers.size(); }
    /// Once per frame from the services: a scripted picker answers a dialog opened before this frame.
    void Update(uint64_t frame);

private:
    void Open(FileDialogMode m, std::string title, std::string buttonText);
    std::optional<FileFilter> activeFilter;
    bool open = false;
    FileDialogMode dialogMode = FileDialogMode::Load;
    std::string dialogTitle;
    std::string dialogButton;
    uint64_t openedAt = 0;
    uint64_t frameNow = 0;
    std::deque<std::optional<std::string>> answers;
};

}  // namespace velvane
