/*
 * Edits a button's text in a panel: LoadData parses it into look, value and group, the toggles and
 * SetGroup change these fields, and SaveData turns them back into text.
 */
#include "objects/ButtonPlateEditor.h"

#include "objects/ArgText.h"

namespace velvane {

void ButtonPlateEditor::LoadData(ObjectDataHost* host, std::string_view args, int column, int row, SceneObject*) {
    const ButtonArgs a = ArgText::ReadOrDefault<ButtonArgs>(ArgText::ReadButton, args, "Button", column, row,
                                                            "it is a button of group 0 that only clicks");
    altType = a.altVisual;
    state = a.type;
    group = a.group;
    Show(typeQM, altType);
    Show(activeQM, state);
    Put(groupEditor, ArgText::Part(ArgText::Split(args, '_'), 1));
    ShowReason("");
    Open(host, column, row);
}

void ButtonPlateEditor::ToogleType() {
    altType = !altType;
    Show(typeQM, altType);
}

void ButtonPlateEditor::ToogleActive() {
    state = !state;
    Show(activeQM, state);
}

void ButtonPlateEditor::CheckGroup(std::string_view args) { ShowReason(GroupReason(args, 1)); }

void ButtonPlateEditor::SetGroup(std::string_view args) {
    // Judges the raw text first, since the field is overwritten below with the number actually
    // held.
    CheckGroup(args);
    group = TypedGroup(args, group, 1);
    Put(groupEditor, std::to_string(group));
}

// ButtonArgs is filled by position: swapping the two bools would still compile but exchange look
// and value.
void ButtonPlateEditor::SaveData() { Close(ArgText::Write(ButtonArgs{altType, state, group})); }

}  // namespace velvane
