#pragma once
// The filter window of a filter change row: the six filters, each shown light green while the
// record switches it on and light red while not, each opened in its own sub-window
// (FilterValueEditor). The record is edited in place in the editor core; a record left with no
// filter does not survive the window. While the window is open the editor view shows the
// record's filters, still, at the values of the page being edited; closing switches them off.
#include <array>
#include <vector>

#include "editor/EditorWindows.h"
#include "level/FilterCapsule.h"
#include "look/FilterManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class FilterValueEditor;

class EditorFilterSettings : public Component, public FilterWindow {
public:
    static const Color kOn, kOff;  // light green, light red

    int editingCapsule = -1;  // the row of the record being edited
    Ref<Editor1> editorCore;
    Ref<SceneObject> effectWindow;
    Ref<Label> title;
    Ref<Image> grayScaleIndicator, chromaticIndicator, negativeIndicator, linesIndicator, glitchIndicator,
        hueShiftIndicator;
    std::vector<Ref<FilterValueEditor>> subWindows;
    Ref<FilterManager> preview;  // the editor view's filters

    void EditFilter(int y) override;
    /// Frees the pointer; a record that switches no filter on is deleted; hides the window.
    void Close();
    /// Removes the record and its marker and hides the window.
    void Delete();
    bool Shown() const { return effectWindow && effectWindow->activeSelf(); }

    /// The record at the remembered row (what the window edits), or null.
    FilterCapsule* editingFilter() const;
    /// The indicator image of a kind.
    Image* IndicatorOf(FilterKind kind) const;
    /// Colours the six indicators after the record.
    void ShowIndicators();
    /// Shows the record's filters on the editor view, the kind whose end page is open at its
    /// end values, the others at their start values.
    void Preview();

private:
    void Hide();
};

}  // namespace velvane
