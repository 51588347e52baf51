// The editor core's pointer: painting and erasing over many cells, the marker tools, the row
// selection, and the double tap that opens an object's property panel.
#include <cmath>

#include "editor/Editor1.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {

std::optional<glm::ivec2> Editor1::CellAtScreen(const glm::vec2& screen) const {
    const Camera* camera = mainCamera.Get();
    if (!camera) return std::nullopt;
    const glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
    const int x = RoundToInt(world.x), y = RoundToInt(world.z);
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return std::nullopt;
    return glm::ivec2(x, y);
}

std::optional<glm::vec2> Editor1::ScreenOfCell(int x, int y) const {
    const Camera* camera = mainCamera.Get();
    if (!camera || x < 0 || x >= kColumns || y < 0 || y >= kRows) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint({float(x), 0.0f, float(y)});
    if (p.x < 0 || p.y < 0 || p.x >= float(camera->pixelWidth()) || p.y >= float(camera->pixelHeight()))
        return std::nullopt;
    return glm::vec2(p.x, p.y);
}

void Editor1::Update() {
    // A window or panel opened by an edit has closed: its changes are that edit's step.
    if (awaitingWindow && !cantInteract) {
        awaitingWindow = false;
        CommitStep();
    }
    HandlePointer();
}

void Editor1::HandlePointer() {
    const bool held = Input::GetMouseButton(0), down = Input::GetMouseButtonDown(0);
    hovered = CellAtScreen(Input::mousePosition());
    if (!held) {
        // The stroke ended: it is one step.
        if (StepOpen() && !awaitingWindow && lastPaintCell) CommitStep();
        lastPaintCell.reset();
        selectionAnchor.reset();
    }
    if (cantInteract || canBuild == kNothing) return;
    if (canBuild == kRowSelection) {
        if (!hovered) return;
        if (down) selectionAnchor = hovered->y;
        if (held && selectionAnchor) SelectRows(*selectionAnchor, hovered->y);
        return;
    }
    // Ground, enemies and items paint while the button is held; the row tools act on a press
    // (the theme tool's window takes the pointer at once, so a held press opens it only once).
    const bool painting = canBuild <= kItems;
    if (!((held && painting) || (down && !painting)) || !hovered) return;
    if (canBuild <= kItems) {
        if (!StepOpen()) BeginStep(placementIndex == 0 ? "Erase" : "Paint");
        // A quick drag passes cells between two frames: the stroke covers them too.
        if (lastPaintCell && !down) PaintAlong(*lastPaintCell, *hovered);
        else PressCell(hovered->x, hovered->y);
        lastPaintCell = hovered;
        return;
    }
    PressCell(hovered->x, hovered->y);
}

void Editor1::PaintAlong(glm::ivec2 from, glm::ivec2 to) {
    if (from == to) return;  // the cell was done in the last frame
    const glm::ivec2 d = to - from;
    const int steps = std::max(std::abs(d.x), std::abs(d.y));
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        PressCell(RoundToInt(float(from.x) + float(d.x) * t), RoundToInt(float(from.y) + float(d.y) * t));
    }
}

void Editor1::PressCell(int x, int y) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows || canBuild == kNothing) return;
    // A press outside a stroke is a step of its own.
    const bool ownStep = !StepOpen() && canBuild <= kItems;
    if (ownStep) BeginStep(placementIndex == 0 ? "Erase" : "Paint");
    if (placementIndex == 0) Erase(x, y);
    else Place(x, y);
    if (ownStep) CommitStep();
    if (placementIndex == 0) return;
    if (!HasGround(x, y)) return;
    if (customCheck.Running() && CustomCheckX == x && CustomCheckY == y) return;
    StartCheck(x, y);
}

void Editor1::Erase(int x, int y) {
    Object& node = MutableNode(x, y);
    dataCapsule& cell = MutableCell(x, y);
    const bool asEnemy = node.shown && node.interactionType == 1, asItem = node.shown && node.interactionType == 2;
    if (canBuild == kGround) {
        if (!node.ground || node.shown) return;
        TouchCell(x, y);
        cell.ID = 0;
        if (node.placement) Destroy(node.placement.Get());
        node.placement = nullptr;
        node.ground = nullptr;
    } else if (canBuild == kEnemies || canBuild == kItems) {
        if (!node.ground) return;
        // The enemy eraser also takes items; the item eraser never takes an enemy.
        if (!(asItem || (asEnemy && canBuild == kEnemies))) return;
        TouchCell(x, y);
        if (asItem) {
            if (cell.enemyID == 100 || cell.enemyID == 123) --gems;
            if (cell.enemyID == 102) --crowns;
        }
        cell.enemyID = 0;
        if (node.item) Destroy(node.item.Get());
        node.item = nullptr;
        node.shown = nullptr;
    } else {
        return;
    }
    Notify();
}

void Editor1::Place(int x, int y) {
    const Object& node = Node(x, y);
    switch (canBuild) {
        case kGround:
            if (node.ground) return;
            TouchCell(x, y);
            SetTile(placementIndex, placementArgs, x, y, kGround, true);
            break;
        case kEnemies:
        case kItems:
            if (!node.ground || node.shown) return;
            TouchCell(x, y);
            SetTile(placementIndex, placementArgs, x, y, canBuild, true);
            break;
        case kThemes: SetTheme(y); return;
        case kStart: SetLevelStartPos(y); return;
        case kFilters: SetFilter(y); return;
        default: return;
    }
    Notify();
}

void Editor1::StartCheck(int x, int y) {
    customCheck.Stop();
    CustomCheckX = x;
    CustomCheckY = y;
    customCheck = StartRoutine(CustomCheck(x, y));
}

Routine Editor1::CustomCheck(int x, int y) {
    co_await NextFrame();
    float window = 1.0f;
    while (window > 0) {
        if (Input::GetMouseButtonDown(0)) {
            const std::optional<glm::ivec2> cell = CellAtScreen(Input::mousePosition());
            if (cell && *cell == glm::ivec2(x, y) && CellAt(x, y).enemyID != 0) OpenPanel(x, y);
            co_return;
        }
        window -= Time::DeltaTime();
        co_await NextFrame();
    }
}

void Editor1::OpenPanel(int x, int y) {
    const dataCapsule& cell = CellAt(x, y);
    int kind = -1;
    switch (cell.enemyID) {
        case 64: kind = 0; break;
        case 65:
        case 238: kind = 1; break;
        case 66: kind = 2; break;
        case 67: kind = 3; break;
        case 224: kind = 4; break;
        case 242: kind = 5; break;
        default: break;
    }
    ObjectPanels* panels = objManager.Get();
    if (kind < 0 || !panels) {
        cantInteract = false;
        return;
    }
    // The panel writes the cell's argument text; the step ends when it closes.
    BeginStep("Object settings");
    TouchCell(x, y);
    cantInteract = true;
    awaitingWindow = true;
    SceneObject* preview = kind <= 1 ? Node(x, y).item.Get() : nullptr;
    panels->EditObjData(std::uint8_t(kind), *this, cell.enemyArgs, x, y, preview);
}

}  // namespace velvane
