#pragma once
// The cell-visuals grid: for every cell of the track the scene objects of its tile and of the
// object standing on it, so that the ball, tile groups and track objects find them.
// Indexed [track column + 1, row]: columns 0 and 6 are spare columns beside the track.
#include <vector>

#include "core/MainValues.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

struct Storage {
    Ref<SceneObject> Tile;
    Ref<SceneObject> Enemy;
    Storage Copy() const { return *this; }
};

class LevelVisuals {
public:
    static constexpr int columns = 7;
    static constexpr int rows = GlobalValues::kMaxRows;

    LevelVisuals() : slots(static_cast<size_t>(columns) * rows) {}

    bool Contains(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
    /// The slot (no range check, like a plain array).
    Storage& operator()(int column, int row) { return slots[static_cast<size_t>(row) * columns + column]; }
    const Storage& operator()(int column, int row) const { return slots[static_cast<size_t>(row) * columns + column]; }
    /// The slot, or nullptr outside the grid.
    Storage* At(int column, int row) { return Contains(column, row) ? &(*this)(column, row) : nullptr; }
    const Storage* At(int column, int row) const { return Contains(column, row) ? &(*this)(column, row) : nullptr; }
    /// Every slot empty again.
    void Clear() {
        for (Storage& s : slots) s = Storage{};
    }

private:
    std::vector<Storage> slots;
};

}  // namespace velvane
