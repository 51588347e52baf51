/*
 * Gives UI scripts a word that puts the pointer on a grid cell: the arguments are parsed, checked
 * against the grid and the current view, turned into a screen point by the editor core, and handed
 * to the script driver. Anything that fails on the way ends as a UiScriptError with a text for the
 * script's writer, and the pointer stays where it was.
 */
#include "editor/EditorScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/EditorLayout.h"

namespace velvane {

void EditorScriptCommands::Awake() {
    // The handler captures this, so the registration kept in the member must not outlive the
    // component.
    cell = UiScriptCommands::Add("cell", [this](UiScriptDriver& driver, const std::vector<std::string>& args) {
        if (args.size() != 2) throw UiScriptError("usage: cell COLUMN ROW");
        int x = 0, y = 0;
        try {
            x = GlobalValues::MainValues::GetCI().ParseInt(args[0]);
            y = GlobalValues::MainValues::GetCI().ParseInt(args[1]);
        } catch (const FormatError&) {
            throw UiScriptError("cell needs a column and a row as whole numbers");
        }
        const Editor1* e = editor.Get();
        if (!e) throw UiScriptError("there is no editor grid");
        if (x < 0 || x >= Editor1::kColumns) throw UiScriptError("column " + args[0] + " is not 0 to 4");
        const std::optional<glm::vec2> at = e->ScreenOfCell(x, y);
        const EditorLayout* l = layout.Get();
        // A cell outside the view and one hidden by a panel fail alike; with no layout set, the
        // panel test is skipped.
        if (!at || (l && !l->GridArea().Contains(*at))) {
            std::string shown;
            if (const Camera* camera = e->mainCamera.Get(); camera && l) {
                const UiBox area = l->GridArea();
                const auto rowAt = [&](float y) {
                    const float z = camera->ScreenToWorldPoint({area.min.x, y, camera->nearClipPlane}).z;
                    return std::clamp(int(std::ceil(z - 0.5f)), 0, Editor1::kRows - 1);
                };
                shown = " (rows " + std::to_string(rowAt(area.min.y)) + " to " + std::to_string(rowAt(area.max.y) - 1) + " are)";
            }
            throw UiScriptError("row " + args[1] + " is not on screen" + shown);
        }
        driver.MovePointer(*at);
    });
}

}  // namespace velvane
