#pragma once
// The interface's widgets as a person meets them on the screen: in the order they are drawn
// (top-level canvases by sortingOrder, each tree in child order, a later widget on top of an
// earlier one), each with the part of its rectangle that shows, clipped by the scroll panels it
// sits in. The window backend and the headless pointer router both decide with it which widget
// a press lands on, so a press works the same with and without a window.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ui.h"

namespace velvane {

class Engine;
class SceneObject;

struct UiWidget {
    SceneObject* object = nullptr;
    UiBox box;                  // screen pixels (y up), clipped to its scroll panels and the screen
    bool takesPresses = false;  // an active button, slider, text field or scroll panel
};

/// Every object with a UiRect that shows some of itself now, bottom first.
std::vector<UiWidget> VisibleWidgets(Engine& engine);

/// The topmost widget taking presses whose visible part holds `point` (screen pixels, y up), or null.
SceneObject* PressTargetAt(Engine& engine, const glm::vec2& point);

/// What a widget shows in words: the plain text of its labels and of those of its children that
/// are no press-taking widgets themselves, a text field's text (or, while empty, its placeholder),
/// and its tooltip; the parts joined by " ".
std::string WidgetText(const SceneObject& object);

/// Whether `object` takes presses: an active, enabled button, slider, text field or scroll panel.
bool TakesPresses(const SceneObject& object);

}  // namespace velvane
