#pragma once
// The editor's words for UI scripts, registered while the editor lives:
//
//   cell C R     the pointer to the centre of grid cell column C, row R of the editor camera's
//                current view; fails when the row is not on screen (or lies under a panel)
//
// so that scripts paint, erase and double-tap cells as a person does.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UiScriptCommands.h"

namespace velvane {

class Editor1;
class EditorLayout;

class EditorScriptCommands : public Component {
public:
    Ref<Editor1> editor;
    Ref<EditorLayout> layout;

protected:
    void Awake() override;

private:
    UiScriptCommands::Registration cell;
};

}  // namespace velvane
