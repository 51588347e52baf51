// The editor core's undo history and its row clipboard.
#include <algorithm>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/LevelSettingsManager.h"
#include "level/LevelEvents.h"
#include "level/LevelHeader.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// The numbers and settings are compared first, and the lists are encoded only when those match.
// Themes and filters count as equal when their encoded text is equal, so a difference that Encode
// does not write makes no undo step.
bool SameRecords(const EditRecords& a, const EditRecords& b) {
    return a.startPos == b.startPos && a.settings == b.settings &&
           LevelEvents::Encode(a.themes, a.filters) == LevelEvents::Encode(b.themes, b.filters);
}

}  // namespace

// Adds the clipboard's records to a live list. Their Tile counts from the first copied row, so
// with at = 10 a record at Tile 2 lands on row 12.
template <typename Record>
void Editor1::AppendShifted(std::vector<Record>& records, const std::vector<Record>& copied, int at, int count,
                            const Ref<SceneObject>& marker, float height) {
    for (const Record& r : copied) {
        if (r.Tile >= count) continue;  // its row did not fit below the end of the grid
        Record record = r.Copy();
        record.Tile += at;
        // Made after the shift, because the marker stands at the record's final row.
        record.indicator = MakeMarker(marker, record.Tile, height);
        records.push_back(std::move(record));
    }
}

// Steps do not nest: one still open is committed first. The records are saved here as a whole, but
// cells are not, so an edit has to call TouchCell before it changes a cell.
void Editor1::BeginStep(std::string what) {
    if (open) CommitStep();
    open = OpenStep{EditStep{std::move(what), {}, {}, {}}, Records(), {}};
}

void Editor1::TouchCell(int x, int y) {
    if (!open) return;
    // try_emplace keeps the first entry, so a cell changed several times in one step still holds
    // its content from before the step. CommitStep splits the key into x and y again with % and /.
    open->touched.try_emplace(y * kColumns + x, CellAt(x, y));
}

