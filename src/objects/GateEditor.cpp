/*
 * Edits the text of both kinds of gate: LoadData parses it into group and state, the toggle and
 * SetGroup change them, and SaveData writes them back. The subclasses supply the name used in
 * reports, and TvEditor also logs typed text.
 */
#include "objects/GateEditor.h"

#include <string>

#include "objects/ArgText.h"
#include "platform/Log.h"

namespace velvane {

void GateEditor::LoadData(ObjectDataHost* host, std::string_view args, int column, int row) {
    const GateArgs a = ArgText::ReadOrDefault<GateArgs>(ArgText::ReadGate, args, GateName(), column, row,
                                                        "it does not block at start, of group 0");
    group = a.group;
    state = a.active;
    // Shown as loaded, so that saving without a change keeps what the panel shows.
    Show(activeQM, state);
    Put(groupEditor, std::to_string(group));
    ShowReason("");
    Open(host, column, row);
}

void GateEditor::ToogleActive() {
    state = !state;
    Show(activeQM, state);
}

void GateEditor::CheckGroup(std::string_view args) { ShowReason(GroupReason(args, 1)); }

void GateEditor::SetGroup(std::string_view args) {
    CheckGroup(args);
    group = TypedGroup(args, group, 1);
    Put(groupEditor, std::to_string(group));
}

// The minimum of 1 is applied to typed groups only: a group 0 taken over by LoadData is passed on
// as 0.
void GateEditor::SaveData() { Close(ArgText::Write(GateArgs{group, state})); }

void TvEditor::SetGroup(std::string_view args) {
    Log::Message(std::string(args));
    // The qualified name selects the base version; a plain SetGroup call here would recurse
    // without end.
    GateEditor::SetGroup(args);
}

}  // namespace velvane
