#pragma once
// The editor core of scene 2: the level being edited as a grid of 5 × 8192 cells, the cells'
// scene objects, the change records, the header fields, and the pointer turned into edits:
// painting and erasing ground, enemies and items from the palette, placing theme changes,
// filter changes and the test start position, opening property panels on a double tap, and
// saving through the level component.
//
// The cells' scene objects exist only for the rows in view (a band around the editor camera):
// a whole level of them would cost seconds to build and every frame to draw. Whether a cell
// shows a ground tile or an object is kept per cell all the same (`Object::ground`,
// `Object::shown`), so every rule that asks whether a cell has ground reads the same whether
// the row is in view or not.
//
// Every edit goes into the undo history as one step per action (a stroke, a marker, a toggle,
// a settings change, a panel edit).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Globals.h"
#include "editor/EditHistory.h"
#include "editor/EditorWindows.h"
#include "editor/PaletteCatalogue.h"
#include "editor/RowClipboard.h"
#include "level/LevelDecompiler.h"
#include "objects/ObjectDataPanel.h"
#include "platform/Camera.h"
#include "platform/ComponentRef.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "runtime/LevelLoader.h"

namespace velvane {

class FanmadeImporter;
class LevelSettingsManager;

class Editor1 : public ObjectDataHost, public LevelEditing {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = GlobalValues::kMaxRows;
    static constexpr int kGemCap = 30;
    static constexpr int kCrownCap = 3;
    static constexpr int kUnplacedLength = 20;  // the length saved for a grid without ground
    static constexpr float kThemeMarkerHeight = 0.05f;   // markers lie just above the tiles
    static constexpr float kFilterMarkerHeight = 0.075f;
    /// How far above and below the camera's view rows keep their scene objects.
    static constexpr int kViewMargin = 3;

    /// Editing modes (canBuild).
    enum Mode : std::uint8_t {
        kNothing = 0, kGround = 1, kEnemies = 2, kItems = 3, kThemes = 4, kStart = 5, kFilters = 6,
        kRowSelection = 7,  // beyond the seven: dragging marks a range of rows for the row clipboard
    };
    /// What SaveLevel does after saving.
    enum SaveFollowUp : int { kStay = 0, kTestPlay = 1, kMenu = 2, kPreview = 3 };

    /// The view record of one cell.
    struct Object {
        Ref<SceneObject> placement;           // the ground's scene object, while the row is in view
        Ref<SceneObject> item;                // the enemy's or item's scene object, likewise
        const Selection* ground = nullptr;    // the entry the ground is shown by; null: no ground
        const Selection* shown = nullptr;     // the entry the object is shown by; null: none
        std::int32_t interactionType = -1;    // -1 nothing placed, 1 enemy, 2 item (kept after erasing)
    };

    /// One view record per cell, [column][row].
    class NodeGrid {
    public:
        NodeGrid() : cells(std::size_t(kColumns) * kRows) {}
        Object& At(int x, int y) { return cells[std::size_t(y) * kColumns + std::size_t(x)]; }
        const Object& At(int x, int y) const { return cells[std::size_t(y) * kColumns + std::size_t(x)]; }
    private:
        std::vector<Object> cells;
    };

    Editor1();

    // The level (levelData and cantInteract are ObjectDataHost's, themes and filters
    // LevelEditing's).
    std::unique_ptr<NodeGrid> nodes;
    std::vector<std::string> levelSettings;
    std::uint8_t canBuild = kNothing;
    std::int32_t placementIndex = 0;
    std::string placementArgs = "n";
    std::int32_t gems = 0;
    std::int32_t crowns = 0;
    std::int32_t CustomCheckX = -30, CustomCheckY = -30;
    RoutineHandle customCheck;

