#pragma once
// The placement palette: for each section (ground, enemies, items) a block of buttons built at
// start from the section's catalogue. Button 0 is the section's eraser; button k + 1 paints the
// first entry of group k, and pressed again it opens the sub-menu with every entry of the group.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/PaletteCatalogue.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class EditorSelectionMenu;
class InternalSelection;

/// A palette or sub-menu button.
class ButtonHolder : public Component {
public:
    std::uint8_t editor = 0;  // section number; on a sub-menu button the editing mode
    std::int32_t buttonID = 0;  // button number in the section; on a sub-menu button the entry's ID
    Ref<EditorSelectionMenu> input;
    Ref<InternalSelection> inputS;
    Ref<Image> optionalImage;
    Ref<Image> buttonBackground;
    Ref<Button> button;
    Ref<Label> caption;
    bool mult = false;

    /// The click: to the palette when `input` is set, else to the sub-menu.
    void Trigger();
    /// Bright for the section `id` in use, dimmed otherwise; cyan-tinted with several entries.
    void Selectable(int id);
    /// The colour Selectable gives.
    static Color SelectableColor(bool active, bool mult);
    /// Shows a label, tooltip and object name, and the icon (hidden when there is none).
    void Show(const std::string& label, const std::string& tooltip, const std::shared_ptr<Texture>& icon);
};

class EditorSelectionMenu : public Component {
public:
    Ref<Editor1> editorCore;
    std::shared_ptr<const PaletteCatalogue> catalogue;  // groundOptions, enemyOptions, itemOptions
    std::array<SlotSetup, kPaletteSections> setups;     // groundSetup, enemySetup, itemSetup
    Ref<SceneObject> buttonTemplate;
    Ref<InternalSelection> multiSelection;
    std::array<std::int32_t, 2> lastSelected{0, 0};
    std::array<std::vector<Ref<ButtonHolder>>, kPaletteSections> buttons;

    /// Builds the three sections' buttons (once).
    void Build();
    void ButtonTrigger(std::uint8_t editor, std::int32_t buttonID);
    void SetEditor(std::uint8_t editor, std::int32_t id, std::string args);
    /// Shows one section's block and hides the others (the section tabs, the number keys).
    void ShowSection(int section);
    int ShownSection() const { return shown; }
    /// The label of button `buttonID` of a section: "Erase", or the group's first entry.
    std::string ButtonLabel(int section, int buttonID) const;

protected:
    void Awake() override { Build(); }

private:
    void BuildSection(int section);
    int shown = kGroundSection;
    bool built = false;
};

/// The sub-menu listing every entry of one group.
class InternalSelection : public Component {
public:
    Ref<SceneObject> panel;
    Ref<ScrollPanel> content;
    std::vector<Ref<ButtonHolder>> buttons;  // authored button objects
    Ref<Editor1> editorCore;
    std::shared_ptr<const PaletteCatalogue> catalogue;
    int group = -1;
    std::uint8_t mode = 0;

    void TriggerMenu(int ids, std::uint8_t editor);
    void Trigger(std::int32_t buttonID);
    /// Closes without choosing.
    void Close();
};

}  // namespace velvane
