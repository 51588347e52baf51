#pragma once
// Lays the editor out for the window's shape: in a wide window the palette stands on the left
// and the tools on the right of the grid; in a tall one the tools go on top and the palette
// below. The strip of theme and filter changes stands at the right of the grid. The tools flow
// into rows that fit their panel, and the editor camera is sized and placed so the five
// columns sit in the middle of what the panels leave free.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace velvane {

class EditorLayout : public Component {
public:
    static constexpr float kSideWidth = 340;      // palette and tools panels of a wide window
    static constexpr float kStatusHeight = 64;
    static constexpr float kTimelineWidth = 200;  // the strip of changes
    static constexpr float kTallTimelineWidth = 170;
    static constexpr float kTallToolsHeight = 230;
    static constexpr float kTallPaletteHeight = 400;
    static constexpr float kCellsAcross = 8.0f;   // columns, waveform and margins the view holds
    static constexpr float kRowsUp = 12.0f;       // rows a wide window shows at least
    static constexpr float kTallRowsUp = 8.0f;    // and a tall one
    static constexpr float kRowsBelow = 1.5f;     // rows shown below the camera's row

    Ref<UiRect> palette, tools, status;
    Ref<UiRect> timeline;  // optional
    Ref<Camera> camera;
    glm::vec2 toolSize{150, 44};
    float gap = 6;

    bool Tall() const;
    /// What the panels leave free for the grid, in screen pixels.
    UiBox GridArea() const;
    /// Places everything for the current screen (done whenever its size changes).
    void Arrange();

protected:
    void LateUpdate() override;

private:
    /// Returns the height the rows take.
    float Flow(UiRect& panel) const;
    void PlaceCamera() const;
    glm::ivec2 arranged{0, 0};
};

}  // namespace velvane
