/*
 * Polls the keyboard once a frame and turns key presses into calls on the editor, the palette and
 * the music player.
 */
#include "editor/EditorKeys.h"

#include "editor/Editor1.h"
#include "editor/EditorMusic.h"
#include "editor/EditorSelectionMenu.h"
#include "platform/Input.h"

namespace velvane {

void EditorKeys::Update() {
    Editor1* e = editor.Get();
    if (!e || e->cantInteract) return;
    if (Input::GetKey(KeyCode::Control)) {
        if (Input::GetKeyDown(KeyCode::Z)) e->Undo();
        if (Input::GetKeyDown(KeyCode::Y)) e->Redo();
        if (Input::GetKeyDown(KeyCode::C)) e->CopyRows();
        if (Input::GetKeyDown(KeyCode::X)) e->CutRows();
        if (Input::GetKeyDown(KeyCode::V)) e->PasteRows();
    }
    if (Input::GetKeyDown(KeyCode::Delete)) e->DeleteRows();
    // Relies on the number keys having consecutive codes: section 0 is key 1, section 2 is key 3.
    if (EditorSelectionMenu* p = palette.Get())
        for (int s = 0; s < kPaletteSections; ++s)
            if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha1) + s))) p->ShowSection(s);
    if (EditorMusic* m = music.Get(); m && Input::GetKeyDown(KeyCode::Space)) {
        // With no cell under the pointer, playback starts at row 0.
        if (m->Playing()) m->Stop();
        else m->PlayFromRow(e->hovered ? e->hovered->y : 0);
    }
}

}  // namespace velvane
