// Enemy placement: every tile that generation makes gets its removal component, and the track
// object of its cell (if any) is created on it by the cell's enemy ID.
#include <array>
#include <string>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/BesideTrack.h"
#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/LaserBlock.h"
#include "objects/MoverVisual.h"
#include "objects/ObjDefinitions.h"
#include "objects/ProgressAnimation.h"
#include "objects/TvGate.h"
#include "objects/Turret.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "world/ManagerDynamicGroups.h"
#include "world/DestroyObj.h"
#include "world/RandomLanes.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// Markers 104..107 and 108..111 by their last digits: turn about the vertical axis and, for an
// auto-mover, the step it gives its group (columns, rows).
constexpr std::array<float, 4> kMarkerTurn{270, 0, 90, 180};
// Shares its index with kMarkerTurn, so the turn and the step must be changed together: index 2
// turns the marker by 90 degrees and steps one column up.
constexpr std::array<std::array<int, 2>, 4> kAutoStep{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};

// Slot of `main` holding the marker template; PlaceSpecial is given slots 1 to 6.
constexpr int kMarkerMain = 0;
constexpr glm::quat kNoTurn(1, 0, 0, 0);

}  // namespace

// Sets up removal before looking at the cell, so a tile without a track object, or without a cell,
// is still removed. `forcedInstance` only decides which object carries the removal component; the
// track object is attached to `tile` either way.
void TileGenerator::GenerateEnemy(int x, int z, SceneObject* tile, SceneObject* forcedInstance) {
    if (!tile) return;
    SceneObject& holder = forcedInstance ? *forcedInstance : *tile;
    // A template that brings its own removal component has it configured here instead of a second one.
    DestroyObj* own = holder.GetComponent<DestroyObj>();
    DestroyObj& remover = own ? *own : holder.AddComponent<DestroyObj>();
    remover.progressPos = levelProgress;
    remover.deletePos = MainValues::deletePos;

    const dataCapsule* cell = CellAt(x, z);
    if (!cell) return;
    const int id = cell->enemyID;
    // IDs 108 to 111 are markers only on a tile whose parent is an auto-mover group; elsewhere
    // they go on to the catalogue entry of that ID. GenerateMoverBase therefore has to set the
    // group type before it fills the region. ID 110, for example, gives index 2.
    if (id >= 108 && id <= 246) {
        SceneObject* parent = tile->parent();
        auto* group = parent ? parent->GetComponent<ManagerDynamicGroups>() : nullptr;
        if (group && group->groupType == GroupType::moverAuto && id <= 111) {
            PlaceMarker(*tile, id - 108, group);
            return;
        }
    }
    switch (id) {
        case 0: return;
        case 64: PlaceSpecial(x, z, *tile, 1, cell->enemyArgs, id); return;
        case 65: PlaceSpecial(x, z, *tile, 2, cell->enemyArgs, id); return;
        case 66: PlaceSpecial(x, z, *tile, 3, cell->enemyArgs, id); return;
        case 67: PlaceSpecial(x, z, *tile, 4, cell->enemyArgs, id); return;
        case 224: PlaceSpecial(x, z, *tile, 5, cell->enemyArgs, id); return;
        case 238: PlaceSpecial(x, z, *tile, 6, cell->enemyArgs, id); return;
        case 104:
        case 105:
        case 106:
        case 107: PlaceMarker(*tile, id - 104, nullptr); return;
        case 246: PlaceRandomLookA(x, z, *tile); return;
        case 247: PlaceRandomLookB(x, z, *tile); return;
        default:
            // An ID beyond the catalogue places nothing. The remover goes along because the object
            // may bring its own removal distance.
            if (id >= 1 && id <= int(objs.size())) PlaceFromCatalogue(x, z, *tile, objs[id - 1], remover);
            return;
    }
}

// Creates the template as a child of the tile, so it is removed with it, records it in the cell's
// visuals and hands the cell's arguments to the component its ID calls for. IDs 65 and 238 both
// take the default branch. If the template lacks the component, the object stays but its arguments
// go unused.
void TileGenerator::PlaceSpecial(int x, int z, SceneObject& tile, int mainIndex, const std::string& args, int id) {
    if (mainIndex >= int(main.size()) || !main[mainIndex]) return;
    SceneObject& obj = engine().Instantiate(*main[mainIndex], tile.transform.position(), kNoTurn, &tile);
    levelVisuals(VisualsColumn(x), z).Enemy = &obj;
    switch (id) {
        case 64:
            if (auto* t = obj.GetComponent<Turret>()) t->SetUp(args, x, z, this);
            break;
        case 66:
            if (auto* l = obj.GetComponent<LaserBlock>()) l->SetUp(args, x, z, this);
            break;
        case 67:
            if (auto* d = obj.GetComponent<DoorGate>()) d->SetUp(args, x, z, this);
            break;
        case 224:
            if (auto* t = obj.GetComponent<TvGate>()) t->SetUp(args, x, z);
            break;
        default:
            if (auto* b = obj.GetComponent<ButtonPlate>()) b->SetUp(args);
            break;
    }
}

