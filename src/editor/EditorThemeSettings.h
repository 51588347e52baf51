#pragma once
// The theme window of a theme change row (-1: the level's starting theme): the theme number,
// chosen from the list of themes, and the design choices of the change (LevelDesignEditor).
// The record is edited in place in the editor core. While the window is open the editor view
// shows the record's theme and styles (the camera rig holds them); closing gives the view back.
#include <string>
#include <vector>

#include "editor/EditorWindows.h"
#include "level/ThemeCapsule.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class EditorCameraManager;
class LevelDesignEditor;

/// One entry of the list of themes: its name and its picture.
struct ThemeOptions {
    std::string name;
    Ref<Image> indicator;
};

class EditorThemeSettings : public Component, public ThemeWindow {
public:
    int editingCapsule = -1;  // the row of the record being edited; -1 the starting theme
    Ref<Editor1> editorCore;
    Ref<LevelDesignEditor> designEditor;
    Ref<Image> themeIndicator;      // the chosen theme's picture
    Ref<Label> themeName, title;    // the chosen theme's name; what is being edited
    Ref<SceneObject> effectWindow;  // the window
    Ref<SceneObject> deleteButton;
    Ref<SceneObject> themeWindow;   // the list of themes
    std::vector<ThemeOptions> themes;
    Ref<EditorCameraManager> preview;

    void EditTheme(int y) override;
    /// Shows the list of themes.
    void SetTheme();
    /// From the list: the record takes theme `Theme` and loses its design choices.
    void ChangeTheme(int Theme);
    void Close();
    /// Removes the record and its marker (never the starting theme's).
    void Delete();
    bool Shown() const { return effectWindow && effectWindow->activeSelf(); }

private:
    /// The record at the remembered row, or null.
    ThemeCapsule* Record() const;
    int RecordIndex() const;
    void ShowTheme(int theme);
    void Hide();
};

}  // namespace velvane
