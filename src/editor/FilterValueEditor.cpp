/*
 * Edits one filter kind directly in the record that the filter window has open; there is no
 * separate copy to confirm or discard. Edit switches the kind on and fills the controls, and the
 * setters then clamp each input, store it and write the kept value back to the field. Each
 * completed edit ends in Changed, which refreshes the window's indicators and preview. The record
 * is fetched anew in each method, since the window may have none open.
 */
#include "editor/FilterValueEditor.h"

#include <algorithm>

#include "core/MainValues.h"
#include "editor/EditorFilterSettings.h"
#include "objects/ArgText.h"
#include "platform/MathUtil.h"

namespace velvane {

FilterCapsule* FilterValueEditor::Record() const {
    const EditorFilterSettings* window = filterEditor.Get();
    return window ? window->editingFilter() : nullptr;
}

void FilterValueEditor::Edit() {
    FilterCapsule* record = Record();
    if (!record) return;
    record->*Fields().use = true;
    Fill(*record);
    if (editorWindow) editorWindow->SetActive(true);
    start = true;
    ShowPage();
    Changed();
}

// Loads both pages at once, so Switch only has to change which one is visible. The controls are
// set without notifying, so filling them does not count as an edit.
void FilterValueEditor::Fill(FilterCapsule& record) {
    const auto& values = Fields().values;
    for (size_t i = 0; i < values.size(); ++i) {
        Put(i, false, record.*values[i].start);
        Put(i, true, record.*values[i].end);
    }
    if (TextInput* f = endPos.Get()) f->SetTextWithoutNotify(std::to_string(RoundToInt(record.*Fields().length)));
}

void FilterValueEditor::Put(size_t value, bool endPage, int number) {
    const auto& sliders = endPage ? slidersE : slidersS;
    const auto& fields = endPage ? fieldsE : fieldsS;
    // The lists are filled from outside and may be shorter than the kind's values; a value without
    // a control is skipped.
    if (value < sliders.size())
        if (Slider* s = sliders[value].Get()) s->SetValueWithoutNotify(float(number));
    if (value < fields.size())
        if (TextInput* f = fields[value].Get()) f->SetTextWithoutNotify(std::to_string(number));
}

void FilterValueEditor::ShowPage() {
    if (optionA) optionA->SetActive(start);
    if (optionB) optionB->SetActive(!start);
    if (Label* l = optionIndicator.Get()) l->SetText(start ? "Start" : "End");
}

void FilterValueEditor::Switch() {
    start = !start;
    ShowPage();
    Changed();
}

void FilterValueEditor::Remove() {
    FilterCapsule* record = Record();
    EditorFilterSettings* window = filterEditor.Get();
    // The sub-window closes even when there is no record to change.
    if (editorWindow) editorWindow->SetActive(false);
    if (!record || !window) return;
    record->*Fields().use = false;
    if (!UsesAnyFilter(*record)) {
        // Once the window has deleted the record, the pointer to it must not be used again, so
        // this returns without Changed.
        window->Delete();
        return;
    }
    Changed();
}

// Nothing is stored here, because the setters have already written each edit to the record.
void FilterValueEditor::Done() {
    if (editorWindow) editorWindow->SetActive(false);
    Changed();
}

void FilterValueEditor::SetEndPos(std::string_view value) {
    FilterCapsule* record = Record();
    if (!record) return;
    // Typing 300 stores 250, and a negative number stores 0. Text that is no whole number leaves
    // the length alone, and the field goes back to the stored length, rounded.
    if (const std::optional<int> typed = ArgText::Int(value))
        record->*Fields().length = float(std::clamp(*typed, 0, kMaxLength));
    if (TextInput* f = endPos.Get()) f->SetTextWithoutNotify(std::to_string(RoundToInt(record->*Fields().length)));
    Changed();
}

void FilterValueEditor::SetValue(size_t value, bool endPage, std::string_view text) {
    FilterCapsule* record = Record();
    const auto& values = Fields().values;
    if (!record || value >= values.size()) return;
    const FilterValueField& v = values[value];
    // A reference into the record, so the assignment below changes the record itself; for a range
    // of 0 to 100, typing 150 stores 100 and the field then shows 100.
    std::int32_t& stored = record->*(endPage ? v.end : v.start);
    if (const std::optional<int> typed = ArgText::Int(text)) stored = std::clamp(*typed, v.min, v.max);
    Put(value, endPage, stored);  // a text that is no whole number is replaced by the value kept
    Changed();
}

void FilterValueEditor::SetValue(size_t value, bool endPage, float number) {
    FilterCapsule* record = Record();
    const auto& values = Fields().values;
    if (!record || value >= values.size()) return;
    const FilterValueField& v = values[value];
    const int rounded = std::clamp(RoundToInt(number), v.min, v.max);
    record->*(endPage ? v.end : v.start) = rounded;
    // Only the field is updated here, not through Put, which would also move the slider the number
    // came from.
    const auto& fields = endPage ? fieldsE : fieldsS;
    if (value < fields.size())
        if (TextInput* f = fields[value].Get()) f->SetTextWithoutNotify(std::to_string(rounded));
    Changed();
}

void FilterValueEditor::Changed() {
    if (EditorFilterSettings* window = filterEditor.Get()) {
        window->ShowIndicators();
        window->Preview();
    }
}

}  // namespace velvane
