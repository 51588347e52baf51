#pragma once
// The editor camera's rig: scrolls along the rows (the vertical axis, the wheel, a drag, the page
// keys, "go to row"), keeps its place across a visit of the play scene, and previews the theme
// in force at its row through the theme driver (or, while the theme window holds one, the
// theme change being edited), with the change's level styles.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "level/ThemeCapsule.h"
#include "look/ThemeManager.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class Editor1;

class EditorCameraManager : public Component {
public:
    static constexpr float kMaxZ = 8181;
    static constexpr float kRowsPerNotch = 3;

    Ref<Editor1> editor;
    Ref<ThemeManager> tm;
    Ref<Camera> view;  // the camera on this rig, whose view the pointer and the pages use
    float speed = 5;
    int lastTheme = 0;

    /// Keeps the camera's forward position for the next visit of the editor.
    void SavePos();
    /// The forward position.
    float Z() const;
    void SetZ(float z);
    void ScrollBy(float rows) { SetZ(Z() + rows); }
    /// Brings `row` into view: the camera's row becomes it.
    void GoToRow(int row) { SetZ(float(row)); }
    /// From a typed text: false when it is not a whole row number 0..8191.
    bool GoToRow(std::string_view text);
    /// Rows that one page of the view holds.
    float PageRows() const;
    /// The theme shown at forward position z: that of the change with the largest row below
    /// z + 0.5 (rows above -2 only; the starting change always counts), 1 when there is none.
    int PreviewTheme(float z) const;
    /// The change that PreviewTheme takes its theme from, or null.
    const ThemeCapsule* PreviewRecord(float z) const;
    /// Shows the theme change at `row` whatever the camera's row, as it is edited, until released.
    void HoldTheme(int row) { heldRow = row; }
    void ReleaseTheme() { heldRow.reset(); }
    std::optional<int> HeldTheme() const { return heldRow; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { SavePos(); }

private:
    void Scroll();
    void Preview();
    void ClearFog() const;
    std::optional<glm::vec2> dragFrom;
    std::optional<int> heldRow;
    ThemeCapsule lastShown;  // theme and styles on the view
    bool shownOnce = false;
};

/// Keeps the grid overlay's lines between the cells as the camera moves.
class GridAlign : public Component {
public:
    Ref<SceneObject> mainCamera;
    Ref<SceneObject> grid;

protected:
    void Update() override;
};

}  // namespace velvane
