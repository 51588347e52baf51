#pragma once
// The turret's data panel: mirrored, switched on, group and trigger range; saving writes
// "{i|n}{t|f}_{group}_{range}". The turret's preview in the editor grid is mirrored with it.
#include <string_view>

#include "objects/ObjectDataPanel.h"

namespace velvane {

class TurretEditor : public ObjectDataPanel {
public:
    static constexpr float kMaxTriggerRange = 30;

    Ref<SceneObject> inverseQM, activeQM;     // ticks: mirrored, switched on
    Ref<TextInput> groupEditor, offsetEditor;  // group and trigger range
    Ref<SceneObject> obj;                     // the turret's preview in the editor grid
    float offSet = 0;                         // trigger range
    int group = 0;
    bool inverse = false, active = false;

    /// Reads the cell's text as the turret does, mirrors the preview and opens the panel with
    /// the text's group and range as they stand.
    void LoadData(ObjectDataHost* editor, std::string_view args, int x, int y, SceneObject* obj);
    void ToogleActiveState();
    void ToogleInverseState();
    /// The typed group, at least 0.
    void SetGroup(std::string_view arg);
    /// The typed range ("." as separator), within 0..30.
    void SetTriggerRange(std::string_view arg);
    /// Show why a typed text cannot be stored (as the maker types).
    void CheckGroup(std::string_view arg);
    void CheckTriggerRange(std::string_view arg);
    void SaveData();

private:
    void MirrorPreview();
};

}  // namespace velvane
