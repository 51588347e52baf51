#pragma once
// Undo and redo of the editor's edits. One step is what one action of the level maker changed:
// the cells (a whole painting stroke is one step) and, when they changed, the change records,
// the header fields and the start position, each before and after.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "level/FilterCapsule.h"
#include "level/LevelData.h"
#include "level/ThemeCapsule.h"

namespace velvane {

struct CellChange {
    int x = 0, y = 0;
    dataCapsule before, after;
};

/// What the editor holds beside the grid. Records are kept without their markers.
struct EditRecords {
    std::vector<ThemeCapsule> themes;
    std::vector<FilterCapsule> filters;
    std::vector<std::string> settings;
    float startPos = 0;
};

struct EditStep {
    std::string what;                 // "Paint", "Erase", "Theme", ... for the buttons' tooltips
    std::vector<CellChange> cells;
    std::optional<EditRecords> before, after;  // both set when the records changed
    bool Empty() const { return cells.empty() && !before; }
};

class EditHistory {
public:
    /// Steps kept; the oldest go first.
    static constexpr std::size_t kDepth = 256;

    /// A new step: the steps that were undone are gone. An empty step is dropped.
    void Push(EditStep step);
    /// The step to revert, now redoable; null when there is none.
    const EditStep* Undo();
    /// The step to apply again; null when there is none.
    const EditStep* Redo();
    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    const EditStep* NextUndo() const { return CanUndo() ? &steps[done - 1] : nullptr; }
    const EditStep* NextRedo() const { return CanRedo() ? &steps[done] : nullptr; }
    void Clear();

    /// Changes with every push, undo and redo: what autosave and the saved mark compare.
    std::uint64_t Revision() const { return revision; }
    void MarkSaved() { savedRevision = revision; }
    /// What is held differs from the saved file (a restored recovery copy).
    void MarkUnsaved() { savedRevision = ~std::uint64_t(0); }
    bool Unsaved() const { return revision != savedRevision; }

private:
    std::deque<EditStep> steps;
    std::size_t done = 0;  // steps[0 .. done) are applied
    std::uint64_t revision = 0;
    std::uint64_t savedRevision = 0;
    std::uint64_t nextRevision = 1;
};

}  // namespace velvane
