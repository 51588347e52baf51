#pragma once
// A group of tiles that act together: a falling group drops away once the ball rolls onto it, a
// mover group slides one cell when the ball touches an arrow, an auto-mover slides by its own
// step when a moving group arrives next to it. World generation builds the group as one root
// object whose children are the tiles and sets the references below.
//
// The group keeps the ball's collision maps (ground and obstacles, through BallMaps) and the
// cell-visuals grid of world generation in step with its tiles. A group moves or falls at most
// once per run: `running` stays set (a restart rebuilds the track).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "level/LevelDecompiler.h"
#include "objects/DynamicMove.h"
#include "objects/MoverVisual.h"
#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace velvane {

class Material;
class TileGenerator;

enum class GroupType { fragile = 0, mover = 1, moverAuto = 2, none = 3 };

class ManagerDynamicGroups : public Component, public TileGroup {
public:
    /// Move speed: a move takes 1 / 5.5 s.
    static constexpr float kMoveSpeed = 5.5f;

    GroupType groupType = GroupType::none;
    Ref<TileGenerator> tileGenerator;
    ComponentRef<BallMaps> gameEvents;      // the ball's maps, taken from the caller of a trigger
    Ref<LevelDecompiler> levelDecompiler;
    int autoX = 0, autoY = 0;                 // step of an auto-mover, in columns and rows
    Ref<MoverVisual> moverActivator;          // arrow marker of an auto-mover
    std::shared_ptr<Material> activeMaterial; // given to every tile of a falling group as it falls
    std::vector<glm::ivec2> poses;            // (track column, row) of each child
    std::vector<Ref<SceneObject>> childs;
    std::vector<Ref<DynamicMove>> blocks;
    RoutineHandle running;                    // set once the group has started to move or fall
    int point = 0;                            // row from which the ball triggered the group

    /// Falling trigger, from the ground check: the ball (`player`) reached the group in row
    /// `activated`. The group falls at once; its cells leave the maps one unit later.
    void TriggerGroup(BallMaps* gm, int activated, SceneObject* player);
    /// Mover trigger, from the obstacle check: step (x columns, y rows), the ball's row and the
    /// obstacle-map column of the arrow cell. Only mover groups move, and only to free cells.
    void TriggerGroup(int x, int y, BallMaps* gm, int activated, int activatedX);
    /// Auto trigger, from a moving group arriving next to this one.
    void TriggerGroup(BallMaps* gm);

    /// Whether every tile can take the step: within the maps' rows, onto one of the group's own
    /// cells or onto a cell of the grid without a tile object.
    bool StepIsFree(int x, int z) const;
    /// Takes the group's cells out of the maps (rows beyond `p` only; every row when falling)
    /// and, unless falling, stamps them again one step on and moves the cell visuals with them.
    void UpdateCollisions(int x, int z, int p, bool falling);
    /// The move or fall has been started (it may have ended since).
    bool started() const { return running.Id() != 0; }

protected:
    void Start() override;
    void Update() override;

private:
    /// poses, childs and blocks from the children, once.
    void Record();
    Routine FallCheck(Ref<SceneObject> player);
    Routine Fall();
    Routine Move(int x, int z);
    void AutoTrigger(int x, int z);
    /// Stamps (or clears) the obstacle cells of the object standing in grid cell (c, r), as
    /// placed at (c + x, r + z); clearing leaves rows up to `p` alone.
    void ObstacleCells(int c, int r, int x, int z, int p, bool stamp);

    bool recorded = false;
};

}  // namespace velvane
