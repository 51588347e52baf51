#pragma once
// The data panels of the door gate and the TV gate: group and starting state (closed /
// present); saving writes "{group}_{t|f}". Opening shows the loaded group and state.
#include <string_view>

#include "objects/ObjectDataPanel.h"

namespace velvane {

class GateEditor : public ObjectDataPanel {
public:
    Ref<SceneObject> activeQM;  // tick: closed (present) at start
    Ref<TextInput> groupEditor;
    bool state = true;
    int group = 0;

    /// Reads the cell's text as the gate does and opens the panel.
    void LoadData(ObjectDataHost* editor, std::string_view args, int x, int y);
    void ToogleActive();
    /// The typed group, at least 1.
    virtual void SetGroup(std::string_view args);
    /// Shows why a typed group cannot be stored (as the maker types).
    void CheckGroup(std::string_view args);
    void SaveData();

protected:
    /// The gate's name in reports ("Door gate", "TV gate").
    virtual const char* GateName() const = 0;
};

class DoorEditor : public GateEditor {
protected:
    const char* GateName() const override { return "Door gate"; }
};

class TvEditor : public GateEditor {
public:
    /// As for the door, and the typed text is logged.
    void SetGroup(std::string_view args) override;

protected:
    const char* GateName() const override { return "TV gate"; }
};

}  // namespace velvane
