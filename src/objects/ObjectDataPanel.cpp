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
        if (dataCapsule* cell = host->levelData.Cell(x, y)) cell->enemyArgs = args;
        else Log::Error("Object data panel: no cell at column " + std::to_string(x) + ", row " + std::to_string(y) +
                        " to keep \"" + args + "\"");
        host->cantInteract = false;
    }
    Show(panel, false);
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
    return std::max(*typed, minimum);
}

}  // namespace velvane
