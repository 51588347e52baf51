#include "platform/backends/imguiFilePicker.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace velvane {
namespace {

constexpr const char* kPopup = "###velvane-file-picker";

}  // namespace

void ImGuiFilePicker::Open(const FilePicker& picker) {
    shown = true;
    mode = picker.mode();
    title = picker.title();
    button = picker.buttonText();
    std::error_code ec;
    const fs::path start = !lastFolder.empty() && fs::is_directory(lastFolder, ec) ? lastFolder : Files::DataFolder();
    browser.emplace(start, picker.filter());
    name.clear();
    message.clear();
    focusName = mode == FileDialogMode::Save;
    ImGui::OpenPopup(kPopup);
}

void ImGuiFilePicker::Close() {
    if (browser) lastFolder = browser->folder();
    shown = false;
    ImGui::CloseCurrentPopup();
}

void ImGuiFilePicker::Confirm(FilePicker& picker, const std::string& chosenName) {
    if (const auto path = browser->Choose(chosenName, mode)) {
        picker.Confirm(path->string());
        Close();
        return;
    }
    if (browser->Enter(chosenName)) {  // a folder's name opens it
        name.clear();
        message.clear();
        return;
    }
    message = chosenName.empty() ? "Choose a file." : mode == FileDialogMode::Load ? "There is no such file." : "Cannot save there.";
}

void ImGuiFilePicker::Draw(FilePicker& picker) {
    // A dialog opened (or replaced by another) since the last frame starts afresh.
    const bool sameDialog = shown && picker.isOpen() && picker.mode() == mode && picker.title() == title &&
                            picker.buttonText() == button;
    if (!picker.isOpen()) {
        // Answered elsewhere (the game gave up on it): take the dialog down, or its modal would
        // go on blocking the interface unseen.
        if (shown && ImGui::BeginPopupModal((title + kPopup).c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings)) {
            ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        if (shown) lastFolder = browser->folder();
        shown = false;
        return;
    }
    if (!sameDialog) Open(picker);

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(std::max(320.0f, io.DisplaySize.x * 0.6f), std::max(240.0f, io.DisplaySize.y * 0.7f)),
                             ImGuiCond_Appearing);
    const std::string windowTitle = title + kPopup;
    if (!ImGui::BeginPopupModal(windowTitle.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::OpenPopup(kPopup);  // closed from outside ImGui's knowledge: show it again next frame
        return;
    }

    if (ImGui::Button("Up")) {
        browser->Up();
        message.clear();
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(browser->folder().string().c_str());

    const float footer = ImGui::GetFrameHeightWithSpacing() * 3 + ImGui::GetTextLineHeightWithSpacing();
    ImGui::BeginChild("##entries", ImVec2(0, -footer), true);
    std::optional<std::string> enter, confirm;
    for (const FileBrowser::Entry& e : browser->entries()) {
        const std::string label = e.isFolder ? e.name + "/" : e.name;
        if (ImGui::Selectable(label.c_str(), !e.isFolder && e.name == name, ImGuiSelectableFlags_AllowDoubleClick)) {
            if (e.isFolder) enter = e.name;  // one tap opens a folder (touch screens have no double tap)
            else {
                name = e.name;
                message.clear();
                if (ImGui::IsMouseDoubleClicked(0)) confirm = e.name;
            }
        }
    }
    if (browser->entries().empty()) ImGui::TextDisabled("%s", browser->error().empty() ? "(empty)" : browser->error().c_str());
    ImGui::EndChild();
    if (enter) {
        browser->Enter(*enter);
        message.clear();
    }

    ImGui::SetNextItemWidth(-1);
    // Saving is mostly typing a name: the field has the keys at once. (Not when loading, where a
    // touch screen would pop its keyboard up over the list.)
    if (focusName) ImGui::SetKeyboardFocusHere();
    focusName = false;
    if (ImGui::InputTextWithHint("##name", "file name", &name, ImGuiInputTextFlags_EnterReturnsTrue)) confirm = name;
    if (const auto& filter = browser->filter())
        ImGui::TextDisabled("%s (*%s)", filter->name.c_str(), filter->extension.c_str());
    else
        ImGui::TextDisabled("all files");
    if (!message.empty()) {
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(1, 0.45f, 0.4f, 1), "%s", message.c_str());
    }
    if (ImGui::Button(button.empty() ? "OK" : button.c_str())) confirm = name;
    ImGui::SameLine();
    const bool cancel = ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    if (cancel) {
        picker.Cancel();
        Close();
    } else if (confirm) {
        Confirm(picker, *confirm);
    }
    ImGui::EndPopup();
}

}  // namespace velvane
