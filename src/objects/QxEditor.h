#pragma once
// The leaning piece's data panel: the camera tilt, a whole number of degrees, that the ball
// takes when it meets the piece's cell; saving writes the number ("15", "-20").
#include <string_view>

#include "objects/ObjectDataPanel.h"

namespace velvane {

class QxEditor : public ObjectDataPanel {
public:
    // Past a quarter turn the view would hang upside down.
    static constexpr int kMinDeg = -90, kMaxDeg = 90;

    Ref<TextInput> degEditor;
    bool state = true;
    int deg = 0;

    /// Reads the cell's angle (an unreadable text is reported and starts at 0) and opens the
    /// panel with it in the field.
    void LoadData(ObjectDataHost* editor, std::string_view args, int x, int y);
    /// The typed angle; one outside -90..90 or a text that is no whole number changes nothing.
    void SetData(std::string_view args);
    /// Shows why a typed text cannot be stored (as the maker types).
    void CheckData(std::string_view args);
    void SaveData();
};

}  // namespace velvane
