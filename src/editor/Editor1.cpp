/*
 * Keeps the level as cells, which hold the content, and as view records, which hold the palette
 * entry each cell is shown by. SetTile is the way from content to view: it looks the entry up, and
 * ShowGround or ShowObject records it and builds the scene object if the row is in view.
 * LateUpdate moves the band of built rows along with the camera. The gem and crown counts are
 * shared: SetTile raises them and HideCell lowers them.
 */
#include "editor/Editor1.h"

#include <algorithm>

#include "core/MainValues.h"
#include "editor/LevelSettingsManager.h"
#include "level/LevelHeader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Transform.h"

namespace velvane {

using GlobalValues::MainValues;

Editor1::Editor1() = default;

// A static outlives the component: OnDestroy writes the choice and the Start of the next editor
// reads it.
Editor1::Choice& Editor1::KeptChoice() {
    static Choice choice;
    return choice;
}

std::vector<ThemeCapsule> Editor1::AddTheme(const std::vector<ThemeCapsule>& list, ThemeCapsule newTheme) {
    return GlobalValues::Methods::Append(list, std::move(newTheme));
}

void Editor1::Awake() {
    // A grid or header that is already there stays; only what is lacking gets a default.
    if (!nodes) MakeEmptyLevel();
    if (levelSettings.empty()) levelSettings = LevelHeader::Split(LevelHeader::newLevel);
}

void Editor1::MakeEmptyLevel() {
    levelData = LevelMemory(kRows, dataCapsule{});
    nodes = std::make_unique<NodeGrid>();
    gems = crowns = 0;
}

void Editor1::Start() {
    ShowOptionMarks();
    NormaliseThemes();
    RebuildMarkers();
    PlaceStartMarker();
    Log::Message("Level path: " + MainValues::levelPath);
    KeepUnreadableFile();
    if (LevelDecompiler* level = ld.Get())
        savedSub = level->saved.Subscribe([this](const std::string& path) {
            // The saved mark moves when the level component reports a save, not when one is asked
            // for.
            history.MarkSaved();
            Say("Saved " + path);
        });
    if (MainValues::levelType == 1) {
        // Reset before the import, so that a later Start does not import the same text again.
        MainValues::levelType = 0;
        ImportFanmade(MainValues::fanmadePath);
    }
    const Choice& kept = KeptChoice();
    if (kept.mode != kNothing) SetEditor(kept.mode, kept.id, kept.args);
    Notify();
}

void Editor1::OnDestroy() { KeepChoice(); }

void Editor1::KeepUnreadableFile() {
    const LevelLoader* loader = GetComponent<LevelLoader>();
    if (!loader || loader->failure.empty()) return;
    // What the editor holds is not that file: a save must not replace it.
    Say("The level could not be read (" + loader->failure + "). It stays as it is: saving asks for a new file.");
    MainValues::levelPath = "null";
}

void Editor1::KeepChoice() { KeptChoice() = {canBuild, placementIndex, placementArgs}; }

void Editor1::SetData(const LevelMemory& a, std::vector<std::string> header) {
    // A decoded grid has a spare row at its end; rows the text left without cells (and every
    // row after the level) become fresh cells, so no cell of the grid is ever missing.
    MakeEmptyLevel();
    const int rows = std::min(a.Rows() - 1, kRows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (const dataCapsule* cell = a.Cell(x, y)) MutableCell(x, y) = *cell;
    levelSettings = std::move(header);
    if (LevelSettingsManager* window = settings.Get()) window->SetSettings();
    RebuildView();
    // Must come before RebuildMarkers: a lone theme moved to row -1 gets no marker there.
    NormaliseThemes();
    ShowOptionMarks();
    RebuildMarkers();
    // Clear sets the revision and the saved mark both to 0, so the level handed over counts as
    // saved.
    history.Clear();
    open.reset();
    Notify();
}

void Editor1::RebuildView() {
    for (int y = viewFirst; y <= viewLast; ++y)
        for (int x = 0; x < kColumns; ++x) Dematerialise(x, y);
    nodes = std::make_unique<NodeGrid>();
    // The loop below counts every gem and crown again through SetTile; counts left standing would
    // reach the caps too early.
    gems = crowns = 0;
    int dropped = 0;
    for (int y = 0; y < kRows - 1; ++y)
        for (int x = 0; x < kColumns; ++x) {
            // SetTile sets enemyID to 0 for an object over its cap, so comparing before and after
            // finds the dropped ones. A level with 32 gems and 4 crowns gives 2 + 1 = 3, taken
            // from the highest rows.
            const bool hadObject = CellAt(x, y).enemyID != 0;
            ShowCellContent(x, y);
            dropped += hadObject && CellAt(x, y).enemyID == 0;
        }
    // Over their caps they are dropped from the level: the maker hears of it before saving.
    if (dropped > 0)
        Say(std::to_string(dropped) + " gems or crowns over the caps (30 gems, 3 crowns) were taken off this level");
}

void Editor1::ShowCellContent(int x, int y) {
    const dataCapsule& cell = CellAt(x, y);
    SetTile(cell.ID, cell.Args, x, y, kGround, false);
    if (cell.enemyID == 0) return;
    // The object is shown by whichever section lists its ID.
    const bool enemy = catalogue && catalogue->Find(kEnemySection, cell.enemyID);
    // An ID that neither section lists shows nothing but stays in the cell, so it is not reported
    // as dropped.
    SetTile(cell.enemyID, cell.enemyArgs, x, y, enemy ? kEnemies : kItems, false);
}

// Changes only lists of none or one: an empty list or a lone theme 0 becomes a default start,
// another lone theme moves to the start, and two or more stay as they are.
void Editor1::NormaliseThemes() {
    // Row -1 holds the level's starting theme.
    if (themes.empty() || (themes.size() == 1 && themes[0].ThemeID == 0)) {
        for (ThemeCapsule& t : themes)
            if (t.indicator) Destroy(t.indicator.Get());
        ThemeCapsule start;
        start.Tile = -1;
        themes = {start};
    } else if (themes.size() == 1) {
        themes[0].Tile = -1;
    }
}

void Editor1::ShowOptionMarks() {
    const auto show = [&](const Ref<SceneObject>& o, int field) {
        // A field past the end of a short header reads as off.
        if (o) o->SetActive(field < int(levelSettings.size()) && levelSettings[size_t(field)] == "true");
    };
    show(checkMark, LevelHeader::kStartPortal);
    show(checkMark2, LevelHeader::kInvincibility);
    // The kAuthor field switches the grid overlay here, so its mark and the overlay change
    // together.
    show(checkMark3, LevelHeader::kAuthor);
    show(Wangge, LevelHeader::kAuthor);
}

// ---- Cell views ---------------------------------------------------------------------------

bool Editor1::SetTile(std::int32_t id, const std::string& args, int x, int y, int editorType, bool writecontent) {
    if (id == 0 || !catalogue || editorType < kGround || editorType > kItems) return false;
    // Sections count from 0 and editor types from 1, so enemies (2) are looked up in section 1.
    const Selection* entry = catalogue->Find(editorType - 1, id);
    if (!entry) return false;
    if (editorType == kGround) {
        if (writecontent) {
            dataCapsule& cell = MutableCell(x, y);
            cell.ID = id;
            cell.Args = args;
        }
        return ShowGround(*entry, x, y);
    }
    const bool gem = id == 100 || id == 123, crown = id == 102;
    // With 30 gems placed the next is refused, and its cell is cleared even when writecontent is
    // false.
    if ((gem && gems >= kGemCap) || (crown && crowns >= kCrownCap)) {
        MutableCell(x, y).enemyID = 0;  // over the cap: dropped, also when loading
        return false;
    }
    if (gem) ++gems;
    if (crown) ++crowns;
    if (writecontent) {
        dataCapsule& cell = MutableCell(x, y);
        cell.enemyID = id;
        cell.enemyArgs = args;
    }
    return ShowObject(*entry, editorType - 1, x, y);
}

bool Editor1::ShowGround(const Selection& entry, int x, int y) {
    Object& node = MutableNode(x, y);
    if (node.placement) Destroy(node.placement.Get());
    // Materialise builds only where placement is empty, so it is cleared for the new tile.
    node.placement = nullptr;
    // The node keeps a pointer, not a copy, so the entry must outlive it.
    node.ground = &entry;
    // Out of view only the record changes; ShowRows builds the object when the row comes in.
    if (InView(y)) Materialise(x, y);
    return true;
}

bool Editor1::ShowObject(const Selection& entry, int section, int x, int y) {
    Object& node = MutableNode(x, y);
    if (node.item) Destroy(node.item.Get());
    node.item = nullptr;
    node.shown = &entry;
    node.interactionType = section == kEnemySection ? 1 : 2;
    if (InView(y)) Materialise(x, y);
    return true;
}

// Reads shown before clearing it, as it tells what to count down; a second call finds null and
// counts nothing. The cell's content in levelData is left alone.
void Editor1::HideCell(int x, int y) {
    Object& node = MutableNode(x, y);
    if (node.shown) {
        const std::int32_t id = node.shown->ID;
        if (id == 100 || id == 123) --gems;
        if (id == 102) --crowns;
    }
    Dematerialise(x, y);
    node.ground = nullptr;
    node.shown = nullptr;
}

void Editor1::Materialise(int x, int y) {
    Object& node = MutableNode(x, y);
    SceneObject& self = gameObject();
    if (node.ground && !node.placement && node.ground->visual) {
        const SceneObject& original = *node.ground->visual;
        node.placement = &engine().Instantiate(original, {float(x), 0.0f, float(y)},
                                               original.transform.localRotation, &self);
    }
    if (node.shown && !node.item && node.shown->visual) {
        const SceneObject& original = *node.shown->visual;
        const Modifiers& mod = node.shown->mod;
        // The angles add up axis by axis before the conversion: 90 about y on an original already
        // at 90 gives 180.
        const glm::quat turn = EulerToQuat(original.transform.localEulerAngles() + mod.rotationModifier);
        SceneObject& item = engine().Instantiate(original, glm::vec3(x, 0, y) + mod.positionOffset, turn, &self);
        // Replaces the original's scale instead of multiplying it, so the entry has to carry the
        // full scale.
        item.transform.localScale = mod.scaleModifier;
        node.item = &item;
    }
}

// Leaves ground and shown set, so HasGround and HasObject answer as before and Materialise can
// build the cell again.
void Editor1::Dematerialise(int x, int y) {
    Object& node = MutableNode(x, y);
    if (node.placement) Destroy(node.placement.Get());
    if (node.item) Destroy(node.item.Get());
    node.placement = nullptr;
    node.item = nullptr;
}

void Editor1::ShowRows(int first, int last) {
    first = std::clamp(first, 0, kRows - 1);
    // The lower limit is -1, so a view wholly below the grid gives the empty range 0..-1.
    last = std::clamp(last, -1, kRows - 1);
    for (int y = viewFirst; y <= viewLast; ++y)
        if (y < first || y > last)
            for (int x = 0; x < kColumns; ++x) Dematerialise(x, y);
    const int oldFirst = viewFirst, oldLast = viewLast;
    viewFirst = first;
    viewLast = last;
    for (int y = first; y <= last; ++y)
        if (y < oldFirst || y > oldLast)
            for (int x = 0; x < kColumns; ++x) Materialise(x, y);
}

void Editor1::LateUpdate() {
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float near = camera->nearClipPlane;
    const glm::vec3 low = camera->ScreenToWorldPoint({0, 0, near});
    const glm::vec3 high = camera->ScreenToWorldPoint({float(camera->pixelWidth()), float(camera->pixelHeight()), near});
    const float a = std::min(low.z, high.z), b = std::max(low.z, high.z);
    // A view from z -0.4 to 13.2 asks for rows -4..17, which ShowRows clamps to 0..17.
    ShowRows(int(std::floor(a)) - kViewMargin, int(std::ceil(b)) + kViewMargin);
}

// ---- Markers ------------------------------------------------------------------------------

SceneObject* Editor1::MakeMarker(const Ref<SceneObject>& original, int row, float height) {
    if (!original) return nullptr;
    // x = 2 is the middle one of columns 0..4.
    return &engine().Instantiate(*original, {2.0f, height, float(row)}, EulerToQuat({90, 0, 0}), &gameObject());
}

void Editor1::RebuildMarkers() {
    for (ThemeCapsule& t : themes) {
        if (t.indicator) Destroy(t.indicator.Get());
        t.indicator = t.Tile >= 0 ? MakeMarker(themeIndicator, t.Tile, kThemeMarkerHeight) : nullptr;
    }
    for (FilterCapsule& f : filters) {
        if (f.indicator) Destroy(f.indicator.Get());
        f.indicator = MakeMarker(filterIndicator, f.Tile, kFilterMarkerHeight);
    }
    PlaceStartMarker();
}

void Editor1::PlaceStartMarker() {
    if (startPosView) Destroy(startPosView.Get());
    startPosView = nullptr;
    // The marker stands two rows past the rounded position: 10.4 gives row 12. A start of 0 has
    // none.
    if (MainValues::startPos > 0)
        startPosView = MakeMarker(startPosIndicator, RoundToInt(MainValues::startPos) + 2, kThemeMarkerHeight);
}

EditRecords Editor1::Records() const {
    EditRecords r{themes, filters, levelSettings, MainValues::startPos};
    // The copies may stay in the undo history longer than the markers, which RebuildMarkers
    // destroys and makes anew.
    for (ThemeCapsule& t : r.themes) t.indicator = nullptr;
    for (FilterCapsule& f : r.filters) f.indicator = nullptr;
    return r;
}

void Editor1::Notify() { changed.Invoke(); }

void Editor1::Say(const std::string& text) {
    Log::Message(text);
    message.Invoke(text);
}

void Editor1::SetEditor(std::uint8_t mode, std::int32_t id, std::string args) {
    canBuild = mode;
    placementIndex = id;
    placementArgs = std::move(args);
    // Marked rows belong to the row selection mode and are dropped with it, before listeners are
    // told.
    if (mode != kRowSelection) selectedRows.reset();
    Notify();
}

}  // namespace velvane
