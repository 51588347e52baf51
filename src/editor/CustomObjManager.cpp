/*
 * Hands a cell's argument text and position to the panel that matches the object's kind. Nothing
 * is remembered about the panel that was opened, so OpenPanel finds it by asking the panels
 * themselves.
 */
#include "editor/CustomObjManager.h"

#include "platform/Log.h"

namespace velvane {

void CustomObjManager::EditObjData(std::uint8_t objType, ObjectDataHost& editor, const std::string& args, int x, int y,
                                   SceneObject* obj) {
    bool opened = true;
    switch (objType) {
        // The comma operator yields true once LoadData has run, so opened only tells whether the
        // scene has the panel, not what LoadData did.
        case 0: opened = turretEditor && (turretEditor->LoadData(&editor, args, x, y, obj), true); break;
        case 1: opened = buttonEditor && (buttonEditor->LoadData(&editor, args, x, y, obj), true); break;
        case 2: opened = laserEditor && (laserEditor->LoadData(&editor, args, x, y), true); break;
        case 3: opened = doorEditor && (doorEditor->LoadData(&editor, args, x, y), true); break;
        case 4: opened = tvEditor && (tvEditor->LoadData(&editor, args, x, y), true); break;
        case 5: opened = qxEditor && (qxEditor->LoadData(&editor, args, x, y), true); break;
        default:
            Log::Error("Unknown Type of Data Editor");
            opened = false;
    }
    if (opened) return;
    // Kinds above 5 were already logged in the switch.
    if (objType <= 5) Log::Error("The editor scene has no data panel of kind " + std::to_string(objType));
    // Nothing opened that could free the pointer again.
    editor.cantInteract = false;
}

ObjectDataPanel* CustomObjManager::OpenPanel() const {
    // Asks in kind order, turret first, and the first active panel is returned.
    for (ObjectDataPanel* p : std::initializer_list<ObjectDataPanel*>{turretEditor.Get(), buttonEditor.Get(), laserEditor.Get(),
                                                                     doorEditor.Get(), tvEditor.Get(), qxEditor.Get()})
        if (p && p->panel && p->panel->activeSelf()) return p;
    return nullptr;
}

}  // namespace velvane
