#pragma once
// The editor's keyboard: Control+Z undo, Control+Y redo, Control+C / X / V copy, cut and paste
// the marked rows, Delete clears them, the number keys 1 to 3 show the palette's sections, the
// space bar plays the music from the row under the pointer (or stops it). Nothing while a
// window or panel has the editor blocked (its fields take the keys).
#include "platform/Component.h"
#include "platform/Ref.h"

namespace velvane {

class Editor1;
class EditorMusic;
class EditorSelectionMenu;

class EditorKeys : public Component {
public:
    Ref<Editor1> editor;
    Ref<EditorSelectionMenu> palette;
    Ref<EditorMusic> music;

protected:
    void Update() override;
};

}  // namespace velvane
