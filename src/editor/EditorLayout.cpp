#include "editor/EditorLayout.h"

#include <algorithm>

#include "platform/Services.h"
#include "platform/Transform.h"

namespace velvane {

namespace {

void Anchor(UiRect& r, glm::vec2 min, glm::vec2 max, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    r.anchorMin = min;
    r.anchorMax = max;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
}

}  // namespace

bool EditorLayout::Tall() const {
    const ScreenState& s = Services::Of(engine()).screen;
    return s.height > s.width;
}

void EditorLayout::LateUpdate() {
    const ScreenState& s = Services::Of(engine()).screen;
    if (arranged == glm::ivec2(s.width, s.height)) return;
    arranged = {s.width, s.height};
    Arrange();
}

void EditorLayout::Arrange() {
    UiRect* p = palette.Get();
    UiRect* t = tools.Get();
    UiRect* st = status.Get();
    if (!p || !t || !st) return;
    if (Tall()) {
        Anchor(*t, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTallToolsHeight});
        Anchor(*p, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kTallPaletteHeight});
        Anchor(*st, {0, 0}, {1, 0}, {0.5f, 0}, {0, kTallPaletteHeight}, {0, kStatusHeight});
    } else {
        Anchor(*p, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSideWidth, 0});
        Anchor(*t, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kSideWidth, 0});
        Anchor(*st, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * kSideWidth, kStatusHeight});
    }
    // A tall window's tools panel is as high as its rows of buttons.
    const float used = Flow(*t);
    if (Tall()) t->sizeDelta.y = used + gap;
    if (UiRect* line = timeline.Get()) {
        // Against the grid's right side: from the bottom (wide) or the status bar (tall) to the
        // top or the tools.
        const float bottom = Tall() ? kTallPaletteHeight + kStatusHeight : 0;
        const float top = Tall() ? t->sizeDelta.y : 0;
        const float right = Tall() ? 0 : kSideWidth;
        Anchor(*line, {1, 0}, {1, 1}, {1, 0}, {-right, bottom}, {Tall() ? kTallTimelineWidth : kTimelineWidth, -(bottom + top)});
        if (!Tall()) {
            // The status bar spans the grid only.
            st->sizeDelta.x = -2 * kSideWidth - kTimelineWidth;
            st->anchoredPosition.x = -kTimelineWidth / 2;
        }
    }
    PlaceCamera();
}

float EditorLayout::Flow(UiRect& panel) const {
    // The panel's buttons and fields, in order, row after row from its top left.
    const float width = panel.size().x;
    float x = gap, y = -gap, rowHeight = 0;
    for (SceneObject* child : panel.gameObject().children()) {
        UiRect* r = child->GetComponent<UiRect>();
        if (!r || child->tag != "flow") continue;
        const glm::vec2 size = r->sizeDelta;
        if (x > gap && x + size.x > width - gap) {
            x = gap;
            y -= rowHeight + gap;
            rowHeight = 0;
        }
        Anchor(*r, {0, 1}, {0, 1}, {0, 1}, {x, y}, size);
        x += size.x + gap;
        rowHeight = std::max(rowHeight, size.y);
    }
    return -y + rowHeight;
}

UiBox EditorLayout::GridArea() const {
    const ScreenState& s = Services::Of(engine()).screen;
    UiBox free{{0, 0}, {float(s.width), float(s.height)}};
    if (!palette || !tools || !status) return free;
    if (Tall()) {
        free.min.y = status->ScreenBox().max.y;
        free.max.y = tools->ScreenBox().min.y;
    } else {
        free.min.x = palette->ScreenBox().max.x;
        free.max.x = tools->ScreenBox().min.x;
        free.min.y = status->ScreenBox().max.y;
    }
    if (timeline) free.max.x = timeline->ScreenBox().min.x;
    return free;
}

void EditorLayout::PlaceCamera() const {
    Camera* cam = camera.Get();
    if (!cam) return;
    const ScreenState& s = Services::Of(engine()).screen;
    const UiBox free = GridArea();
    const glm::vec2 size = glm::max(free.size(), glm::vec2(1));
    // A tall window's grid is narrow: its cells are made larger for a finger, fewer rows show.
    const float rows = Tall() ? kTallRowsUp : kRowsUp;
    const float cell = std::max(8.0f, std::min(size.x / kCellsAcross, size.y / rows));
    cam->orthographic = true;
    cam->orthographicSize = float(s.height) / (2 * cell);
    // World x 2 (the middle column) under the free area's centre; the rig's row a little above
    // the free area's bottom, so the rows ahead of it fill the view.
    const glm::vec2 half = glm::vec2(float(s.width), float(s.height)) / 2.0f;
    glm::vec3 p = cam->transform().localPosition;
    p.x = 2.0f - ((free.min.x + free.max.x) / 2.0f - half.x) / cell;
    p.z = (half.y - free.min.y) / cell - kRowsBelow;
    cam->transform().localPosition = p;
}

}  // namespace velvane
