#pragma once
// The laser block's data panel: one channel at a time (left, right, front) is edited for its
// kind, its state and its group; saving writes "{group}_{t|f}{a|b}" for the three channels
// joined by "/".
#include <optional>
#include <string_view>

#include "objects/ObjectDataPanel.h"

namespace velvane {

class LaserBlockEditor : public ObjectDataPanel {
public:
    Ref<SceneObject> groupPanel;  // the panel of one channel
    Ref<SceneObject> typeQM;      // tick: the edited channel is of the alternative kind
    Ref<SceneObject> activeQM;    // tick: the edited channel is on
    Ref<TextInput> groupEditor;   // the edited channel's group
    Ref<Label> label;             // the edited channel's name
    bool altTypeA = false, altTypeB = false, altTypeC = false;  // left, right, front
    bool stateA = true, stateB = true, stateC = true;
    int groupA = 0, groupB = 0, groupC = 0;
    int editingZone = kNoCell;    // 0 left, 1 right, 2 front

    /// Reads the cell's text as the block does and opens the panel.
    void LoadData(ObjectDataHost* editor, std::string_view args, int x, int y);
    /// Picks the channel to edit (0, 1, 2) and shows its values.
    void EditDirection(int direction);
    void ToogleType();
    void ToogleActive();
    /// The typed group, at least 0.
    void SetGroup(std::string_view arg);
    /// Shows why a typed group cannot be stored (as the maker types).
    void CheckGroup(std::string_view arg);
    void SaveData();

private:
    struct Channel {
        bool& alt;
        bool& state;
        int& group;
    };
    /// The edited channel, or nothing (logged) when no channel is picked.
    std::optional<Channel> Edited();
};

}  // namespace velvane