// `turnIndex` indexes both tables unchecked and must be 0 to 3; the callers get it by subtracting
// 104 or 108 from the ID. With a null group the marker is only placed and turned.
void TileGenerator::PlaceMarker(SceneObject& tile, int turnIndex, ManagerDynamicGroups* group) {
    if (main.empty() || !main[kMarkerMain]) return;
    SceneObject& marker = engine().Instantiate(*main[kMarkerMain], tile.transform.position(),
                                               EulerToQuat({0, kMarkerTurn[turnIndex], 0}), &tile);
    if (!group) return;
    // Each marker in a region writes these same group fields, so among several the one placed last
    // decides the step and the activator.
    group->autoX = kAutoStep[turnIndex][0];
    group->autoY = kAutoStep[turnIndex][1];
    auto* visual = marker.GetComponentInChildren<MoverVisual>(true);
    group->moverActivator = visual;
    // The same material GenerateMoverBase gives the tiles of an auto-mover group, so marker and
    // tiles match.
    if (visual && materials.size() > 3) visual->SetMaterial(materials[3]);
}

// Creates the catalogue's object on the tile, with scale and rotation from its entry instead of
// the template's, then ties its animation, removal distance and materials to this cell. An entry
// without a template leaves the cell's visuals untouched.
void TileGenerator::PlaceFromCatalogue(int x, int z, SceneObject& tile, const EnemySet& e, DestroyObj& remover) {
    if (!e.instance) return;
    SceneObject& obj = engine().Instantiate(*e.instance, tile.transform.position(), kNoTurn, &tile);
    obj.transform.SetRotation(kNoTurn);
    obj.transform.localScale = e.mod.scaleModifier;
    obj.transform.SetEulerAngles(e.mod.rotationModifier);
    BesideTrack::Place(obj, x, z);
    Storage& slot = levelVisuals(VisualsColumn(x), z);
    slot.Enemy = &obj;
    slot.Tile = &tile;
    if (auto* anim = obj.GetComponent<Animation>()) {
        anim->startPosition = float(z);
        // Added to the template's own offset, not put in its place: 2 there and 0.5 in the
        // catalogue give 2.5.
        anim->focalOffset += e.mod.animationOffset;
    }
    auto* defs = obj.GetComponent<ObjDefinitions>();
    if (!defs) return;
    // Replaces the general distance GenerateEnemy has just set; objects without definitions keep
    // that one.
    remover.deletePos = defs->enemySe.deletePos;
    // Parts of the object drawn in the tile's current material (our renderers have one slot).
    auto* tileRenderer = tile.GetComponent<MeshRenderer>();
    if (!tileRenderer) return;
    const auto& shadow = defs->enemySe.shadow;
    const auto& slots = defs->enemySe.materialIndex;
    for (size_t i = 0; i < shadow.size(); ++i) {
        MeshRenderer* r = shadow[i].Get();
        // Only parts whose slot number is 0 take the tile's material. With slots {0, 1} and three
        // parts, the first changes, the second is left alone and the third has no slot and is
        // skipped.
        if (r && i < slots.size() && slots[i] == 0) r->sharedMaterial = tileRenderer->sharedMaterial;
    }
}

void TileGenerator::PlaceRandomLookA(int x, int z, SceneObject& tile) {
    if (objs.size() < 246 || !objs[245].instance) return;
    static const char* const kClips[] = {"zhuanshi_0", "zhuanshi", "zhuanshi_1"};
    // The draw has to stay within 1 to 3, because r - 1 picks one of the three clip names.
    const int r = Random::Global().Range(1, 4);
    SceneObject& obj = engine().Instantiate(*objs[245].instance, tile.transform.position(), kNoTurn, &tile);
    BesideTrack::Place(obj, x, z);
    levelVisuals(VisualsColumn(x), z).Enemy = &obj;
    if (auto* anim = obj.GetComponent<Animation>()) {
        anim->startPosition = float(z);
        anim->animationName = kClips[r - 1];
    }
}

// Like PlaceRandomLookA, but the drawn number is itself the clip's name, the catalogue's animation
// offset is added, and the object is not passed to BesideTrack. If the template is missing, it
// returns before drawing, so no lane is marked.
void TileGenerator::PlaceRandomLookB(int x, int z, SceneObject& tile) {
    if (objs.size() < 247 || !objs[246].instance) return;
    const int r = Random::Global().Range(1, 7);
    SceneObject& obj = engine().Instantiate(*objs[246].instance, tile.transform.position(), kNoTurn, &tile);
    levelVisuals(VisualsColumn(x), z).Enemy = &obj;
    if (auto* anim = obj.GetComponent<Animation>()) {
        anim->startPosition = float(z);
        anim->focalOffset += objs[246].mod.animationOffset;
        anim->animationName = std::to_string(r);
    }
    // Passes on the number that chose the clip, so the mark agrees with the look on screen: a draw
    // of 4 plays clip "4" and is marked as 4. It is marked even if the object has no Animation.
    RandomLanes::MarkRandomObstacle(MainValues::randers, x, z, r);
}

}  // namespace velvane
