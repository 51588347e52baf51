#pragma once
// The editor scene's windows beyond the core's: the theme and filter windows of change rows,
// the strip of changes beside the grid and the property panels of configurable objects, each
// built into the scene and wired to the editor core.
#include <string>
#include <vector>

#include "level/ThemeCapsule.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class EditorCameraManager;
class Engine;
class FilterManager;
class ThemeManager;

struct EditorWindowHosts {
    Engine& engine;
    SceneObject& windows;  // the canvas of what opens over the panels
    SceneObject& canvas;   // the canvas of the panels
    Editor1& editor;
    EditorCameraManager& camera;
    ThemeManager& themes;
    FilterManager& filters;
};

/// One design category as authored: its name and options (assets/editor-designs.json).
struct DesignCategory {
    std::string name;
    DesignSettings settings;
};

void BuildThemeWindow(const EditorWindowHosts& hosts, const std::vector<DesignCategory>& designs);
void BuildFilterWindow(const EditorWindowHosts& hosts);
/// The strip of changes; returns its rectangle for the layout.
UiRect& BuildTimeline(const EditorWindowHosts& hosts);
void BuildObjectPanels(const EditorWindowHosts& hosts);

}  // namespace velvane