    // Scene wiring.
    std::shared_ptr<const PaletteCatalogue> catalogue;  // the palette's catalogues (slots)
    ComponentRef<ThemeWindow> themeEditor;
    ComponentRef<FilterWindow> filterEditor;
    ComponentRef<ObjectPanels> objManager;
    Ref<LevelDecompiler> ld;
    Ref<LevelSettingsManager> settings;
    Ref<FanmadeImporter> fanmadeImporter;  // its ID map
    Ref<SceneObject> themeIndicator, filterIndicator, startPosIndicator;  // marker templates
    Ref<SceneObject> checkMark, checkMark2, checkMark3;                   // portal, invincibility, grid
    Ref<SceneObject> Wangge;                                              // the grid overlay
    Ref<SceneObject> startPosView;
    Ref<Camera> mainCamera;

    /// Told whenever the cells, records or header changed, or a message is to be shown.
    Signal<> changed;
    Signal<const std::string&> message;

    EditHistory history;
    RowClipboard clipboard;
    /// The marked rows (first <= last), or none.
    std::optional<std::array<int, 2>> selectedRows;

    // ---- The level handed over --------------------------------------------------------------
    /// A decoded grid and its header fields; themes and filters were appended before. The
    /// history starts afresh.
    void SetData(const LevelMemory& a, std::vector<std::string> header) override;
    static std::vector<ThemeCapsule> AddTheme(const std::vector<ThemeCapsule>& themes, ThemeCapsule newTheme);

    // ---- Showing cells ----------------------------------------------------------------------
    /// Shows `id` in cell (x, y) through palette section `editorType` - 1 (1 ground, 2 enemies,
    /// 3 items); with `writecontent` the cell takes the ID and argument text. Gems and crowns
    /// over their caps are dropped (the cell's enemy ID becomes 0). Returns whether it showed.
    bool SetTile(std::int32_t id, const std::string& args, int x, int y, int editorType, bool writecontent);
    bool HasGround(int x, int y) const { return Node(x, y).ground != nullptr; }
    bool HasObject(int x, int y) const { return Node(x, y).shown != nullptr; }
    const Object& Node(int x, int y) const { return nodes->At(x, y); }
    const dataCapsule& CellAt(int x, int y) const { return *levelData.Cell(x, y); }
    /// The rows whose scene objects exist.
    int ViewFirst() const { return viewFirst; }
    int ViewLast() const { return viewLast; }
    /// Keeps scene objects for rows first..last only (clamped to the grid).
    void ShowRows(int first, int last);

    // ---- The pointer ------------------------------------------------------------------------
    /// The cell under a screen point through the editor camera, or none outside the grid.
    std::optional<glm::ivec2> CellAtScreen(const glm::vec2& screen) const;
    /// The screen point at the centre of cell (x, y) (what a script's `cell C R` moves to).
    std::optional<glm::vec2> ScreenOfCell(int x, int y) const;
    /// A press (or a held press in the painting modes) on cell (x, y), as the pointer does it.
    void PressCell(int x, int y);
    /// The cell the pointer is over, or none.
    std::optional<glm::ivec2> hovered;

    // ---- Tools ------------------------------------------------------------------------------
    void Select(int type);
    void Interactable(bool value) { cantInteract = !value; }
    void SetStartPos(std::string_view value);
    void UsePortal();
    void UseWudi();
    void UseWangge();
    void ClearThemeInteraction(int y);
    void ClearFilterInteraction(int y);
    /// Opens the theme window on the change at row y (-1: the starting theme) or the filter
    /// window on the change at row y, adding a new change there first when there is none, as
    /// the tools do. What the window changes is one step.
    void OpenTheme(int y);
    void OpenFilter(int y);

    // ---- Fan-made import --------------------------------------------------------------------
    /// Converts the fan-made text in the file and places it into the grid as one step; what it
    /// could not take is logged as errors (the error notice shows them). False when nothing
    /// could be read.
    bool ImportFanmade(const std::string& path);
    /// Sets the editing mode, the ID to place and its argument text (the palette's SetEditor).
    void SetEditor(std::uint8_t mode, std::int32_t id, std::string args);

    // ---- Saving -----------------------------------------------------------------------------
    /// 1 + the highest row holding ground in any column; 20 when none does.
    static int LevelLength(const LevelMemory& grid);
    /// Whether any cell holds ground (a level without could not be played).
    bool HasAnyGround() const;
    /// Saves, then stays, test-plays, returns to the menu or plays in preview. A level without
    /// ground is not saved (it could not be played): the reason goes to `message` and false
    /// is returned, as when the save fails.
    bool SaveLevel(int load);
    /// Asks where to save first, then saves there.
    bool SaveLevelAs();
    /// Lets the level maker pick the music, saved with the next save.
    void ChooseMusic();

