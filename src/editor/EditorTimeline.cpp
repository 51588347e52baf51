/*
 * Lists the level's theme and filter changes as one column of buttons in row order, each opening
 * its change. Entries() makes a plain list from the core's records, and Rebuild() compares it with
 * the list last shown, so the scene objects are replaced only when a record has changed. A click
 * moves the camera to the row and opens the matching window.
 */
#include "editor/EditorTimeline.h"

#include <algorithm>

#include "editor/Editor1.h"
#include "editor/EditorCameraManager.h"
#include "editor/FilterKindFields.h"
#include "platform/Engine.h"

namespace velvane {

const Color EditorTimeline::kTheme{1.0f, 0.62f, 0.2f, 1};
const Color EditorTimeline::kFilter{0.75f, 0.45f, 1.0f, 1};

std::vector<EditorTimeline::Entry> EditorTimeline::Entries() const {
    std::vector<Entry> out;
    const Editor1* e = editor.Get();
    if (!e) return out;
    for (const ThemeCapsule& t : e->themes) {
        const std::string name = t.ThemeID < themeNames.size() ? themeNames[t.ThemeID] : "theme " + std::to_string(t.ThemeID);
        out.push_back({true, t.Tile, (t.Tile < 0 ? "Start" : "Row " + std::to_string(t.Tile)) + ": " + name});
    }
    for (const FilterCapsule& f : e->filters)
        out.push_back({false, f.Tile, "Row " + std::to_string(f.Tile) + ": " + FilterNames(f)});
    // The starting theme has row -1 and so comes first. On a shared row the theme goes before the
    // filter, and the stable sort keeps records that tie in the core's order.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.row != b.row ? a.row < b.row : a.theme > b.theme;
    });
    return out;
}

void EditorTimeline::Open(const Entry& entry) {
    Editor1* e = editor.Get();
    if (!e || e->cantInteract) return;  // another window is open
    // The starting theme's -1 becomes row 0 for the camera only; OpenTheme still gets -1.
    if (EditorCameraManager* c = camera.Get()) c->GoToRow(std::max(entry.row, 0));
    if (entry.theme) e->OpenTheme(entry.row);
    else e->OpenFilter(entry.row);
}

void EditorTimeline::Rebuild() {
    std::vector<Entry> entries = Entries();
    // `built` matters for a level without changes: its empty list equals the initial `current`,
    // and the summary would never be written.
    if (built && entries == current) return;  // most frames and edits change no record
    built = true;
    current = std::move(entries);
    for (const Ref<SceneObject>& o : shown)
        if (o) {
            // Hidden first, so an old entry is not seen beside the new ones even if its
            // destruction takes effect later.
            o->SetActive(false);
            Destroy(o.Get());
        }
    shown.clear();
    UiRect* list = content.Get();
    if (summary)
        summary->SetText(std::to_string(current.size()) + (current.size() == 1 ? " change" : " changes"));
    if (!list || !entryTemplate) return;
    for (size_t i = 0; i < current.size(); ++i) {
        SceneObject& o = engine().Instantiate(*entryTemplate, &list->gameObject());
        o.name = current[i].text;
        // Entries stack downwards: with a height of 30 and a gap of 4 they lie at 0, -34 and -68.
        if (UiRect* r = o.GetComponent<UiRect>()) r->anchoredPosition = {0, -float(i) * (entryHeight + gap)};
        if (Image* background = o.GetComponent<Image>()) background->color = current[i].theme ? kTheme : kFilter;
        if (Label* l = o.GetComponentInChildren<Label>()) l->SetText(current[i].text);
        // The entry is captured by value because `current` is replaced on the next rebuild; `self`
        // is tested before the captured this is used.
        if (Button* b = o.GetComponent<Button>())
            b->onClick.AddListener([this, entry = current[i], self = Ref<EditorTimeline>(this)] {
                if (self) Open(entry);
            });
        shown.emplace_back(&o);
    }
    // The height counts a gap after the last entry too: three entries of 30 + 4 give 102.
    list->sizeDelta.y = float(current.size()) * (entryHeight + gap);
}

}  // namespace velvane
