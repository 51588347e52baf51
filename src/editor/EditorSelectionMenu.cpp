/*
 * Builds the palette's buttons from the catalogue and turns their clicks into the editor core's
 * current tool. A click goes through its ButtonHolder to the palette, which sets the tool or, on a
 * repeated press of a button with several entries, opens the sub-menu; a click there sets the tool
 * directly on the core. Sections count from 0 and the core's editing modes from 1, so code
 * crossing between them adds or subtracts one. The open sub-menu holds the core's cantInteract
 * flag until an entry is chosen or the menu is closed.
 */
#include "editor/EditorSelectionMenu.h"

#include "editor/Editor1.h"
#include "platform/Engine.h"

namespace velvane {

// ---- ButtonHolder -------------------------------------------------------------------------

void ButtonHolder::Trigger() {
    // `input` wins when both are set, so a sub-menu button must leave it empty to reach `inputS`.
    if (EditorSelectionMenu* palette = input.Get()) palette->ButtonTrigger(editor, buttonID);
    else if (InternalSelection* menu = inputS.Get()) menu->Trigger(buttonID);
}

// Only red depends on `mult`: a single entry gives white (1, 1, 1) when active and grey (0.5, 0.5,
// 0.5) when not, several entries give (0, 1, 1) and (0, 0.5, 0.5).
Color ButtonHolder::SelectableColor(bool active, bool mult) {
    const float m = mult ? 0.0f : 1.0f;
    return active ? Color{m, 1, 1, 1} : Color{m / 2, 0.5f, 0.5f, 1};
}

void ButtonHolder::Selectable(int id) {
    if (Image* background = buttonBackground.Get()) background->color = SelectableColor(id == editor, mult);
}

void ButtonHolder::Show(const std::string& label, const std::string& tooltip, const std::shared_ptr<Texture>& icon) {
    gameObject().name = label;
    if (Label* text = caption.Get()) text->SetText(label);
    // The sub-menu calls Show again on the same buttons each time it opens, so an existing Tooltip
    // is reused and one is added only when missing.
    Tooltip* tip = GetComponent<Tooltip>();
    if (!tip) tip = &gameObject().AddComponent<Tooltip>();
    tip->text = tooltip;
    if (Image* image = optionalImage.Get()) {
        image->sprite = icon;
        image->SetEnabled(icon != nullptr);
    }
}

// ---- EditorSelectionMenu ------------------------------------------------------------------

void EditorSelectionMenu::Build() {
    // `built` is set only once the catalogue and the template are there; an earlier call changes
    // nothing and Build can be called again later.
    if (built || !catalogue || !buttonTemplate) return;
    built = true;
    for (int s = 0; s < kPaletteSections; ++s) BuildSection(s);
    ShowSection(shown);
}

// Needs a set catalogue and a buttonID from 0 to the section's number of groups; neither is
// checked here. Button 3 reads group 2.
std::string EditorSelectionMenu::ButtonLabel(int section, int buttonID) const {
    if (buttonID == 0) return "Erase";
    const Capsules& group = catalogue->Section(section).capsules[size_t(buttonID - 1)];
    return group.selections.empty() ? group.name : PaletteCatalogue::EntryLabel(section, group.selections.front());
}

void EditorSelectionMenu::BuildSection(int section) {
    const SlotSetup& setup = setups[size_t(section)];
    const ButtonCapsule& options = catalogue->Section(section);
    std::vector<Ref<ButtonHolder>>& list = buttons[size_t(section)];
    list.clear();
    int c = 0, r = 0;
    // The bound is inclusive because the eraser takes number 0: three groups make four buttons, 0
    // to 3.
    for (int i = 0; i <= int(options.capsules.size()); ++i) {
        // Buttons fill a column downwards before the next one starts. With a verticalLimit of 4,
        // buttons 0 to 3 stand in column 0 and button 4 opens column 1 at its first place.
        if (r >= setup.verticalLimit) {
            ++c;
            r = 0;
        }
        SceneObject& copy = engine().Instantiate(*buttonTemplate, setup.block.Get());
        if (UiRect* rect = copy.GetComponent<UiRect>())
            rect->anchoredPosition = {setup.startX + float(c) * setup.horizontalSpace,
                                      setup.startY + float(r) * setup.verticalSpace};
        ButtonHolder* holder = copy.GetComponent<ButtonHolder>();
        if (!holder) continue;
        holder->editor = std::uint8_t(section);
        holder->buttonID = i;
        holder->input = this;
        // The listener keeps a Ref to the holder and tests it at the click, instead of relying on
        // a plain pointer.
        if (Button* b = holder->button.Get()) b->onClick.AddListener([h = Ref<ButtonHolder>(holder)] {
            if (h) h->Trigger();
        });
        list.push_back(holder);
        ++r;
        // This skips the colouring only while building: ButtonTrigger later calls Selectable on
        // the eraser as well.
        if (i == 0) {
            // The eraser keeps the default colours.
            holder->Show("Erase", "Erase: takes what this section placed off the cells you paint over", nullptr);
            continue;
        }
        const Capsules& group = options.capsules[size_t(i - 1)];
        holder->mult = group.selections.size() >= 2;
        const Selection* first = group.selections.empty() ? nullptr : &group.selections.front();
        std::string tooltip = first ? PaletteCatalogue::EntryLabel(section, *first) : group.name;
        if (holder->mult) tooltip += "; press again for all " + std::to_string(group.selections.size()) + " of " + group.name;
        // The group's own thumb comes first, then the first entry's icon; with neither, Show hides
        // the image.
        holder->Show(ButtonLabel(section, i), tooltip, group.thumb ? group.thumb : first ? first->icon : nullptr);
        // Passing the button's own section makes it start in the bright colour.
        holder->Selectable(section);
    }
    // `c` is now the index of the last column used, so the block reaches half a step past that
    // column's position: with startX 50, a step of 100 and c = 2 the width is 50 + 200 + 50 = 300.
    if (SceneObject* block = setup.block.Get())
        if (UiRect* rect = block->GetComponent<UiRect>())
            rect->sizeDelta.x = setup.startX + float(c) * setup.horizontalSpace + 0.5f * setup.horizontalSpace;
}

// A section out of range is ignored, so `shown` remains a valid index and one block stays chosen.
void EditorSelectionMenu::ShowSection(int section) {
    if (section < 0 || section >= kPaletteSections) return;
    shown = section;
    for (int s = 0; s < kPaletteSections; ++s)
        if (SceneObject* block = setups[size_t(s)].block.Get()) block->SetActive(s == section);
}

// Colours the buttons by section, shows that section's block, then picks the tool. The first press
// of a group button selects its first entry; pressing it again while it is still the last one
// opens the sub-menu and leaves the tool as it was until an entry is chosen there.
void EditorSelectionMenu::ButtonTrigger(std::uint8_t editor, std::int32_t buttonID) {
    for (auto& section : buttons)
        for (const Ref<ButtonHolder>& b : section)
            if (ButtonHolder* h = b.Get()) h->Selectable(editor);
    if (editor < kPaletteSections) {
        ShowSection(editor);
        const auto& list = buttons[editor];
        const bool mult = buttonID >= 0 && buttonID < int(list.size()) && list[size_t(buttonID)] &&
                          list[size_t(buttonID)]->mult;
        const std::uint8_t mode = std::uint8_t(editor + 1);
        // This has to be tested before `lastSelected` is overwritten at the end, or the first
        // press would already count as a repeat.
        if (mult && lastSelected[0] == editor && lastSelected[1] == buttonID) {
            if (InternalSelection* menu = multiSelection.Get()) menu->TriggerMenu(buttonID - 1, mode);
        } else if (buttonID == 0) {
            SetEditor(mode, 0, "n");
        } else if (buttonID > 0 && buttonID <= int(catalogue->Section(editor).capsules.size())) {
            // An empty group leaves the tool unchanged, though the press is still remembered
            // below.
            const Capsules& group = catalogue->Section(editor).capsules[size_t(buttonID - 1)];
            if (!group.selections.empty())
                SetEditor(mode, group.selections.front().ID, group.selections.front().args);
        }
    }
    lastSelected = {editor, buttonID};
}

void EditorSelectionMenu::SetEditor(std::uint8_t editor, std::int32_t id, std::string args) {
    if (Editor1* core = editorCore.Get()) core->SetEditor(editor, id, std::move(args));
}

// ---- InternalSelection --------------------------------------------------------------------

void InternalSelection::TriggerMenu(int ids, std::uint8_t editor) {
    // `editor` is the editing mode here, 1 to kPaletteSections, and `ids` the group's index from
    // 0. Bad values return before the interaction lock is taken, so a refused call cannot leave
    // the grid locked.
    if (!catalogue || editor < 1 || editor > kPaletteSections) return;
    const int section = editor - 1;
    const auto& groups = catalogue->Section(section).capsules;
    if (ids < 0 || ids >= int(groups.size())) return;
    if (Editor1* core = editorCore.Get()) core->cantInteract = true;
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    group = ids;
    mode = editor;
    if (ScrollPanel* list = content.Get()) list->ScrollToTop();
    const std::vector<Selection>& entries = groups[size_t(ids)].selections;
    // The buttons are reused for whichever group is open: those past its last entry are hidden,
    // the rest get new IDs, labels and icons.
    for (size_t i = 0; i < buttons.size(); ++i) {
        ButtonHolder* b = buttons[i].Get();
        if (!b) continue;
        const bool used = i < entries.size();
        b->gameObject().SetActive(used);
        if (!used) continue;
        b->editor = editor;
        b->buttonID = entries[i].ID;
        b->inputS = this;
        const std::string label = PaletteCatalogue::EntryLabel(section, entries[i]);
        b->Show(label, label, entries[i].icon);
    }
}

void InternalSelection::Trigger(std::int32_t buttonID) {
    if (Editor1* core = editorCore.Get()) {
        // The argument text stays the one the group button set.
        core->SetEditor(mode, buttonID, core->placementArgs);
        core->cantInteract = false;
    }
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

// The tool set by the first press of the group button stays in use, since only the lock and the
// panel are touched.
void InternalSelection::Close() {
    if (Editor1* core = editorCore.Get()) core->cantInteract = false;
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

}  // namespace velvane