    // ---- History ----------------------------------------------------------------------------
    void Undo();
    void Redo();
    /// Starts a step (what the level maker is doing); the cells it will change are noted with
    /// TouchCell before they change. Steps do not nest: an open one is committed first.
    void BeginStep(std::string what);
    void TouchCell(int x, int y);
    /// Ends the open step and keeps it, unless nothing changed.
    void CommitStep();
    bool StepOpen() const { return open.has_value(); }

    // ---- Rows -------------------------------------------------------------------------------
    /// Marks rows first..last (in any order) for the row clipboard.
    void SelectRows(int first, int last);
    void CopyRows();
    void CutRows();
    void DeleteRows();
    /// Pastes the clipboard from the first marked row on; false when nothing is marked or copied.
    bool PasteRows();

    /// Logs the text and shows it in the status line.
    void Say(const std::string& text);

    /// The records, the header fields and the start position as they stand (without markers).
    EditRecords Records() const;

    /// The palette choice kept across a visit of the play scene (a test play), so the editor
    /// comes back with the same tool.
    struct Choice {
        std::uint8_t mode = kNothing;
        std::int32_t id = 0;
        std::string args = "n";
    };
    static Choice& KeptChoice();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Object& MutableNode(int x, int y) { return nodes->At(x, y); }
    dataCapsule& MutableCell(int x, int y) { return *levelData.Cell(x, y); }
    void MakeEmptyLevel();
    void NormaliseThemes();
    void ShowOptionMarks();
    void RebuildView();
    void RebuildMarkers();
    SceneObject* MakeMarker(const Ref<SceneObject>& original, int row, float height);

    // Cell views.
    bool ShowGround(const Selection& entry, int x, int y);
    bool ShowObject(const Selection& entry, int section, int x, int y);
    void HideCell(int x, int y);
    void Materialise(int x, int y);
    void Dematerialise(int x, int y);
    bool InView(int y) const { return y >= viewFirst && y <= viewLast; }
    void ShowCellContent(int x, int y);

    // Pointer.
    void HandlePointer();
    void Erase(int x, int y);
    void Place(int x, int y);
    void PaintAlong(glm::ivec2 from, glm::ivec2 to);
    void StartCheck(int x, int y);
    Routine CustomCheck(int x, int y);
    void OpenPanel(int x, int y);
    void BlockForWindow();

    // Markers.
    void SetTheme(int y);
    void SetFilter(int y);
    template <typename Record, typename Window>
    void PlaceRecord(std::vector<Record>& records, int y, const char* what, const Ref<SceneObject>& marker, float height,
                     Window* window, void (Window::*open)(int));
    void SetLevelStartPos(int y);
    void PlaceStartMarker();
    void Toggle(int field, const char* logText);

    // History.
    void ApplyCells(const EditStep& step, bool forward);
    void ApplyRecords(const EditRecords& records);
    void Revisit(bool forward);
    void Notify();

    void WriteRows(const RowClipboard& rows, int at);
    /// The copied records moved to start at row `at`, those on the first `count` rows, with markers.
    template <typename Record>
    void AppendShifted(std::vector<Record>& records, const std::vector<Record>& copied, int at, int count,
                       const Ref<SceneObject>& marker, float height);
    void ClearRows(int first, int last);
    bool CanSave();
    void KeepChoice();
    void KeepUnreadableFile();

    int viewFirst = 0;
    int viewLast = -1;
    struct OpenStep {
        EditStep step;
        EditRecords before;
        std::unordered_map<int, dataCapsule> touched;  // cell y * 5 + x: its value before the step
    };
    std::optional<OpenStep> open;
    bool awaitingWindow = false;   // a step waits for a window or panel to close
    std::optional<glm::ivec2> lastPaintCell;
    std::optional<int> selectionAnchor;
    Subscription savedSub;
};

}  // namespace velvane
