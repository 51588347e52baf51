/*
 * Moves the level settings between the editor's header fields and the widgets of the window.
 * SetSettings copies the header into the widgets without notifying; the Check methods show or
 * clear the reason beside a field. The text setters run the same check and then hand the text to
 * Store, which records a step in the editor if the text really changed. Starting a play and
 * opening the theme window are passed on to the engine and the editor.
 */
#include "editor/LevelSettingsManager.h"

#include <cstdio>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/EditorAutosave.h"
#include "editor/HeaderFieldCheck.h"
#include "level/LevelHeader.h"
#include "platform/Engine.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// 8.5 becomes "8.500". The buffer takes 31 characters and the terminator; snprintf cuts longer
// output instead of running past the end.
std::string ThreeDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(v));
    return text;
}

// "null" is the header's word for none: the field shows nothing then, and nothing typed is kept
// as "null" again, so a level whose name or password was never set is saved as before.
std::string AsTyped(const std::string& field) { return field == "null" ? "" : field; }
std::string Kept(std::string_view typed) { return typed.empty() ? "null" : std::string(typed); }

// The header may hold fewer fields than asked for. A missing one reads as empty text, kept in a
// static because a reference is returned. The field number must not be negative.
const std::string& FieldOf(const Editor1& e, int field) {
    static const std::string none;
    return field < int(e.levelSettings.size()) ? e.levelSettings[size_t(field)] : none;
}

}  // namespace

void LevelSettingsManager::SetSettings() {
    Editor1* e = editor.Get();
    if (!e) return;
    if (TextInput* f = levelName.Get()) f->SetTextWithoutNotify(AsTyped(FieldOf(*e, LevelHeader::kName)));
    if (TextInput* f = levelPassword.Get()) f->SetTextWithoutNotify(AsTyped(FieldOf(*e, LevelHeader::kPassword)));
    const std::string& speed = FieldOf(*e, LevelHeader::kSpeed);
    if (TextInput* f = levelSpeed.Get()) f->SetTextWithoutNotify(speed);
    // A stored speed that does not read as a positive number leaves the slider where it was, while
    // the text field still shows it.
    if (Slider* s = speedSlider.Get())
        if (auto v = HeaderFieldCheck::ReadSpeed(speed)) s->SetValueWithoutNotify(*v);
    if (SceneObject* mark = portalCheckmark.Get()) mark->SetActive(FieldOf(*e, LevelHeader::kStartPortal) == "true");
    // The fields now show stored text, so a reason left by refused typing no longer applies.
    for (const Ref<Label>* reason : {&nameReason, &passwordReason, &speedReason}) ShowReason(*reason, "");
}

void LevelSettingsManager::ShowWindow(bool enable) {
    if (SceneObject* w = mainWindow.Get()) w->SetActive(enable);
    // The grid takes no presses while the window is open.
    if (Editor1* e = editor.Get()) e->cantInteract = enable;
    if (enable) SetSettings();
}

bool LevelSettingsManager::Shown() const { return mainWindow && mainWindow->activeSelf(); }

void LevelSettingsManager::ShowReason(const Ref<Label>& label, const std::string& reason) {
    if (Label* l = label.Get()) l->SetText(reason.empty() ? "" : "<color=#FF7A7A>" + reason + "</color>");
}

void LevelSettingsManager::Store(int field, std::string value, const char* what) {
    Editor1* e = editor.Get();
    if (!e) return;
    // Fills up with empty texts as far as this field: a header of 3 fields grows to 6 when field 5
    // is stored.
    if (field >= int(e->levelSettings.size())) e->levelSettings.resize(size_t(field) + 1);
    // Storing the same text again ends here, so it adds no undo step.
    if (e->levelSettings[size_t(field)] == value) return;
    // The assignment has to stand between BeginStep and CommitStep to belong to the step.
    e->BeginStep(what);
    e->levelSettings[size_t(field)] = std::move(value);
    e->CommitStep();
}

void LevelSettingsManager::CheckName(std::string_view text) {
    ShowReason(nameReason, HeaderFieldCheck::TextProblem(text).value_or(""));
}
void LevelSettingsManager::CheckPassword(std::string_view text) {
    ShowReason(passwordReason, HeaderFieldCheck::TextProblem(text).value_or(""));
}
void LevelSettingsManager::CheckSpeed(std::string_view text) {
    ShowReason(speedReason, HeaderFieldCheck::SpeedProblem(text).value_or(""));
}

bool LevelSettingsManager::SetName(std::string_view name) {
    CheckName(name);
    // CheckName only updates the label, so the test is made again here to decide whether to store.
    // Empty text passes it and is stored as "null".
    if (HeaderFieldCheck::TextProblem(name)) return false;
    Store(LevelHeader::kName, Kept(name), "Level name");
    return true;
}

bool LevelSettingsManager::SetPassword(std::string_view password) {
    CheckPassword(password);
    if (HeaderFieldCheck::TextProblem(password)) return false;
    Store(LevelHeader::kPassword, Kept(password), "Edit password");
    return true;
}

bool LevelSettingsManager::SetLevelSpeed(std::string_view speed) {
    CheckSpeed(speed);
    const std::optional<float> v = HeaderFieldCheck::ReadSpeed(speed);
    if (!v) return false;
    // A typed "20" is stored as "12.500" and a typed "3" as "6.000". The text field and the slider
    // are then set to the clamped value, so the window shows what is stored.
    const std::string text = ThreeDecimals(std::clamp(*v, kMinSpeed, kMaxSpeed));
    if (TextInput* f = levelSpeed.Get()) f->SetTextWithoutNotify(text);
    if (Slider* s = speedSlider.Get()) s->SetValueWithoutNotify(std::clamp(*v, kMinSpeed, kMaxSpeed));
    Store(LevelHeader::kSpeed, text, "Level speed");
    return true;
}

void LevelSettingsManager::SetLevelSpeed(float speed) {
    const std::string text = ThreeDecimals(speed);
    if (TextInput* f = levelSpeed.Get()) f->SetTextWithoutNotify(text);
    // The slider's value has replaced the text in the field, so a reason given for that text must
    // go.
    ShowReason(speedReason, "");
    Store(LevelHeader::kSpeed, text, "Level speed");
}

void LevelSettingsManager::LoadGame() {
    // Comes before the scene load, so that the autosave is written while the editor is still
    // there. The static values below are likewise set first, ready for the scene that is loaded.
    if (Editor1* e = editor.Get())
        if (EditorAutosave* autosave = e->GetComponent<EditorAutosave>()) autosave->WriteNow();
    MainValues::editor = true;
    MainValues::startPos = 0;
    engine().LoadScene(1);
}

void LevelSettingsManager::SetTheme() {
    // Through the editor, so that what the theme window changes is one undo step.
    if (Editor1* e = editor.Get()) e->OpenTheme(-1);
}

}  // namespace velvane
