/*
 * Edits one theme record of the level in place, found by its row. EditTheme remembers the row and
 * opens the window; later actions look the record up again, so no pointer is kept that a change to
 * the core's list could make stale. The design editor and the camera's preview are told of the
 * record, and both ways of closing give interaction back to the core and release the preview.
 */
#include "editor/EditorThemeSettings.h"

#include <algorithm>

#include "editor/Editor1.h"
#include "editor/EditorCameraManager.h"
#include "editor/LevelDesignEditor.h"

namespace velvane {

namespace {
void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

int EditorThemeSettings::RecordIndex() const {
    const Editor1* e = editorCore.Get();
    if (!e) return -1;
    const auto it = std::find_if(e->themes.begin(), e->themes.end(),
                                 [&](const ThemeCapsule& t) { return t.Tile == editingCapsule; });
    return it == e->themes.end() ? -1 : int(it - e->themes.begin());
}

// The pointer leads into the core's vector and is good only until that vector changes; use it at
// once and do not store it.
ThemeCapsule* EditorThemeSettings::Record() const {
    const int index = RecordIndex();
    return index < 0 ? nullptr : &editorCore->themes[size_t(index)];
}

void EditorThemeSettings::EditTheme(int y) {
    Show(effectWindow, true);
    Show(themeWindow, false);
    Show(deleteButton, y != -1);
    // Record() and RecordIndex() search by this row, so it has to be set before they are called
    // below.
    editingCapsule = y;
    if (Label* t = title.Get())
        t->SetText(y == -1 ? "Starting theme" : "Theme change at row " + std::to_string(y));
    const ThemeCapsule* record = Record();
    if (!record) return;
    ShowTheme(record->ThemeID);
    if (LevelDesignEditor* designs = designEditor.Get()) designs->UpdateTheme(record->ThemeID, RecordIndex());
    if (EditorCameraManager* view = preview.Get()) view->HoldTheme(y);
}

void EditorThemeSettings::SetTheme() { Show(themeWindow, true); }

void EditorThemeSettings::ChangeTheme(int Theme) {
    Show(themeWindow, false);
    ThemeCapsule* record = Record();
    // ThemeID is a single byte: without the upper limit 256 would be stored as 0. The list has
    // already closed when a number is refused.
    if (!record || Theme < 0 || Theme > 255) return;
    record->ThemeID = std::uint8_t(Theme);
    // Another theme offers other styles: the choices made for the old one go.
    record->levelDesign = {LevelDesign::New(0, 0)};
    // Comes after the reset above, so the design editor is updated with the record's new theme and
    // cleared choices in place.
    if (LevelDesignEditor* designs = designEditor.Get()) designs->UpdateTheme(Theme, RecordIndex());
    ShowTheme(Theme);
}

void EditorThemeSettings::ShowTheme(int theme) {
    // A theme number beyond the table is still shown, by its number and a dark grey picture, and
    // the record keeps it.
    const ThemeOptions* option = theme >= 0 && size_t(theme) < themes.size() ? &themes[size_t(theme)] : nullptr;
    if (Image* shown = themeIndicator.Get()) {
        const Image* picture = option ? option->indicator.Get() : nullptr;
        shown->sprite = picture ? picture->sprite : nullptr;
        shown->color = picture ? picture->color : Color{0.3f, 0.3f, 0.3f, 1};
    }
    if (Label* name = themeName.Get())
        name->SetText(option ? option->name : "Theme " + std::to_string(theme) + " (not in this game's table)");
}

void EditorThemeSettings::Hide() {
    Show(themeWindow, false);
    Show(effectWindow, false);
    if (EditorCameraManager* view = preview.Get()) view->ReleaseTheme();
}

void EditorThemeSettings::Close() {
    if (Editor1* e = editorCore.Get()) e->Interactable(true);
    Hide();
}

// For the starting theme this does the same as Close. The row is passed to the core, which removes
// the record.
void EditorThemeSettings::Delete() {
    Editor1* e = editorCore.Get();
    if (e) e->Interactable(true);
    // The starting theme stays: a level always starts with one.
    if (e && editingCapsule != -1) e->ClearThemeInteraction(editingCapsule);
    Hide();
}

}  // namespace velvane
