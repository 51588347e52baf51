#pragma once
// The windows the editor core hands over to: the theme and filter windows of a change row and
// the property panels of configurable objects. They are built on the core (which sets
// `cantInteract` while one is open; the window clears it when it closes), and reached through
// these interfaces, so the core does not depend on how each window is made.
#include <cstdint>
#include <string>

namespace velvane {

class ObjectDataHost;
class SceneObject;

/// The theme window (EditTheme) of the theme change record at a row; -1 is the starting theme.
class ThemeWindow {
public:
    virtual ~ThemeWindow() = default;
    virtual void EditTheme(int y) = 0;
};

/// The filter window of the filter change record at a row.
class FilterWindow {
public:
    virtual ~FilterWindow() = default;
    virtual void EditFilter(int y) = 0;
};

/// The dispatcher of the object property panels: opens the panel of editor kind `objType`
/// (0 turret, 1 floor or TV button, 2 laser block, 3 door gate, 4 TV gate, 5 leaning piece)
/// for the cell (x, y) with its argument text; `obj` is the object's scene object (turret and
/// buttons only, else null).
class ObjectPanels {
public:
    virtual ~ObjectPanels() = default;
    virtual void EditObjData(std::uint8_t objType, ObjectDataHost& editor, const std::string& args, int x, int y,
                             SceneObject* obj) = 0;
};

}  // namespace velvane
