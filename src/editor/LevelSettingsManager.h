#pragma once
// The level settings window: the header fields that are not tied to the grid (name, edit
// password, speed), the start of a play of the saved level, and the starting theme. What would
// break the header is refused as it is typed, with the reason beside the field.
#include <string>
#include <string_view>

#include "editor/EditorWindows.h"
#include "platform/ComponentRef.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;

class LevelSettingsManager : public Component {
public:
    static constexpr float kMinSpeed = 6.0f;
    static constexpr float kMaxSpeed = 12.5f;

    Ref<Editor1> editor;
    ComponentRef<ThemeWindow> ets;
    Ref<SceneObject> mainWindow;
    Ref<TextInput> levelName, levelPassword, levelSpeed;
    Ref<Slider> speedSlider;
    Ref<SceneObject> portalCheckmark;
    // The reasons beside the fields (empty while what is typed can be stored).
    Ref<Label> nameReason, passwordReason, speedReason;

    /// Fills the fields from the editor's header fields.
    void SetSettings();
    void ShowWindow(bool enable);
    bool Shown() const;
    /// Store the field unless it would break the header; false (nothing stored) then.
    bool SetName(std::string_view name);
    bool SetPassword(std::string_view password);
    /// From the text field: clamped to 6..12.5 and written with three decimals.
    bool SetLevelSpeed(std::string_view speed);
    /// From the slider (its range limits it).
    void SetLevelSpeed(float speed);
    /// Shows why the typed text cannot be stored (called as the maker types).
    void CheckName(std::string_view text);
    void CheckPassword(std::string_view text);
    void CheckSpeed(std::string_view text);
    /// Plays the level as last saved from row 0; nothing is saved here (the autosave keeps
    /// what was not saved).
    void LoadGame();
    /// Opens the theme window for the starting theme.
    void SetTheme();

private:
    void Store(int field, std::string value, const char* what);
    static void ShowReason(const Ref<Label>& label, const std::string& reason);
};

}  // namespace velvane
