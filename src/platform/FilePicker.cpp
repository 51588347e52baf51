/*
 * Holds the state of one dialog, from Open to the Confirm or Cancel that closes it. Update plays
 * queued answers through those same two calls, so scripted and drawn dialogs end alike. Waiting
 * routines watch only the open flag.
 */
#include "platform/FilePicker.h"

namespace velvane {

void FilePicker::SetFilter(std::string displayName, std::string extension) {
    activeFilter = FileFilter{std::move(displayName), std::move(extension)};
}

void FilePicker::Open(FileDialogMode m, std::string title, std::string buttonText) {
    dialogMode = m;
    dialogTitle = std::move(title);
    dialogButton = std::move(buttonText);
    confirmed = false;
    path.clear();
    open = true;
    // Uses the frame last given to Update: a dialog opened after Update(7) can be answered by
    // Update(8), but not by a second Update(7).
    openedAt = frameNow;
}

void FilePicker::ShowLoadDialog(std::string title, std::string buttonText) {
    Open(FileDialogMode::Load, std::move(title), std::move(buttonText));
}

void FilePicker::ShowSaveDialog(std::string title, std::string buttonText) {
    Open(FileDialogMode::Save, std::move(title), std::move(buttonText));
}

detail::WaitAwaiter FilePicker::WaitForDialog() const {
    return Until([this] { return !open; });
}

void FilePicker::Confirm(std::string chosenPath) {
    if (!open) return;
    open = false;
    confirmed = true;
    path = std::move(chosenPath);
}

void FilePicker::Cancel() {
    if (!open) return;
    open = false;
    confirmed = false;
    path.clear();
}

void FilePicker::Update(uint64_t frame) {
    frameNow = frame;
    if (!scripted || !open || frame <= openedAt || answers.empty()) return;
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    // An empty optional stands for a cancel; an empty string would still confirm.
    if (answer) Confirm(std::move(*answer));
    else Cancel();
}

}  // namespace velvane
