/*
 * Slides or drops a group of tiles while keeping the ground, obstacle and visuals grids in step
 * with them. Each trigger first makes sure the child cells are recorded, then takes the ball's
 * maps from its caller and refuses a group that has already started. A slide rewrites the grids at
 * once and then animates, whereas a fall animates at once and clears the grids when the ball has
 * advanced one unit. Past the middle of a slide the group triggers the neighbours of its new
 * place, so a push can run along a chain of auto-movers.
 */
#include "world/ManagerDynamicGroups.h"

#include <algorithm>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "core/SharedCurve.h"
#include "world/TileGenerator.h"

namespace velvane {

namespace {

/// Neighbours an arriving group looks at, in this order: ahead, left, right, behind.
constexpr glm::ivec2 kAutoDirections[4] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};

}  // namespace

void ManagerDynamicGroups::Start() { Record(); }

void ManagerDynamicGroups::Record() {
    // The tiles are added after the component (the whole group is filled at once), so they are
    // taken on the first frame, or at a trigger that comes earlier.
    if (recorded) return;
    recorded = true;
    for (SceneObject* child : gameObject().children()) {
        const glm::vec3 p = child->transform.position();
        // World positions are rounded to whole cells because StepIsFree compares cells for
        // equality.
        poses.push_back({RoundToInt(TrackColumnOfX(p.x)), RoundToInt(p.z)});
        childs.emplace_back(child);
    }
    for (DynamicMove* d : gameObject().GetComponentsInChildren<DynamicMove>()) blocks.emplace_back(d);
}

void ManagerDynamicGroups::Update() {
    if (gameObject().ChildCount() == 0) Destroy(&gameObject());  // its tiles were removed behind the ball
}

bool ManagerDynamicGroups::StepIsFree(int x, int z) const {
    BallMaps* ge = gameEvents.Get();
    const TileGenerator* tg = tileGenerator.Get();
    if (!ge || !tg) return false;
    for (const glm::ivec2& pos : poses) {
        const glm::ivec2 target{pos.x + x, pos.y + z};
        if (target.y >= ge->GroundCells().Rows()) return false;
        // All tiles step together, so the group's own cells do not block it. With tiles in columns
        // 1 and 2 stepping by 1, column 2 passes here and only column 3 is looked up in the grid.
        if (std::find(poses.begin(), poses.end(), target) != poses.end()) continue;  // one of its own cells
        if (!tg->levelVisuals.Contains(VisualsColumn(target.x), target.y)) return false;
        if (tg->levelVisuals(VisualsColumn(target.x), target.y).Tile) return false;
    }
    return true;
}

void ManagerDynamicGroups::ObstacleCells(int c, int r, int x, int z, int p, bool stamp) {
    const TileGenerator* tg = tileGenerator.Get();
    const LevelDecompiler* ld = levelDecompiler.Get();
    BallMaps* ge = gameEvents.Get();
    if (!tg || !ld || !ge) return;
    // The object is read from the tile's recorded cell (c, r) even when its blocks are stamped at
    // the shifted place. enemyID and collisionID both count from 1.
    const dataCapsule* cell = tg->levelMemory.Cell(c, r);
    if (!cell || cell->enemyID < 1 || cell->enemyID > int(tg->objs.size())) return;
    const int k = tg->objs[size_t(cell->enemyID - 1)].collisionID;
    if (k < 1 || k > int(ld->collisionBlock.size())) return;
    for (const CollisionBlock& b : ld->collisionBlock[size_t(k - 1)].block) {
        const int column = ObstacleColumn(c + x + b.x), row = r + z + b.z;
        if (!ge->ObstacleCells().Contains(b.yLayer, column, row)) continue;
        // The row compared with p is the block's, not the tile's. With p = 7, a tile in row 7
        // whose block has z = 1 loses that block in row 8, while its floor in row 7 stays.
        if (stamp) ge->ObstacleCells()(b.yLayer, column, row) = b.collisionType;
        else if (row > p) ge->ObstacleCells()(b.yLayer, column, row) = kEmpty;
    }
}

void ManagerDynamicGroups::UpdateCollisions(int x, int z, int p, bool falling) {
    BallMaps* ge = gameEvents.Get();
    TileGenerator* tg = tileGenerator.Get();
    if (!ge || !tg) return;
    // Every row is greater than -1, so a falling group spares none.
    if (falling) p = -1;
    struct Kept {
        Storage slot;
        glm::ivec2 to;
    };
    std::vector<Kept> kept;
    for (const glm::ivec2& pos : poses) {
        const int c = pos.x, r = pos.y;
        if (r > p && ge->GroundCells().Contains(GroundColumn(c), r)) ge->GroundCells()(GroundColumn(c), r) = kHole;
        ObstacleCells(c, r, 0, 0, p, false);
        if (Storage* slot = tg->levelVisuals.At(VisualsColumn(c), r)) {
            // Slots are copied out first because one tile's target may be another tile's old slot;
            // written in this loop, it could be emptied again by a later pass.
            if (!falling) kept.push_back({slot->Copy(), {VisualsColumn(c + x), r + z}});
            *slot = Storage{};
        }
    }
    if (falling) return;
    // Floor is stamped only after all old cells are cleared. For tiles in columns 1 and 2 stepping
    // by 1, a single loop could put floor in column 2 for the first tile and then turn it into a
    // hole for the second.
    for (const glm::ivec2& pos : poses) {
        const int column = GroundColumn(pos.x + x), row = pos.y + z;
        if (ge->GroundCells().Contains(column, row)) ge->GroundCells()(column, row) = kFloor;
        ObstacleCells(pos.x, pos.y, x, z, p, true);
    }
    for (Kept& k : kept)
        if (Storage* slot = tg->levelVisuals.At(k.to.x, k.to.y)) *slot = std::move(k.slot);
}

