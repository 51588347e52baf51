/*
 * Keeps the scene supplied with track rows: a new grid or a restart resets the cell visuals,
 * button presses and lane marks, places an end piece and builds the first 40 rows, then the frame
 * update adds rows as the marker moves on. creationStep ties the two phases together: it holds the
 * last row handled, so the update continues where the first batch stopped. Both phases build
 * through BuildRow, which makes the five cells of one row in column order.
 */
#include "world/TileGenerator.h"

#include <vector>

#include "objects/ButtonPlate.h"
#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "world/RandomLanes.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
constexpr int kFirstRows = 40;
}

SceneObject* TileGenerator::ObjectAt(int visualsColumn, int row) const {
    const Storage* slot = levelVisuals.At(visualsColumn, row);
    return slot ? slot->Enemy.Get() : nullptr;
}

TileGenerator::TileGenerator() { fillStack.reserve(64); }

void TileGenerator::Awake() { levelProgress = MainValues::levelProgress; }

const dataCapsule* TileGenerator::CellAt(int x, int z) const {
    if (z >= DataRows()) return nullptr;
    return levelMemory.Cell(x, z);
}

void TileGenerator::SetValues(LevelMemory loadOut, int levelLength) {
    // The grid has to be in place first, because DataRows() and the mending below read it.
    levelMemory = std::move(loadOut);
    levelProgress = MainValues::levelProgress;
    // The run never starts over a hole. An empty row 2 gets a tile too: it has no cell to mend.
    if (DataRows() > 2) {
        if (dataCapsule* first = levelMemory.Cell(2, 2)) {
            if (first->ID == 0) first->ID = 1;
        } else {
            dataCapsule filled;
            filled.ID = 1;
            filled.Args.clear();
            filled.enemyArgs.clear();
            levelMemory[2][2] = filled;
        }
    }
    levelVisuals.Clear();
    ButtonPlate::ForgetPresses();
    RandomLanes::Clear(MainValues::randers);
    starterPos = RoundToInt(MainValues::startPos);
    // With starterPos 0 this is 39, so UpdateTile() goes on with row 40.
    creationStep = starterPos + kFirstRows - 1;
    PlaceEnd(float(levelLength));
    CreateFirstRows();
}

void TileGenerator::Restart() {
    for (auto& column : checkedTile) column.fill(false);
    // A copy of the list, so that destroying children cannot disturb the loop. It runs before
    // PlaceEnd(), whose new piece is a child too and would otherwise be destroyed with the rest.
    const std::vector<SceneObject*> children = gameObject().children();
    for (SceneObject* child : children) engine().Destroy(child);
    levelVisuals.Clear();
    ButtonPlate::SetPresses(startPresses);  // pressed as at the start: none, or a checkpoint's
    RandomLanes::Clear(MainValues::randers);  // its random pieces mark their lanes anew
    PlaceEnd(MainValues::levelLength);
    creationStep = starterPos + kFirstRows - 1;
    CreateFirstRows();
}

void TileGenerator::PlaceEnd(float z) {
    if (ends.empty()) return;
    // The last entry is a fallback, chosen only when it is the only one.
    const int index = Random::Global().Range(0, int(ends.size()) - 1);
    if (!ends[index]) return;
    engine().Instantiate(*ends[index], {0, 0, z}, glm::quat(1, 0, 0, 0), &gameObject());
}

void TileGenerator::CreateFirstRows() {
    for (int r = starterPos; r < starterPos + kFirstRows; ++r)
        if (float(r) < MainValues::levelLength + 1 && r < DataRows()) BuildRow(r);
}

void TileGenerator::BuildRow(int z) {
    for (int x = 0; x < 5; ++x) GenerateStaticTile(x, z);
}

void TileGenerator::UpdateTile() {
    if (MainValues::loose || float(creationStep) >= MainValues::levelLength - 1) return;
    SceneObject* progress = levelProgress.Get();
    if (!progress) return;
    // With spawnOffset 3 and row 39 done, a marker at z 36.5 gives 39.5 > 39 and row 40 is due; at
    // exactly 36 nothing happens yet.
    if (progress->transform.position().z + spawnOffset > float(creationStep)) {
        ++creationStep;
        if (creationStep < DataRows()) BuildRow(creationStep);
    }
}

}  // namespace velvane
