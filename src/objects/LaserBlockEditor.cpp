/*
 * Holds the three channels as separate fields and edits the one chosen by editingZone. LoadData
 * fills the fields and EditDirection picks a channel; the toggles and SetGroup then change it
 * through Edited, and SaveData writes all three back as one text. A channel must be picked before
 * the toggles or SetGroup have any effect.
 */
#include "objects/LaserBlockEditor.h"

#include "objects/ArgText.h"
#include "platform/Log.h"

namespace velvane {

namespace {
constexpr const char* kChannelNames[] = {"Left Channel", "Right Channel", "Front Channel"};
}  // namespace

void LaserBlockEditor::LoadData(ObjectDataHost* host, std::string_view args, int column, int row) {
    const LaserArgs a = ArgText::ReadOrDefault<LaserArgs>(ArgText::ReadLaser, args, "Laser block", column, row,
                                                          "all its channels are off, of group 0");
    groupA = a.left.group, stateA = a.left.active, altTypeA = a.left.alt;
    groupB = a.right.group, stateB = a.right.active, altTypeB = a.right.alt;
    groupC = a.front.group, stateC = a.front.active, altTypeC = a.front.alt;
    // The channel page would still show the last block's channel: a channel is picked anew.
    editingZone = kNoCell;
    Show(groupPanel, false);
    ShowReason("");
    Open(host, column, row);
}

// Channel holds references, so changing the returned value changes the panel's own fields although
// it is returned by value.
std::optional<LaserBlockEditor::Channel> LaserBlockEditor::Edited() {
    switch (editingZone) {
        case 0: return Channel{altTypeA, stateA, groupA};
        case 1: return Channel{altTypeB, stateB, groupB};
        case 2: return Channel{altTypeC, stateC, groupC};
        default: Log::Error("Out of Range Operation!"); return std::nullopt;
    }
}

void LaserBlockEditor::EditDirection(int direction) {
    editingZone = direction;
    // The range check keeps `*Edited()` from reading an empty optional.
    if (direction >= 0 && direction <= 2) {
        const Channel c = *Edited();
        if (label) label->SetText(kChannelNames[direction]);
        Show(activeQM, c.state);
        Show(typeQM, c.alt);
        Put(groupEditor, std::to_string(c.group));
    }
    Show(groupPanel, true);
}

void LaserBlockEditor::ToogleType() {
    if (auto c = Edited()) {
        c->alt = !c->alt;
        Show(typeQM, c->alt);
    }
}

void LaserBlockEditor::ToogleActive() {
    if (auto c = Edited()) {
        c->state = !c->state;
        Show(activeQM, c->state);
    }
}

void LaserBlockEditor::CheckGroup(std::string_view arg) { ShowReason(GroupReason(arg, 0)); }

// The field is rewritten from the stored group, so the maker sees the number that SaveData will
// write, even where it differs from the typed text.
void LaserBlockEditor::SetGroup(std::string_view arg) {
    CheckGroup(arg);
    if (auto c = Edited()) {
        c->group = TypedGroup(arg, c->group, 0);
        Put(groupEditor, std::to_string(c->group));
    }
}

void LaserBlockEditor::SaveData() {
    Close(ArgText::Write(LaserArgs{{groupA, stateA, altTypeA}, {groupB, stateB, altTypeB}, {groupC, stateC, altTypeC}}));
}

}  // namespace velvane