void ManagerDynamicGroups::TriggerGroup(BallMaps* gm, int activated, SceneObject* player) {
    Record();
    point = activated;
    gameEvents = ComponentRef<BallMaps>::Of(gm);
    if (started()) return;
    StartRoutine(FallCheck(player));
    // Only the fall's handle is kept; started() tests it, so a second trigger cannot start another
    // fall.
    running = StartRoutine(Fall());
}

void ManagerDynamicGroups::TriggerGroup(int x, int y, BallMaps* gm, int activated, int activatedX) {
    Record();
    if (groupType != GroupType::mover) return;
    point = activated;
    gameEvents = ComponentRef<BallMaps>::Of(gm);
    if (started() || !StepIsFree(x, y)) return;
    // The arrow's marker is looked up before UpdateCollisions runs, since that empties the group's
    // old visuals slots.
    if (TileGenerator* tg = tileGenerator.Get())
        if (const Storage* arrow = tg->levelVisuals.At(VisualsColumnOfObstacle(activatedX), activated);
            arrow && arrow->Tile)
            if (auto* marker = arrow->Tile->GetComponentInChildren<MoverVisual>()) marker->Active();
    // Rows up to the ball's keep their floor at the old place: the ball is not dropped while
    // it still stands on them.
    UpdateCollisions(x, y, point, false);
    running = StartRoutine(Move(x, y));
}

void ManagerDynamicGroups::TriggerGroup(BallMaps* gm) {
    Record();
    gameEvents = ComponentRef<BallMaps>::Of(gm);
    if (groupType != GroupType::moverAuto || !moverActivator || started() || !StepIsFree(autoX, autoY)) return;
    moverActivator->Active();
    UpdateCollisions(autoX, autoY, -1, false);
    running = StartRoutine(Move(autoX, autoY));
}

Routine ManagerDynamicGroups::FallCheck(Ref<SceneObject> player) {
    if (!player) co_return;
    const float startZ = player->transform.position().z;
    while (true) {
        co_await NextFrame();
        // The player is tested again after each wait because it may be gone by then.
        if (!player) co_return;
        if (player->transform.position().z >= startZ + 1) break;
    }
    UpdateCollisions(0, 0, point, true);
}

Routine ManagerDynamicGroups::Fall() {
    Transform& t = transform();
    const glm::vec3 position = t.localPosition;
    const glm::vec3 angles = t.localEulerAngles();
    if (activeMaterial)
        for (const Ref<SceneObject>& child : childs)
            if (child)
                if (auto* r = child->GetComponent<MeshRenderer>()) r->sharedMaterial = activeMaterial;
    float progress = 0;
    while (progress < 1) {
        progress = std::min(1.0f, progress + Time::DeltaTime());
        t.localPosition = {position.x, SharedCurve(0, progress) * 1.7f, position.z};
        t.SetLocalEulerAngles({SharedCurve(1, progress) * 0.75f, angles.y, angles.z});
        co_await NextFrame();
    }
    Destroy(&gameObject());
}

Routine ManagerDynamicGroups::Move(int x, int z) {
    for (const Ref<DynamicMove>& block : blocks)
        if (block) block->Trigger(false, x, z);
    Transform& t = transform();
    const glm::vec3 start = t.position();
    const glm::vec3 step{float(x), 0.0f, float(z)};
    float progress = 0;
    bool neighboursTold = false;
    while (progress < 1) {
        progress = std::min(1.0f, progress + Time::DeltaTime() * kMoveSpeed);
        // Each frame is placed from the fixed start, so rounding errors do not pile up. At 60
        // frames a second progress grows by about 0.092, so the neighbours are told on the sixth
        // frame and the eleventh reaches 1.
        t.SetPosition(start + step * SharedCurve(2, progress));
        if (progress > 0.5f && !neighboursTold) {
            // Once is enough: every group it reaches is already running after the first call.
            neighboursTold = true;
            AutoTrigger(x, z);
        }
        co_await NextFrame();
    }
}

void ManagerDynamicGroups::AutoTrigger(int x, int z) {
    const TileGenerator* tg = tileGenerator.Get();
    if (!tg) return;
    BallMaps* gm = gameEvents.Get();
    for (const glm::ivec2& pos : poses)
        for (const glm::ivec2& d : kAutoDirections) {
            // poses still holds the cells from before the move, so the step is added to look
            // around the new place.
            const int column = VisualsColumn(pos.x + x + d.x), row = pos.y + z + d.y;
            if (!tg->levelVisuals.Contains(column, row)) continue;
            SceneObject* tile = tg->levelVisuals(column, row).Tile.Get();
            if (!tile) continue;
            if (auto* group = tile->GetComponentInParent<ManagerDynamicGroups>()) group->TriggerGroup(gm);
        }
}

}  // namespace velvane
