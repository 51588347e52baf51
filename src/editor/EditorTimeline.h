#pragma once
// The strip beside the grid that lists every theme and filter change of the level in row
// order, with the theme's name or the filters switched on. Tapping an entry scrolls the view
// to its row and opens its window.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;
class EditorCameraManager;

class EditorTimeline : public Component {
public:
    static const Color kTheme, kFilter;  // the markers' colours

    /// One line of the strip.
    struct Entry {
        bool theme = true;
        int row = 0;
        std::string text;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    Ref<Editor1> editor;
    Ref<EditorCameraManager> camera;
    Ref<SceneObject> entryTemplate;  // a button with a label child
    Ref<UiRect> content;             // the scrolled list the entries go into
    Ref<Label> summary;              // how many changes, over how many rows
    std::vector<std::string> themeNames;
    float entryHeight = 34, gap = 4;

    /// The entries for the editor's records as they stand, in row order (themes first on a row).
    std::vector<Entry> Entries() const;
    /// Scrolls to the entry's row and opens its window.
    void Open(const Entry& entry);
    /// The entry objects shown, in order.
    const std::vector<Ref<SceneObject>>& Shown() const { return shown; }

protected:
    // Checked every frame: a window edits its record in place, and the strip follows as it does.
    void LateUpdate() override { Rebuild(); }

private:
    void Rebuild();
    std::vector<Entry> current;
    std::vector<Ref<SceneObject>> shown;
    bool built = false;
};

}  // namespace velvane
