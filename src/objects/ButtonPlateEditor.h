#pragma once
// The button's data panel (floor and TV buttons): look, value sent and group; saving writes
// "{a|b}{t|f}_{group}".
#include <string_view>

#include "objects/ObjectDataPanel.h"

namespace velvane {

class ButtonPlateEditor : public ObjectDataPanel {
public:
    Ref<SceneObject> typeQM;    // tick: the second look
    Ref<SceneObject> activeQM;  // tick: sends on
    Ref<TextInput> groupEditor;
    bool altType = false;
    bool state = true;
    int group = 1;

    /// Reads the cell's text as the button does and opens the panel; obj is not used.
    void LoadData(ObjectDataHost* editor, std::string_view args, int x, int y, SceneObject* obj);
    void ToogleType();
    void ToogleActive();
    /// The typed group, at least 1.
    void SetGroup(std::string_view args);
    /// Shows why a typed group cannot be stored (as the maker types).
    void CheckGroup(std::string_view args);
    void SaveData();
};

}  // namespace velvane
