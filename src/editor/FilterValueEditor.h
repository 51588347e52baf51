#pragma once
// A filter sub-window of the filter window: switches one filter kind on in the record and
// edits its start values (start page), its end values (end page) and its transition length.
// One component serves the six kinds through their fields (FilterKindFields).
#include <string_view>
#include <vector>

#include "editor/FilterKindFields.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class EditorFilterSettings;

class FilterValueEditor : public Component {
public:
    static constexpr int kMaxLength = 250;

    FilterKind kind = FilterKind::Negative;
    Ref<EditorFilterSettings> filterEditor;
    Ref<SceneObject> editorWindow;        // the sub-window
    Ref<SceneObject> optionA, optionB;    // start page, end page
    Ref<Label> optionIndicator;           // "Start" or "End"
    // One slider and one field per value of the kind, for each page.
    std::vector<Ref<Slider>> slidersS, slidersE;
    std::vector<Ref<TextInput>> fieldsS, fieldsE;
    Ref<TextInput> endPos;                // the transition length in rows
    bool start = true;                    // the start page shows

    const FilterKindFields& Fields() const { return FieldsOf(kind); }
    /// Opens the sub-window: the record switches the kind on; fields and sliders show its values.
    void Edit();
    /// Between the start page and the end page.
    void Switch();
    /// Switches the kind off (a record left with no filter is deleted) and closes.
    void Remove();
    /// Closes, keeping the kind as edited.
    void Done();
    void SetEndPos(std::string_view value);
    /// Value `value` of the kind on the start or end page, from its field (a whole number,
    /// clamped to the range; anything else changes nothing) or from its slider.
    void SetValue(size_t value, bool endPage, std::string_view text);
    void SetValue(size_t value, bool endPage, float number);
    bool Open() const { return editorWindow && editorWindow->activeSelf(); }

private:
    FilterCapsule* Record() const;
    void ShowPage();
    void Fill(FilterCapsule& record);
    void Put(size_t value, bool endPage, int number);
    void Changed();
};

}  // namespace velvane