void Editor1::CommitStep() {
    if (!open) return;
    // The step is taken out and closed before the work, so Notify at the end runs with no step
    // open.
    OpenStep o = std::move(*open);
    open.reset();
    awaitingWindow = false;
    for (const auto& [index, before] : o.touched) {
        const int x = index % kColumns, y = index / kColumns;
        // A cell that ended as it began is left out, such as one painted and erased again within
        // the step.
        if (before != CellAt(x, y)) o.step.cells.push_back({x, y, before, CellAt(x, y)});
    }
    // Row by row, then by column: the cell at x 4, y 1 comes before the one at x 0, y 2.
    std::sort(o.step.cells.begin(), o.step.cells.end(),
              [](const CellChange& a, const CellChange& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EditRecords after = Records();
    // Stored only when something differs. In a step that changed cells alone both stay empty, and
    // Revisit then leaves the records and markers untouched.
    if (!SameRecords(o.before, after)) {
        o.step.before = std::move(o.before);
        o.step.after = std::move(after);
    }
    // A step without any change leaves no entry in the history.
    if (o.step.Empty()) return;
    history.Push(std::move(o.step));
    Notify();
}

void Editor1::ApplyCells(const EditStep& step, bool forward) {
    // Every changed cell is hidden before any is shown again, so the gem and crown counters
    // never pass through a state above their caps.
    for (const CellChange& c : step.cells) HideCell(c.x, c.y);
    // Written between the two passes, so HideCell still finds the old content in the cell and
    // ShowCellContent finds the new one.
    for (const CellChange& c : step.cells) MutableCell(c.x, c.y) = forward ? c.after : c.before;
    for (const CellChange& c : step.cells) ShowCellContent(c.x, c.y);
}

void Editor1::ApplyRecords(const EditRecords& records) {
    // The markers go first, while the lists still hold the references to them; the assignments
    // below replace both lists whole.
    for (ThemeCapsule& t : themes)
        if (t.indicator) Destroy(t.indicator.Get());
    for (FilterCapsule& f : filters)
        if (f.indicator) Destroy(f.indicator.Get());
    themes = records.themes;
    filters = records.filters;
    levelSettings = records.settings;
    MainValues::startPos = records.startPos;
    RebuildMarkers();
    ShowOptionMarks();
    if (LevelSettingsManager* window = settings.Get()) window->SetSettings();
}

void Editor1::Undo() { Revisit(false); }
void Editor1::Redo() { Revisit(true); }

void Editor1::Revisit(bool forward) {
    // An open window edits a record in place: going back under it would leave it editing one
    // that is no longer there.
    if (cantInteract) {
        Say("Close the open window first");
        return;
    }
    // A step still open is closed first, so an undo in the middle of a stroke takes back what the
    // stroke has changed so far.
    CommitStep();
    const EditStep* step = forward ? history.Redo() : history.Undo();
    if (!step) return;
    ApplyCells(*step, forward);
    if (const std::optional<EditRecords>& records = forward ? step->after : step->before) ApplyRecords(*records);
    Say((forward ? "Redone: " : "Undone: ") + step->what);
    Notify();
}

// ---- Rows ---------------------------------------------------------------------------------

void Editor1::SelectRows(int first, int last) {
    first = std::clamp(first, 0, kRows - 1);
    last = std::clamp(last, 0, kRows - 1);
    // The ends may come in either order, as when dragging upwards: 9 and 4 are kept as 4 and 9.
    selectedRows = std::array<int, 2>{std::min(first, last), std::max(first, last)};
    Notify();
}

void Editor1::CopyRows() {
    if (!selectedRows) return;
    const auto [first, last] = *selectedRows;
    clipboard = RowClipboard::Copy(levelData, themes, filters, first, last);
    Say("Copied " + std::to_string(clipboard.Count()) + " rows");
}

void Editor1::CutRows() {
    if (!selectedRows) return;
    // Copied before the clearing, which removes the very cells and records the clipboard is built
    // from. The clipboard is not part of the step, so undoing a cut leaves it filled.
    CopyRows();
    BeginStep("Cut rows");
    ClearRows((*selectedRows)[0], (*selectedRows)[1]);
    CommitStep();
}

// Empties the rows in place; the rows after them do not move up.
void Editor1::DeleteRows() {
    if (!selectedRows) return;
    BeginStep("Delete rows");
    ClearRows((*selectedRows)[0], (*selectedRows)[1]);
    CommitStep();
    Say("Cleared rows " + std::to_string((*selectedRows)[0]) + " to " + std::to_string((*selectedRows)[1]));
}

// Only the first selected row matters. With rows 10 to 11 selected and five rows in the clipboard,
// rows 10 to 14 are overwritten and then selected.
bool Editor1::PasteRows() {
    if (!selectedRows || clipboard.Empty()) return false;
    const int at = (*selectedRows)[0];
    BeginStep("Paste rows");
    WriteRows(clipboard, at);
    CommitStep();
    SelectRows(at, std::min(at + clipboard.Count() - 1, kRows - 1));
    Say("Pasted " + std::to_string(clipboard.Count()) + " rows at row " + std::to_string(at));
    return true;
}

// Both ends are included. The caller opens the step, since TouchCell records nothing without one.
void Editor1::ClearRows(int first, int last) {
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < kColumns; ++x) {
            TouchCell(x, y);
            HideCell(x, y);
            MutableCell(x, y) = dataCapsule{};
        }
    const auto on = [&](const auto& r) { return r.Tile >= first && r.Tile <= last; };
    for (const ThemeCapsule& t : themes)
        if (on(t) && t.indicator) Destroy(t.indicator.Get());
    for (const FilterCapsule& f : filters)
        if (on(f) && f.indicator) Destroy(f.indicator.Get());
    std::erase_if(themes, on);
    std::erase_if(filters, on);
    Notify();
}

void Editor1::WriteRows(const RowClipboard& rows, int at) {
    // Rows past the end of the grid are cut off: five copied rows with three left in the grid
    // write three.
    const int count = std::min(rows.Count(), kRows - at);
    // This also touches every target cell for the undo step, so the loop below does not, and it
    // removes the old records there, so pasted ones do not double them.
    ClearRows(at, at + count - 1);
    for (int i = 0; i < count; ++i)
        for (int x = 0; x < kColumns; ++x) {
            MutableCell(x, at + i) = rows.rows[size_t(i)][size_t(x)];
            ShowCellContent(x, at + i);  // gems and crowns over their caps are dropped here
        }
    AppendShifted(themes, rows.themes, at, count, themeIndicator, kThemeMarkerHeight);
    AppendShifted(filters, rows.filters, at, count, filterIndicator, kFilterMarkerHeight);
}

}  // namespace velvane
