#pragma once
// The level library: lists the level files of the levels folder (renumbered first), and from a
// selected entry plays a level (scene 1; or practises it, in practice mode), edits it (scene 2, behind its edit password), deletes
// it (after asking) or exports it; it also imports level files (from the file picker or dropped
// onto the window), creates a new level and imports a fan-made level text into the editor. With
// more levels than fit on the screen a search field filters the list by name and author.
//
// Files that are no levels stay in the folder untouched; a malformed level is left out of the
// list with one line in the log; a file is only deleted when the player confirmed it.
#include <functional>
#include <string>
#include <vector>

#include "platform/FilePicker.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "ui/LevelCapsule.h"
#include "ui/LevelThumbnail.h"

namespace velvane {

class ExportCheck;
class MenuLevelDisplay;

class MenuLevelManager : public Component {
public:
    static constexpr float kEntryHeight = 80;

    LevelCapsule currentSettings;  // the selected level
    Ref<SceneObject> Template;     // one list entry, with MenuLevelDisplay
    Ref<SceneObject> dialogMenu, deleteDialogMenu, passwordDialogMenu;
    Ref<UiRect> levelList;         // parent of the entries
    std::vector<Ref<Label>> names; // show the selected level's name
    std::string password;          // as typed into the prompt

    // Beyond the library's own fields: the search, the prompt's field, the view of the list,
    // the demo level of a first start and the thumbnail colours of each theme.
    Ref<SceneObject> searchBar;
    Ref<TextInput> searchInput, passwordInput;
    Ref<UiRect> listView;
    std::string demoLevel;
    std::vector<ThumbnailPalette> palettes;
    Ref<ExportCheck> exportCheck;  // verifies a level before it is exported

    void SelectLevel(const std::string& path, const LevelCapsule& dc, MenuLevelDisplay* mld);
    /// 1 play, 2 edit, 3 delete (asks first), 4 export (verified first), 5 practice; other
    /// values do nothing.
    void ExecuteAction(int actionType);
    void EnterPassword(const std::string& input) { password = input; }
    void EditLevel();
    void DeleteDialog(bool confirmed);
    void ShowExplorer(bool exportLevel);
    void ShowExplorer2();
    void NewFile();
    /// Shows the entries whose name or author holds `text` (any letter case).
    void Search(const std::string& text);
    /// Copies a level file into the library and lists it; a file that is no level leaves nothing.
    void Import(const std::string& file);

    /// The entries in list order (hidden ones too).
    const std::vector<Ref<MenuLevelDisplay>>& entries() const { return listed; }
    /// The entries fitting in the list's view at once.
    int Screenful() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetGlobals();
    void AddEntry(const std::string& file);
    void Layout();
    void SetListHeight(int buttons);
    void PlaySelected();
    void PracticeSelected();
    void ExportSelected();
    void EditSelected();
    void CloseDialogs();
    std::shared_ptr<Texture> ThumbnailFor(const LevelListing& listing);
    /// Opens the file picker for a "Level" file with `extension`; a confirmed choice goes to `chosen`.
    Routine AskForFile(FileDialogMode mode, const char* extension, const char* title, const char* button,
                       std::function<void(const std::string&)> chosen);
    void ExportTo(const std::string& path);

    std::vector<Ref<MenuLevelDisplay>> listed;
    std::string query;
};

}  // namespace velvane
