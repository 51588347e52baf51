/*
 * Runs the window that edits one filter record and mirrors that record in the editor view.
 * EditFilter remembers the row, and the other methods look the record up again by it, so no
 * pointer is kept between calls. ShowIndicators and Preview both walk the table of filter kinds,
 * reading each kind's switch through its member pointer. Close and Delete give the pointer back to
 * the editor and end in Hide, which also turns the previewed filters off.
 */
#include "editor/EditorFilterSettings.h"

#include <algorithm>
#include <optional>

#include "editor/Editor1.h"
#include "editor/FilterKindFields.h"
#include "editor/FilterValueEditor.h"
#include "platform/Log.h"

namespace velvane {

const Color EditorFilterSettings::kOn{0.4f, 1, 0.4f, 1};
const Color EditorFilterSettings::kOff{1, 0.4f, 0.4f, 1};

namespace {

/// The change text of one kind of the record, as the getters write it.
std::string ChangeText(const FilterCapsule& r, FilterKind kind) {
    switch (kind) {
        case FilterKind::GrayScale: return r.GetGrayScale();
        case FilterKind::ChromaticAberration: return r.GetChromaticAberration();
        case FilterKind::Negative: return r.GetNegative();
        case FilterKind::Glitch: return r.GetGlitch();
        case FilterKind::ScanLines: return r.GetScanLines();
        case FilterKind::HueShift: return r.GetHueShifting();
    }
    return {};
}

}  // namespace

// The result points into the editor's filter list, so it must not be kept across anything that
// adds or removes records. Null when there is no editor or no record at the row.
FilterCapsule* EditorFilterSettings::editingFilter() const {
    Editor1* e = editorCore.Get();
    if (!e) return nullptr;
    const auto it = std::find_if(e->filters.begin(), e->filters.end(),
                                 [&](const FilterCapsule& f) { return f.Tile == editingCapsule; });
    return it == e->filters.end() ? nullptr : &*it;
}

Image* EditorFilterSettings::IndicatorOf(FilterKind kind) const {
    switch (kind) {
        case FilterKind::GrayScale: return grayScaleIndicator.Get();
        case FilterKind::ChromaticAberration: return chromaticIndicator.Get();
        case FilterKind::Negative: return negativeIndicator.Get();
        case FilterKind::Glitch: return glitchIndicator.Get();
        case FilterKind::ScanLines: return linesIndicator.Get();
        case FilterKind::HueShift: return hueShiftIndicator.Get();
    }
    return nullptr;
}

void EditorFilterSettings::EditFilter(int y) {
    if (effectWindow) effectWindow->SetActive(true);
    // Must be set before ShowIndicators and Preview, which find their record by this row.
    editingCapsule = y;
    if (Label* t = title.Get()) t->SetText("Filter change at row " + std::to_string(y));
    // Sub-windows left open for another row are closed, so editing starts from the main window.
    for (const Ref<FilterValueEditor>& sub : subWindows)
        if (sub && sub->editorWindow) sub->editorWindow->SetActive(false);
    ShowIndicators();
    Preview();
}

void EditorFilterSettings::ShowIndicators() {
    const FilterCapsule* record = editingFilter();
    for (const FilterKindFields& k : FilterKindTable())
        if (Image* indicator = IndicatorOf(k.kind)) indicator->color = record && record->*k.use ? kOn : kOff;
}

void EditorFilterSettings::Preview() {
    FilterManager* view = preview.Get();
    if (!view) return;
    const FilterCapsule* record = editingFilter();
    for (const FilterKindFields& k : FilterKindTable()) {
        // With no record, each kind in the table is hidden, which clears the view.
        if (!record || !(record->*k.use)) {
            view->Hide(k.kind);
            continue;
        }
        std::optional<FilterChange> change;
        // Text that does not parse is logged and leaves change empty. That kind is then skipped,
        // so the view keeps what it showed for it, and the remaining kinds are still handled.
        try {
            change = FilterChange::Parse(ChangeText(*record, k.kind));
        } catch (const FormatError& e) {
            Log::Error(std::string("Filter preview: ") + e.what());
        }
        if (!change) continue;
        const bool endPage = std::any_of(subWindows.begin(), subWindows.end(), [&](const Ref<FilterValueEditor>& s) {
            return s && s->kind == k.kind && s->Open() && !s->start;
        });
        // The still picture is taken from the start values, so copying the end over them shows the
        // end page: a change from 0 to 1 is then drawn at 1.
        if (endPage) change->start = change->end;
        view->ShowStill(*change);
    }
}

void EditorFilterSettings::Hide() {
    for (const Ref<FilterValueEditor>& sub : subWindows)
        if (sub && sub->editorWindow) sub->editorWindow->SetActive(false);
    if (effectWindow) effectWindow->SetActive(false);
    if (FilterManager* view = preview.Get()) view->DisableAll();
}

void EditorFilterSettings::Close() {
    if (Editor1* e = editorCore.Get()) e->Interactable(true);
    // Checked before hiding, because a record with no filter switched on has to go through Delete,
    // which does its own hiding. A missing record just closes the window.
    if (const FilterCapsule* record = editingFilter(); record && !UsesAnyFilter(*record)) {
        Delete();
        return;
    }
    Hide();
}

void EditorFilterSettings::Delete() {
    if (Editor1* e = editorCore.Get()) {
        e->Interactable(true);
        // Uses the remembered row, so it works whether or not the record is still in the list.
        e->ClearFilterInteraction(editingCapsule);
    }
    Hide();
}

}  // namespace velvane
