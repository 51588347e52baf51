/*
 * Edits one grid cell's text on behalf of a derived panel and checks the group numbers typed into
 * it. Open stores the host and the cell, and Close writes back through that stored state, so a
 * text reaches a cell only after an Open with a live host. GroupReason and TypedGroup parse the
 * same way: one words the objection, the other picks the number to keep.
 */
#include "objects/ObjectDataPanel.h"

#include <algorithm>

#include "objects/ArgText.h"
#include "platform/Log.h"

namespace velvane {

void ObjectDataPanel::Open(ObjectDataHost* host, int column, int row) {
    editor = host;
    x = column;
    y = row;
    Show(panel, true);
}

void ObjectDataPanel::Close(const std::string& args) {
    ObjectDataHost* host = editor.Get();
    if (host) {
        // A refused text, like a cell that is not found, only skips the write: the pointer is
        // still freed and the panel still hidden.
        if (args.find_first_of(",:\r\n") != std::string::npos)
            Log::Error("Object data panel: \"" + args + "\" cannot be kept in a level (it holds \",\", \":\" or a "
                       "line break); the cell keeps its text");
        else if (dataCapsule* cell = host->levelData.Cell(x, y)) cell->enemyArgs = args;
        else Log::Error("Object data panel: no cell at column " + std::to_string(x) + ", row " + std::to_string(y) +
                        " to keep \"" + args + "\"");
        host->cantInteract = false;
    }
    Show(panel, false);
}

void ObjectDataPanel::ShowReason(const std::string& text) {
    if (Label* l = reason.Get()) l->SetText(text);
}

std::string ObjectDataPanel::GroupReason(std::string_view text, int minimum) {
    const std::optional<int> typed = ArgText::Int(text);
    const std::string rule = "a group is a whole number from " + std::to_string(minimum) + " on";
    if (!typed) return "\"" + std::string(text) + "\" is not a whole number: " + rule;
    return *typed < minimum ? rule : "";
}

void ObjectDataPanel::Show(const Ref<SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void ObjectDataPanel::Put(const Ref<TextInput>& field, std::string_view text) {
    if (field) field->SetTextWithoutNotify(text);
}

int ObjectDataPanel::TypedGroup(std::string_view text, int current, int minimum) {
    const std::optional<int> typed = ArgText::Int(text);
    if (!typed) {
        Log::Warning("\"" + std::string(text) + "\" is not a group number");
        return current;
    }
    // With a minimum of 1, a typed -4 becomes 1, although GroupReason returns the rule for it.
    return std::max(*typed, minimum);
}

}  // namespace velvane
