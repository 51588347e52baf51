/*
 * Turns the editor core's state into the maker's status texts and highlights. The labels and
 * highlights are refreshed from the core in LateUpdate, while messages arrive through a
 * subscription made in Awake and are cleared by age. The text methods only read the core and
 * return an empty string without one.
 */
#include "editor/EditorStatus.h"

#include "editor/Editor1.h"
#include "editor/EditorVerification.h"
#include "platform/Time.h"

namespace velvane {

namespace {

std::string Colored(bool over, const std::string& text) {
    return over ? "<color=#FFB347>" + text + "</color>" : text;
}

}  // namespace

void EditorStatus::Awake() {
    if (Editor1* e = editor.Get())
        said = e->message.Subscribe([this](const std::string& text) {
            // A new message replaces the one on show and restarts its time, so it gets the full
            // kMessageSeconds even if the last was about to go.
            if (Label* l = messages.Get()) l->SetText(text);
            messageAge = 0;
        });
}

std::string EditorStatus::ToolText() const {
    const Editor1* e = editor.Get();
    if (!e) return "";
    // Index 0 is the eraser in each of the three sections; an ID the catalogue does not know is
    // shown as a number, so the tool line still tells what would be placed.
    const auto entry = [&](int section) -> std::string {
        if (e->placementIndex == 0) return "Erase";
        const Selection* s = e->catalogue ? e->catalogue->Find(section, e->placementIndex) : nullptr;
        return s ? PaletteCatalogue::EntryLabel(section, *s) : "ID " + std::to_string(e->placementIndex);
    };
    switch (e->canBuild) {
        case Editor1::kGround: return "Ground: " + entry(kGroundSection);
        case Editor1::kEnemies: return "Enemies: " + entry(kEnemySection);
        case Editor1::kItems: return "Items: " + entry(kItemSection);
        case Editor1::kThemes: return "Theme changes";
        case Editor1::kStart: return "Start position";
        case Editor1::kFilters: return "Filter changes";
        case Editor1::kRowSelection: return "Select rows";
        default: return "No tool";
    }
}

std::string EditorStatus::StatusText() const {
    const Editor1* e = editor.Get();
    if (!e) return "";
    std::string text = ToolText();
    if (e->selectedRows)
        text += "   Rows " + std::to_string((*e->selectedRows)[0]) + "-" + std::to_string((*e->selectedRows)[1]) + " marked";
    // Off the grid the line ends here, with the tool and any marked rows; on the grid that same
    // text goes last, after the cell's details.
    if (!e->hovered) return text;
    const int x = e->hovered->x, y = e->hovered->y;
    const dataCapsule& cell = e->CellAt(x, y);
    const Editor1::Object& node = e->Node(x, y);
    std::string where = "Row " + std::to_string(y) + ", column " + std::to_string(x);
    // The catalogue entry held by the node gives the name; without one the raw ID is shown, so ID
    // 37 reads "tile 37" and only ID 0 reads "hole".
    std::string tile = node.ground ? PaletteCatalogue::EntryLabel(kGroundSection, *node.ground)
                       : cell.ID != 0 ? "tile " + std::to_string(cell.ID) : "hole";
    // Both kinds of object share one field, and interactionType 1 means the label is taken from
    // the enemy section, any other value from the items.
    std::string object = node.shown ? PaletteCatalogue::EntryLabel(node.interactionType == 1 ? kEnemySection : kItemSection,
                                                                   *node.shown)
                         : cell.enemyID != 0 ? "object " + std::to_string(cell.enemyID) : "no object";
    std::string note = verification ? verification->RowNote(y) : "";
    if (!note.empty()) note = "   <color=#FF7A7A>" + note + "</color>";
    return where + "   " + tile + "   " + object + note + "   " + text;
}

std::string EditorStatus::CounterText() const {
    const Editor1* e = editor.Get();
    if (!e) return "";
    // The colour starts on reaching the cap, not only past it.
    return Colored(e->gems >= Editor1::kGemCap, "Gems " + std::to_string(e->gems) + "/" + std::to_string(Editor1::kGemCap)) +
           "   " +
           Colored(e->crowns >= Editor1::kCrownCap,
                   "Crowns " + std::to_string(e->crowns) + "/" + std::to_string(Editor1::kCrownCap));
}

void EditorStatus::LateUpdate() {
    const Editor1* e = editor.Get();
    if (!e) return;
    if (Label* l = status.Get()) l->SetText(StatusText());
    if (Label* l = counters.Get()) l->SetText(CounterText());
    // Unscaled time keeps the message's duration the same when the game's time scale changes or is
    // zero.
    messageAge += Time::UnscaledDeltaTime();
    if (Label* l = messages.Get(); l && messageAge > kMessageSeconds) l->SetText("");
    if (SceneObject* h = hoverHighlight.Get()) {
        // Hidden while cantInteract is set, as the cell under the pointer cannot be edited then.
        h->SetActive(e->hovered.has_value() && !e->cantInteract);
        if (e->hovered) h->transform.localPosition = {float(e->hovered->x), 0.03f, float(e->hovered->y)};
    }
    if (SceneObject* h = rowHighlight.Get()) {
        h->SetActive(e->selectedRows.has_value());
        if (e->selectedRows) {
            // Both ends are included and `first` must not exceed `last`: rows 3 to 6 give a centre
            // of 4.5 and a length of 4. The 2.0 is the middle of columns 0 to 4.
            const auto [first, last] = *e->selectedRows;
            h->transform.localPosition = {2.0f, 0.04f, (float(first) + float(last)) / 2};
            h->transform.localScale = {5.2f, 1.0f, float(last - first + 1)};
        }
    }
}

}  // namespace velvane
