/*
 * Moves the editor camera along the rows and keeps the theme preview in step with it. Update first
 * runs Scroll, which gathers the frame's input into one position, then Preview, which picks the
 * theme record for that position and passes it to the theme manager only when the look differs
 * from the last one. Positions go through SetZ, which holds the limits. The last position outlives
 * the component in MainValues, written by SavePos and read back in Start. GridAlign separately
 * moves the grid overlay after the camera.
 */
#include "editor/EditorCameraManager.h"

#include <algorithm>
#include <string>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace velvane {

using GlobalValues::MainValues;

void EditorCameraManager::Start() {
    SetZ(MainValues::lastEditorPos);
    // The fog is cleared after the theme change, since applying a theme can switch it on again.
    if (ThemeManager* themes = tm.Get()) themes->ChangeTheme(0, false);
    ClearFog();
}

void EditorCameraManager::ClearFog() const {
    // The editor looks straight down from above the rows: a theme's fog, made for a view along
    // the track, would hide every cell in it.
    Services::Of(engine()).renderSettings.fog = false;
}

float EditorCameraManager::Z() const { return transform().localPosition.z; }

void EditorCameraManager::SetZ(float z) { transform().localPosition.z = std::clamp(z, 0.0f, kMaxZ); }

void EditorCameraManager::SavePos() { MainValues::lastEditorPos = Z(); }

// Text that does not parse and rows out of range both give false and leave the camera alone. An
// accepted row beyond kMaxZ still stops at that limit.
bool EditorCameraManager::GoToRow(std::string_view text) {
    try {
        const int row = MainValues::GetCI().ParseInt(text);
        if (row < 0 || row >= Editor1::kRows) return false;
        GoToRow(row);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

float EditorCameraManager::PageRows() const {
    const Camera* camera = view.Get();
    // An orthographic view is twice its size high; two rows are held back so that neighbouring
    // pages overlap. A size of 6 gives 12 - 2 = 10 rows, and a very small view still moves by 1.
    return camera && camera->orthographic ? std::max(1.0f, 2.0f * camera->orthographicSize - 2.0f) : 10.0f;
}

void EditorCameraManager::Update() {
    Scroll();
    Preview();
}

void EditorCameraManager::Scroll() {
    const Editor1* e = editor.Get();
    const bool blocked = e && e->cantInteract;  // a window is open: its fields take the keys
    float z = Z() + Input::GetAxis("Vertical") * Time::DeltaTime() * speed * 10.0f;
    if (!blocked) {
        z += Input::mouseScrollDelta() * kRowsPerNotch;
        if (Input::GetKeyDown(KeyCode::PageUp)) z += PageRows();
        if (Input::GetKeyDown(KeyCode::PageDown)) z -= PageRows();
        // Home and End assign instead of adding, so they override the axis, wheel and page
        // movement of the same frame.
        if (Input::GetKeyDown(KeyCode::Home)) z = 0;
        if (Input::GetKeyDown(KeyCode::End) && e) z = float(Editor1::LevelLength(e->levelData));
    }
    // A drag with the right or middle button (or the left one while no tool is chosen) pulls
    // the rows along with the pointer.
    const bool dragging = Input::GetMouseButton(1) || Input::GetMouseButton(2) ||
                          (Input::GetMouseButton(0) && e && e->canBuild == Editor1::kNothing && !blocked);
    const Camera* camera = view.Get();
    if (dragging && camera) {
        const glm::vec2 at(Input::mousePosition());
        // The first frame of a drag only records the pointer. Later, both points are projected
        // from the same camera position, so their difference is pointer movement alone: 2 rows
        // forward lowers z by 2, and the row stays under the pointer.
        if (dragFrom) {
            const float near = camera->nearClipPlane;
            const float from = camera->ScreenToWorldPoint({dragFrom->x, dragFrom->y, near}).z;
            const float to = camera->ScreenToWorldPoint({at.x, at.y, near}).z;
            z -= to - from;
        }
        dragFrom = at;
    } else {
        // Forgetting the point keeps the next drag from jumping by the distance moved in between.
        dragFrom.reset();
    }
    SetZ(z);
}

const ThemeCapsule* EditorCameraManager::PreviewRecord(float z) const {
    const Editor1* e = editor.Get();
    if (!e) return nullptr;
    const ThemeCapsule* best = nullptr;
    for (const ThemeCapsule& t : e->themes) {
        // At z = 10 the limit is 10.5, so a change at row 10 counts and one at row 11 does not.
        // Row -1 passes for any position, as z is never below 0.
        if (t.Tile <= -2 || float(t.Tile) >= z + 0.5f) continue;
        if (!best || t.Tile > best->Tile) best = &t;
    }
    return best;
}

int EditorCameraManager::PreviewTheme(float z) const {
    const ThemeCapsule* record = PreviewRecord(z);
    return record ? record->ThemeID : 1;
}

void EditorCameraManager::Preview() {
    const ThemeCapsule* record = PreviewRecord(Z());
    // The held row wins over the camera's row; if no record has that row, the one found by
    // position stays.
    if (const Editor1* e = editor.Get(); e && heldRow)
        for (const ThemeCapsule& t : e->themes)
            if (t.Tile == *heldRow) record = &t;
    ThemeCapsule look;
    look.ThemeID = record ? record->ThemeID : 1;
    look.levelDesign = record ? record->levelDesign : std::vector<LevelDesign>{};
    // Compared by value, so a record edited in place is noticed. shownOnce forces the first pass,
    // when lastShown holds nothing that was really applied.
    if (shownOnce && look.ThemeID == lastShown.ThemeID && look.levelDesign == lastShown.levelDesign) return;
    if (ThemeManager* themes = tm.Get()) themes->CompleteChange(look);
    ClearFog();
    lastTheme = look.ThemeID;
    lastShown = std::move(look);
    shownOnce = true;
}

void GridAlign::Update() {
    SceneObject* camera = mainCamera.Get();
    SceneObject* overlay = grid.Get();
    if (!camera || !overlay) return;
    glm::vec3 p = overlay->transform.localPosition;
    // Moves in whole rows: a camera at 7.4 puts the overlay at 7.5 and one at 7.6 at 8.5, half a
    // row off the whole-numbered cell centres.
    p.z = RoundHalfEven(camera->transform.position().z) + 0.5f;
    overlay->transform.localPosition = p;
}

}  // namespace velvane
