#pragma once
// The dispatcher of the object property panels: the editor core's double tap on a configurable
// object opens the panel of its kind on the cell's argument text.
#include <cstdint>
#include <string>

#include "editor/EditorWindows.h"
#include "objects/ButtonPlateEditor.h"
#include "objects/GateEditor.h"
#include "objects/LaserBlockEditor.h"
#include "objects/QxEditor.h"
#include "objects/TurretEditor.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class CustomObjManager : public Component, public ObjectPanels {
public:
    Ref<ButtonPlateEditor> buttonEditor;
    Ref<TurretEditor> turretEditor;
    Ref<LaserBlockEditor> laserEditor;
    Ref<DoorEditor> doorEditor;
    Ref<TvEditor> tvEditor;
    Ref<QxEditor> qxEditor;

    /// Opens the panel of kind `objType` (0 turret, 1 buttons, 2 laser block, 3 door gate,
    /// 4 TV gate, 5 leaning piece); `obj` is the turret's preview. Another kind, or a kind
    /// whose panel the scene lacks, logs an error, opens nothing and frees the pointer again.
    void EditObjData(std::uint8_t objType, ObjectDataHost& editor, const std::string& args, int x, int y,
                     SceneObject* obj) override;
    /// The panel of the kind that is open, or null.
    ObjectDataPanel* OpenPanel() const;
};

}  // namespace velvane
