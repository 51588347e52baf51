#pragma once
// What the object data panels of the level editor share: the editor core they edit for, the
// cell they edit, and the way every panel closes (the text into the cell, the pointer free
// again, the panel hidden).
#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

/// The part of the editor core that the panels work on: the level grid, and the flag with which
/// it ignores the pointer while a panel is open. The editor core derives from it.
class ObjectDataHost : public Component {
public:
    LevelMemory levelData;
    bool cantInteract = false;
};

class ObjectDataPanel : public Component {
public:
    /// The cell before any was loaded: outside every grid.
    static constexpr int kNoCell = -13;

    Ref<SceneObject> panel;
    Ref<ObjectDataHost> editor;
    Ref<Label> reason;  // why what is being typed cannot be stored; empty while it can
    int x = kNoCell, y = kNoCell;  // the edited cell (column, row)

protected:
    /// Takes the editor and the cell and shows the panel.
    void Open(ObjectDataHost* host, int column, int row);
    /// Writes `args` into the edited cell's enemyArgs, frees the pointer and hides the panel.
    /// A text holding a separator of the level's data text ("," ":" or a line break) would
    /// break the row it is saved in: it is refused (logged) and the cell keeps its text.
    void Close(const std::string& args);
    void ShowReason(const std::string& text);

    static void Show(const Ref<SceneObject>& object, bool on);
    static void Put(const Ref<TextInput>& field, std::string_view text);
    /// The whole number typed into a group field, raised to `minimum`; the group stays as it
    /// was when the text is not a whole number.
    static int TypedGroup(std::string_view text, int current, int minimum);
    /// Why a typed group cannot be stored as it stands (empty when it can).
    static std::string GroupReason(std::string_view text, int minimum);
};

}  // namespace velvane
