/*
 * Builds the level editor's scene in code: the world objects, the camera, the interface and the
 * windows over it. A Parts record carries pointers from one builder to the next, so a builder can
 * wire itself to what earlier ones made. The top objects stay inactive until everything is
 * connected and are then woken in a set order. Buttons and fields hold Refs that are tested at the
 * event, and pass it on to the editor, the camera manager or another component, which does the
 * work. Registering the scene lets the engine build it by its number.
 */
#include "content/EditorScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "content/EditorPalette.h"
#include "content/EditorTables.h"
#include "content/EditorWindowsBuild.h"
#include "content/PlayScene.h"
#include "content/Prefabs.h"
#include "content/SceneFilters.h"
#include "content/SceneMaterials.h"
#include "content/SceneThemes.h"
#include "content/EditorUi.h"
#include "content/UiKit.h"
#include "content/WorldCatalogue.h"
#include "editor/Editor1.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorCameraManager.h"
#include "editor/EditorKeys.h"
#include "editor/EditorLayout.h"
#include "editor/EditorMusic.h"
#include "editor/EditorScriptCommands.h"
#include "editor/EditorSelectionMenu.h"
#include "editor/EditorStatus.h"
#include "editor/EditorVerification.h"
#include "editor/FanmadeImporter.h"
#include "editor/LevelSettingsManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "runtime/LevelLoader.h"

namespace velvane {
namespace {

using namespace EditorUi;

constexpr int kPaletteColumns = 2;
constexpr float kPaletteButtonWidth = 158;
constexpr float kPaletteButtonHeight = 40;
// Leaves the track, about 12 below, within the clip range of 0.3 to 100 set in BuildWorld;
// anything reaching higher than 11.7 would be cut off.
constexpr float kCameraHeight = 12;
constexpr int kGridOverlayRows = 80;  // rows the overlay's lines cover around the camera

// ---- 3D pieces --------------------------------------------------------------------------------

std::shared_ptr<Material> Flat(const char* name, Color color) {
    auto m = std::make_shared<Material>("Unlit", name);
    m->SetColor("_Color", color);
    return m;
}

// Makes a mesh object in the scene or, with `asTemplate`, a template to make copies from. The mesh
// is moved into a shared pointer of its own, so two calls never share geometry, while the material
// is shared by whoever passes the same pointer.
SceneObject& Piece(Engine& e, SceneObject* parent, std::string name, Mesh mesh, std::shared_ptr<Material> material,
                   glm::vec3 position = {}, bool asTemplate = false) {
    SceneObject& o = asTemplate ? e.CreateTemplate(std::move(name), parent) : e.CreateObject(std::move(name), parent);
    o.transform.localPosition = position;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(mesh));
    r.sharedMaterial = std::move(material);
    return o;
}

/// A flat bar across the track (the marker templates: the editor turns them to lie flat).
SceneObject& MarkerTemplate(Engine& e, const char* name, Color color) {
    // 5.6 across five columns of width 1, so a centred bar sticks out 0.3 on either side of the
    // track.
    return Piece(e, nullptr, name, Mesh::Quad(5.6f, 0.34f), Flat(name, color), {}, true);
}

/// Lines between the columns and between the rows, moved along with the camera.
SceneObject& GridOverlay(Engine& e, SceneObject& parent) {
    SceneObject& grid = e.CreateObject("grid overlay", &parent);
    const auto line = Flat("gridLine", {1, 1, 1, 0.35f});
    // Six lines at x -0.5 to 4.5 enclose five columns centred on 0 to 4. Each is 80 long, so it
    // spans z -40 to 40 around the grid's origin.
    for (int c = 0; c <= 5; ++c)
        Piece(e, &grid, "column line", Mesh::Box({0.03f, 0.01f, float(kGridOverlayRows)}), line, {float(c) - 0.5f, 0.06f, 0});
    // 81 lines, as both ends count, over the same 80 units. The middle at x 2 and the width of 5
    // match the outer column lines.
    for (int r = -kGridOverlayRows / 2; r <= kGridOverlayRows / 2; ++r)
        Piece(e, &grid, "row line", Mesh::Box({5.0f, 0.01f, 0.025f}), line, {2.0f, 0.06f, float(r)});
    return grid;
}

// What the builders hand to each other. The raw pointers own nothing and are null until the
// builder that makes the part has run; callbacks that live on must copy them into a Ref, since
// Parts is gone when BuildEditorScene returns.
struct Parts {
    explicit Parts(Engine& e) : engine(e) {}
    Engine& engine;
    SceneMaterials materials;
    std::shared_ptr<const PaletteCatalogue> catalogue;
    SceneObject* root = nullptr;
    SceneObject* rig = nullptr;
    SceneObject* canvas = nullptr;   // the panels
    SceneObject* windows = nullptr;  // what opens over them
    Editor1* editor = nullptr;
    LevelDecompiler* level = nullptr;
    LevelLoader* loader = nullptr;
    EditorCameraManager* cameraManager = nullptr;
    Camera* camera = nullptr;
    FilterManager* filters = nullptr;
    EditorSelectionMenu* palette = nullptr;
    InternalSelection* subMenu = nullptr;
    LevelSettingsManager* settings = nullptr;
    EditorAutosave* autosave = nullptr;
    EditorMusic* music = nullptr;
    EditorStatus* status = nullptr;
    EditorLayout* layout = nullptr;
    EditorVerification* verification = nullptr;
    SceneObject *paletteBlock = nullptr, *tools = nullptr, *statusBar = nullptr;
};

// Makes what does not belong to the interface: the editor object with its components, the camera,
// the grid, the marker templates and the music pieces. Expects the catalogue to be loaded, because
// the editor receives it here.
void BuildWorld(Parts& s) {
    Engine& e = s.engine;
    s.root = &e.CreateObject("editor");
    s.root->SetActive(false);  // woken once wired
    s.level = &s.root->AddComponent<LevelDecompiler>();
    s.loader = &s.root->AddComponent<LevelLoader>();
    s.editor = &s.root->AddComponent<Editor1>();
    s.autosave = &s.root->AddComponent<EditorAutosave>();
    s.loader->editor = true;
    s.loader->ld = s.level;
    s.loader->core1 = s.editor;
    s.editor->ld = s.level;
    s.editor->catalogue = s.catalogue;
    s.autosave->editor = s.editor;

    SceneObject& rig = e.CreateObject("editor camera rig");
    // Not a child of the editor object, so it has its own switch and can be woken before it.
    rig.SetActive(false);
    s.rig = &rig;
    s.cameraManager = &rig.AddComponent<EditorCameraManager>();
    SceneObject& cameraObject = e.CreateObject("editor camera", &rig);
    // x 2 is the middle of columns 0 to 4; the turn of 90 degrees about x makes the camera look
    // straight down.
    cameraObject.transform.localPosition = {2, kCameraHeight, 0};
    cameraObject.transform.SetLocalEulerAngles({90, 0, 0});
    s.camera = &cameraObject.AddComponent<Camera>();
    s.camera->orthographic = true;
    s.camera->orthographicSize = 7;
    s.camera->nearClipPlane = 0.3f;
    s.camera->farClipPlane = 100;
    s.cameraManager->editor = s.editor;
    s.cameraManager->view = s.camera;
    // The theme manager sits on the editor object but is kept through the camera manager;
    // BuildEditorScene fetches it from there for the windows.
    s.cameraManager->tm = &AddThemeManager(*s.root, s.materials);
    s.editor->mainCamera = s.camera;
    // The filter window's preview draws the filters over the editor's own view.
    s.filters = &AddFilterManager(cameraObject);
    auto& importer = s.root->AddComponent<FanmadeImporter>();
    importer.tileIdMap = LoadFanmadeMap();
    s.editor->fanmadeImporter = &importer;

    SceneObject& grid = GridOverlay(e, *s.root);
    auto& align = grid.AddComponent<GridAlign>();
    align.mainCamera = &cameraObject;
    align.grid = &grid;
    s.editor->Wangge = &grid;
    // Hidden at first. The editor reaches it through Wangge, and the Grid button calls UseWangge.
    grid.SetActive(false);

    s.editor->themeIndicator = &MarkerTemplate(e, "theme marker", {1.0f, 0.62f, 0.2f, 0.85f});
    s.editor->filterIndicator = &MarkerTemplate(e, "filter marker", {0.75f, 0.45f, 1.0f, 0.85f});
    s.editor->startPosIndicator = &MarkerTemplate(e, "start marker", {0.35f, 1.0f, 0.45f, 0.9f});

    s.music = &s.root->AddComponent<EditorMusic>();
    s.music->editor = s.editor;
    auto& player = s.root->AddComponent<AudioSource>();
    player.outputMixer = &MusicMixer();
    s.music->player = &player;
    // The trailing `true` makes this and the waveform bar templates: EditorMusic gets one of each
    // to copy, not pieces already in the scene. The null parent goes with that.
    s.music->beatLine = &Piece(e, nullptr, "beat line", Mesh::Box({5.4f, 0.01f, 0.05f}),
                               Flat("beatLine", {1.0f, 0.85f, 0.25f, 0.8f}), {}, true);
    s.music->levelBar = &Piece(e, nullptr, "waveform bar", Mesh::Box({0.9f, 0.01f, 0.8f}),
                               Flat("waveform", {0.35f, 0.8f, 1.0f, 0.75f}), {}, true);
}

void BuildPalette(Parts& s, const Ui& ui) {
    SceneObject& panel = ui.Panel(*s.canvas, "palette panel", {EditorLayout::kSideWidth, 0}, kPanel);
    s.paletteBlock = &panel;
    s.palette = &panel.AddComponent<EditorSelectionMenu>();
    s.palette->editorCore = s.editor;
    s.palette->catalogue = s.catalogue;

    // One template button: background, caption, icon.
    const TemplateButton b = MakeTemplateButton(s.engine, "palette button", 14, TextAlignment::MiddleCenter, 8);
    SceneObject& button = b.object;
    b.rect.sizeDelta = {kPaletteButtonWidth, kPaletteButtonHeight};
    // Anchor and pivot both at the top left make positions count from the parent's top left
    // corner, with y negative going down.
    b.rect.anchorMin = b.rect.anchorMax = {0, 1};
    b.rect.pivot = {0, 1};
    button.AddComponent<Tooltip>();
    // The holder points at the template's own background, button and caption; BuildSubMenu relies
    // on a copy's holder pointing at the copy's parts.
    auto& holder = button.AddComponent<ButtonHolder>();
    holder.buttonBackground = &b.background;
    holder.button = &b.button;
    holder.caption = &b.caption;
    s.palette->buttonTemplate = &button;

    // The position in both lists is the section number used for ShowSection, setups and the
    // catalogue; the key named in the tooltip is one higher. Reordering needs all of them to
    // change together.
    const std::array<const char*, kPaletteSections> tabs{"Ground", "Enemies", "Items"};
    const std::array<const char*, kPaletteSections> blocks{"ground section", "enemy section", "item section"};
    for (int i = 0; i < kPaletteSections; ++i) {
        Button& tab = ui.Action(panel, tabs[size_t(i)], kTool, [p = Ref<EditorSelectionMenu>(s.palette), i] {
            if (p) p->ShowSection(i);
        }, std::string("Show the ") + tabs[size_t(i)] + " section (key " + std::to_string(i + 1) + ")", {104, 40});
        UiRect* r = tab.GetComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {8 + float(i) * 110, -8};
        // Buttons placed by hand have their tag cleared, here and in the settings and recovery
        // windows; the tools panel's buttons, which flow, keep theirs.
        tab.gameObject().tag.clear();
        SceneObject& block = ui.Rect(panel, blocks[size_t(i)], {0, 0});
        UiRect* b = block.GetComponent<UiRect>();
        b->anchorMin = {0, 1};
        b->anchorMax = {0, 1};
        b->pivot = {0, 1};
        // The tabs reach from -8 to -48, and 8 more leaves a gap. The three blocks lie on the same
        // spot, so they are meant to be shown one at a time.
        b->anchoredPosition = {0, -56};
        b->sizeDelta = {EditorLayout::kSideWidth, 600};
        SlotSetup& setup = s.palette->setups[size_t(i)];
        setup.block = &block;
        setup.startX = 8;
        setup.startY = 0;
        setup.horizontalSpace = kPaletteButtonWidth + 8;
        setup.verticalSpace = -(kPaletteButtonHeight + 6);
        // The added 1 covers an odd count, since the division rounds down: 5 groups give 1 + 2 = 3
        // rows. An even count gets a spare row, 4 groups giving 3 as well.
        setup.verticalLimit = 1 + int(s.catalogue->Section(i).capsules.size()) / kPaletteColumns;
    }
    UiRect* hint = ui.Text(panel, "palette hint", {EditorLayout::kSideWidth - 16, 40}, 14,
                           "Press a group again for all of its pieces.", TextAlignment::LowerLeft, kHint)
                       .GetComponent<UiRect>();
    // Tied to the bottom edge, like the title after it, so both stay there whatever height the
    // panel, made with 0, is given later.
    hint->anchorMin = hint->anchorMax = hint->pivot = {0.5f, 0};
    hint->anchoredPosition = {0, 34};
    UiRect* title = ui.Text(panel, "editor title", {EditorLayout::kSideWidth - 16, 30}, 18, "Level editor",
                            TextAlignment::LowerLeft)
                        .GetComponent<UiRect>();
    title->anchorMin = title->anchorMax = title->pivot = {0.5f, 0};
    title->anchoredPosition = {0, 6};
}

void BuildSubMenu(Parts& s, const Ui& ui) {
    SceneObject& panel = ui.Panel(*s.windows, "sub-menu", {560, 520}, kWindow);
    s.subMenu = &panel.AddComponent<InternalSelection>();
    s.subMenu->panel = &panel;
    s.subMenu->editorCore = s.editor;
    s.subMenu->catalogue = s.catalogue;
    s.palette->multiSelection = s.subMenu;
    ui.Text(panel, "sub-menu title", {520, 40}, 20, "Choose a piece", TextAlignment::MiddleCenter)
        .GetComponent<UiRect>()->anchoredPosition = {0, 230};
    SceneObject& view = ui.Rect(panel, "sub-menu list", {540, 400}, {0.5f, 0.5f}, {0, -10});
    auto& scroll = view.AddComponent<ScrollPanel>();
    SceneObject& content = ui.Rect(view, "sub-menu entries", {540, 0}, {0.5f, 1}, {0, 0}, {0.5f, 1});
    scroll.content = content.GetComponent<UiRect>();
    s.subMenu->content = &scroll;
    // The pool is as large as the biggest group of the three sections, so any group of the
    // catalogue fits without making buttons later.
    size_t largest = 0;
    for (int sec = 0; sec < kPaletteSections; ++sec)
        for (const Capsules& g : s.catalogue->Section(sec).capsules) largest = std::max(largest, g.selections.size());
    // Rounds up for two columns: 7 entries give 8 / 2 = 4 rows, and a content height of 4 * 46 =
    // 184.
    const int rows = int(largest + 1) / 2;
    content.GetComponent<UiRect>()->sizeDelta.y = float(rows) * (kPaletteButtonHeight + 6);
    for (size_t i = 0; i < largest; ++i) {
        SceneObject& b = s.engine.Instantiate(*s.palette->buttonTemplate, &content);
        UiRect* r = b.GetComponent<UiRect>();
        r->sizeDelta = {260, kPaletteButtonHeight};
        // Fills left to right, then down: button 3 is at x 8 + 268 = 276 and y -46. The integer
        // division must come before the conversion to float, or the right column would sink by
        // half a row.
        r->anchoredPosition = {8 + float(i % 2) * 268, -float(i / 2) * (kPaletteButtonHeight + 6)};
        ButtonHolder* holder = b.GetComponent<ButtonHolder>();
        holder->inputS = s.subMenu;
        if (Image* bg = holder->buttonBackground.Get()) bg->color = {0.75f, 0.85f, 1, 1};
        holder->button->onClick.AddListener([h = Ref<ButtonHolder>(holder)] {
            if (h) h->Trigger();
        });
        s.subMenu->buttons.push_back(holder);
    }
    Button& close = ui.Action(panel, "Close", kTool, [m = Ref<InternalSelection>(s.subMenu)] {
        if (m) m->Close();
    });
    close.GetComponent<UiRect>()->anchoredPosition = {0, -235};
    panel.SetActive(false);
}

/// The buttons of the tools panel, in the order they flow.
void BuildTools(Parts& s, const Ui& ui) {
    SceneObject& panel = ui.Panel(*s.canvas, "tools panel", {EditorLayout::kSideWidth, 0}, kPanel);
    s.tools = &panel;
    const Ref<Editor1> ed(s.editor);
    // Wraps an editor method without parameters. A member pointer carries no default arguments, so
    // a method that takes any, even defaulted ones, needs a lambda of its own.
    const auto on = [ed](auto action) {
        return [ed, action] {
            if (Editor1* e = ed.Get()) (e->*action)();
        };
    };
    // SaveLevel is told what follows the save: staying, the test play or the menu. That number is
    // captured now, while the editor is looked up at the click.
    const auto save = [ed](int load) {
        return [ed, load] {
            if (Editor1* e = ed.Get()) e->SaveLevel(load);
        };
    };
    ui.Action(panel, "Save", kAction, save(Editor1::kStay), "Save the level");
    ui.Action(panel, "Save as", kAction, on(&Editor1::SaveLevelAs), "Save the level to a file you choose");
    ui.Action(panel, "Test play", kAction, save(Editor1::kTestPlay), "Save, then play from the start marker");
    ui.Action(panel, "Music", kTool, on(&Editor1::ChooseMusic), "Choose the level's music (an MP3 file)");
    ui.Action(panel, "Undo", kTool, on(&Editor1::Undo), "Undo the last edit (Ctrl+Z)");
    ui.Action(panel, "Redo", kTool, on(&Editor1::Redo), "Redo what was undone (Ctrl+Y)");
    // Select takes 1 for theme, 2 for start and 3 for filter, which is not the order of the
    // buttons.
    ui.Action(panel, "Theme", kTool, [ed] { if (Editor1* e = ed.Get()) e->Select(1); },
              "Theme changes: press a row to add one or open it");
    ui.Action(panel, "Filter", kTool, [ed] { if (Editor1* e = ed.Get()) e->Select(3); },
              "Filter changes: press a row to add one or open it");
    ui.Action(panel, "Start", kTool, [ed] { if (Editor1* e = ed.Get()) e->Select(2); },
              "Test start: press a row to start test plays there, press it again to remove it");
    ui.Action(panel, "Rows", kTool, [ed] { if (Editor1* e = ed.Get()) e->SetEditor(Editor1::kRowSelection, 0, "n"); },
              "Mark rows: drag over the rows to copy, cut, paste or delete");
    ui.Action(panel, "Copy", kTool, on(&Editor1::CopyRows), "Copy the marked rows (Ctrl+C)", {72, 40});
    ui.Action(panel, "Cut", kTool, on(&Editor1::CutRows), "Cut the marked rows (Ctrl+X)", {72, 40});
    ui.Action(panel, "Paste", kTool, [ed] { if (Editor1* e = ed.Get()) e->PasteRows(); },
              "Paste from the first marked row on (Ctrl+V)", {72, 40});
    ui.Action(panel, "Delete", kTool, on(&Editor1::DeleteRows), "Clear the marked rows (Delete)", {72, 40});
    // CheckMark adds the tick to the button just made and the editor keeps it, so the editor can
    // show the state of these three switches even when something else than the button changes
    // them.
    s.editor->checkMark = &CheckMark(ui, ui.Action(panel, "Portal", kTool, on(&Editor1::UsePortal), "Start from a portal"));
    s.editor->checkMark2 = &CheckMark(ui, ui.Action(panel, "Invincible", kTool, on(&Editor1::UseWudi), "Hits do not end runs"));
    s.editor->checkMark3 = &CheckMark(ui, ui.Action(panel, "Grid", kTool, on(&Editor1::UseWangge), "Show the grid lines"));
    // A Ref made from a null pointer would leave this button without effect, so s.settings must be
    // set by now. The same button opens and closes the window.
    ui.Action(panel, "Settings", kTool, [w = Ref<LevelSettingsManager>(s.settings)] {
        if (w) w->ShowWindow(!w->Shown());
    }, "Name, password, speed and the beat grid");
    TextInput& go = ui.Field(panel, "Go to row", {150, 40}, ContentType::IntegerNumber, "Go to row");
    // Listens to the end of editing alone: typing 120 must not jump to rows 1 and 12 on the way.
    go.onEndEdit.AddListener([c = Ref<EditorCameraManager>(s.cameraManager)](const std::string& text) {
        if (c) c->GoToRow(text);
    });
    // The page size is asked for at the click, not stored, so it follows the view as it is then.
    ui.Action(panel, "Page up", kTool, [c = Ref<EditorCameraManager>(s.cameraManager)] {
        if (c) c->ScrollBy(c->PageRows());
    }, "Scroll one page along the track (PageUp)", {72, 40});
    ui.Action(panel, "Page down", kTool, [c = Ref<EditorCameraManager>(s.cameraManager)] {
        if (c) c->ScrollBy(-c->PageRows());
    }, "Scroll one page back (PageDown)", {72, 40});
    ui.Action(panel, "Menu", kTool, save(Editor1::kMenu), "Save and go back to the menu");
}

void BuildStatus(Parts& s, const Ui& ui) {
    SceneObject& bar = ui.Panel(*s.canvas, "status bar", {0, EditorLayout::kStatusHeight}, kPanel);
    s.statusBar = &bar;
    s.status = &bar.AddComponent<EditorStatus>();
    s.status->editor = s.editor;
    // The anchors stretch a line over the bar's width less 20, and y is measured from the middle
    // of the bar.
    const auto line = [&](const char* name, float y, int size, TextAlignment align) -> Label& {
        Label& l = ui.Text(bar, name, {0, 28}, size, "", align);
        UiRect* r = l.GetComponent<UiRect>();
        r->anchorMin = {0, 0.5f};
        r->anchorMax = {1, 0.5f};
        r->sizeDelta = {-20, 28};
        r->anchoredPosition = {0, y};
        return l;
    };
    s.status->status = &line("status", 14, 16, TextAlignment::MiddleLeft);
    s.status->messages = &line("message", -14, 15, TextAlignment::MiddleLeft);
    s.status->counters = &line("counters", 14, 16, TextAlignment::MiddleRight);
    s.status->hoverHighlight = &Piece(s.engine, s.root, "hover highlight", Mesh::Quad(1, 1), Flat("hover", {1, 1, 1, 0.28f}));
    // The quad is turned to lie flat on the track; it hangs on the editor object, in the world,
    // and not on the status bar.
    s.status->hoverHighlight->transform.SetLocalEulerAngles({90, 0, 0});
    s.status->rowHighlight = &Piece(s.engine, s.root, "row highlight", Mesh::Quad(1, 1), Flat("rows", {0.3f, 0.6f, 1, 0.3f}));
    s.status->rowHighlight->transform.SetLocalEulerAngles({90, 0, 0});
    s.status->verification = s.verification;
}

/// The settings window's "Verify" row: the button, the progress bar and the badge (a button that
/// brings the row it names into view); the highlight of a row that cannot be passed.
void BuildVerification(Parts& s, const Ui& ui, SceneObject& window) {
    s.verification = &s.root->AddComponent<EditorVerification>();  // runs on with the window closed
    EditorVerification& v = *s.verification;
    v.editor = s.editor;
    v.camera = s.cameraManager;
    const Ref<EditorVerification> ref(s.verification);
    Button& verify = ui.Action(window, "Verify", kAction, [ref] { if (ref) ref->Verify(); },
                               "Search a steering that wins the level as it stands", {160, 44});
    verify.gameObject().tag.clear();
    verify.GetComponent<UiRect>()->anchoredPosition = {-170, -272};
    // Lies on the same spot as the badge below. Both start hidden and are meant to be shown in
    // turn, not together.
    SceneObject& bar = ui.Rect(window, "verify progress", {300, 20}, {0.5f, 0.5f}, {80, -272});
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    v.view.bar = &bar;
    v.view.barValue = &slider;
    Button& badge = ui.Action(window, "verify badge", kTool, [ref] { if (ref) ref->GoToRow(); }, "", {300, 40});
    badge.gameObject().tag.clear();
    badge.GetComponent<UiRect>()->anchoredPosition = {80, -272};
    v.view.badge = &badge.gameObject();
    v.view.badgeBack = badge.GetComponent<Image>();
    v.view.badgeText = badge.GetComponentInChildren<Label>(true);
    SceneObject& row = Piece(s.engine, s.root, "blocked row", Mesh::Quad(1, 1), Flat("blockedRow", {1, 0.2f, 0.2f, 0.45f}));
    row.transform.SetLocalEulerAngles({90, 0, 0});
    row.transform.localScale = {5.2f, 1, 1};
    row.SetActive(false);
    v.blockedRow = &row;
    bar.SetActive(false);
    badge.gameObject().SetActive(false);
}

/// A labelled field of the settings window with its reason line below it.
TextInput& SettingsField(const Ui& ui, SceneObject& window, const std::string& name, float y, ContentType type,
                         Ref<Label>* reason) {
    Label& caption = ui.Text(window, name + " caption", {140, 40}, 18, name);
    caption.GetComponent<UiRect>()->anchoredPosition = {-180, y};
    TextInput& input = ui.Field(window, name, {300, 40}, type, name);
    input.gameObject().tag.clear();
    input.GetComponent<UiRect>()->anchoredPosition = {60, y};
    // The reason line is optional: BPM and Offset pass null and sit 55 apart, while fields that
    // have one, 32 below them, sit 70 apart.
    if (reason) {
        Label& why = ui.Text(window, name + " reason", {440, 24}, 14, "");
        why.GetComponent<UiRect>()->anchoredPosition = {0, y - 32};
        *reason = &why;
    }
    return input;
}

// The checked fields follow one pattern: changes go to a Check method, the end of editing to a Set
// method. SettingsField stores the reason label straight into the component, which can then write
// to it.
void BuildSettings(Parts& s, const Ui& ui) {
    SceneObject& window = ui.Panel(*s.windows, "settings window", {520, 640}, kWindow);
    s.settings = &window.AddComponent<LevelSettingsManager>();
    LevelSettingsManager& w = *s.settings;
    w.editor = s.editor;
    w.mainWindow = &window;
    s.editor->settings = s.settings;
    ui.Text(window, "settings title", {480, 40}, 22, "Level settings", TextAlignment::MiddleCenter)
        .GetComponent<UiRect>()->anchoredPosition = {0, 280};
    const Ref<LevelSettingsManager> ref(s.settings);
    TextInput& name = SettingsField(ui, window, "Name", 180, ContentType::Standard, &w.nameReason);
    name.onValueChanged.AddListener([ref](const std::string& t) { if (ref) ref->CheckName(t); });
    name.onEndEdit.AddListener([ref](const std::string& t) { if (ref) ref->SetName(t); });
    w.levelName = &name;
    TextInput& password = SettingsField(ui, window, "Password", 110, ContentType::Standard, &w.passwordReason);
    password.onValueChanged.AddListener([ref](const std::string& t) { if (ref) ref->CheckPassword(t); });
    password.onEndEdit.AddListener([ref](const std::string& t) { if (ref) ref->SetPassword(t); });
    w.levelPassword = &password;
    TextInput& speed = SettingsField(ui, window, "Speed", 40, ContentType::DecimalNumber, &w.speedReason);
    speed.onValueChanged.AddListener([ref](const std::string& t) { if (ref) ref->CheckSpeed(t); });
    speed.onEndEdit.AddListener([ref](const std::string& t) { if (ref) ref->SetLevelSpeed(std::string_view(t)); });
    w.levelSpeed = &speed;
    SceneObject& sliderObject = ui.Rect(window, "speed slider", {300, 24}, {0.5f, 0.5f}, {60, -12});
    auto& slider = sliderObject.AddComponent<Slider>();
    // The range is set before the listener is added, so doing it cannot reach SetLevelSpeed and
    // touch a level's speed.
    slider.SetRange(LevelSettingsManager::kMinSpeed, LevelSettingsManager::kMaxSpeed);
    slider.onValueChanged.AddListener([ref](float v) { if (ref) ref->SetLevelSpeed(v); });
    w.speedSlider = &slider;

    // The beat grid belongs to EditorMusic, so these two fields bypass the settings component and
    // are passed on when editing ends.
    const Ref<EditorMusic> music(s.music);
    TextInput& bpm = SettingsField(ui, window, "BPM", -70, ContentType::DecimalNumber, nullptr);
    bpm.placeholder = "0: beats from the music";
    bpm.onEndEdit.AddListener([music](const std::string& t) { if (music) music->SetBpm(t); });
    TextInput& offset = SettingsField(ui, window, "Offset", -125, ContentType::DecimalNumber, nullptr);
    offset.placeholder = "seconds to the first beat";
    offset.onEndEdit.AddListener([music](const std::string& t) { if (music) music->SetOffset(t); });
    ui.Text(window, "beat hint", {480, 24}, 14, "Beat lines follow the BPM, or the music's onsets when it is 0.",
            TextAlignment::MiddleCenter, kHint).GetComponent<UiRect>()->anchoredPosition = {0, -160};

    const auto place = [](Button& b, glm::vec2 at) {
        b.gameObject().tag.clear();
        b.GetComponent<UiRect>()->anchoredPosition = at;
    };
    place(ui.Action(window, "Starting theme", kTool, [ref] { if (ref) ref->SetTheme(); }, "The theme the level starts with",
                    {160, 44}), {-170, -215});
    place(ui.Action(window, "Play saved", kAction, [ref] { if (ref) ref->LoadGame(); },
                    "Play the level as last saved, from the start", {160, 44}), {0, -215});
    place(ui.Action(window, "Done", kTool, [ref] { if (ref) ref->ShowWindow(false); }, "", {140, 44}), {170, -215});
    // Adds its row at y -272, below the buttons at -215; the window, 640 high, has room down to
    // -320.
    BuildVerification(s, ui, window);
    window.SetActive(false);
}

// Gives the autosave the window and label for its offer. This happens while the editor object is
// inactive, so both are in place when the autosave wakes.
void BuildRecoveryOffer(Parts& s, const Ui& ui) {
    SceneObject& window = ui.Panel(*s.windows, "recovery offer", {560, 260}, kWindow);
    Label& text = ui.Text(window, "recovery text", {520, 150}, 18, "", TextAlignment::MiddleCenter);
    text.GetComponent<UiRect>()->anchoredPosition = {0, 35};
    s.autosave->offerWindow = &window;
    s.autosave->offerText = &text;
    const Ref<EditorAutosave> a(s.autosave);
    Button& restore = ui.Action(window, "Restore", kAction, [a] { if (a) a->Restore(); }, "Take the recovery copy");
    restore.gameObject().tag.clear();
    restore.GetComponent<UiRect>()->anchoredPosition = {-90, -80};
    Button& discard = ui.Action(window, "Discard", kTool, [a] { if (a) a->Discard(); }, "Keep the saved level, delete the copy");
    discard.gameObject().tag.clear();
    discard.GetComponent<UiRect>()->anchoredPosition = {90, -80};
    window.SetActive(false);
}

}  // namespace

void BuildEditorScene(Engine& engine) {
    Parts s{engine};
    // The library and the theme manager are given the same materials, so a theme change can also
    // reach the palette's untinted visuals.
    PrefabLibrary prefabs(engine, s.materials);
    s.catalogue = LoadEditorPalette(prefabs);
    // Painting the grid with a finger wants the long side across it, as on a phone held sideways.
    Services::Of(engine).screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    BuildWorld(s);

    // Both canvases are made by one body: c points at a field of Parts, which tells them apart.
    // They stay inactive while they are filled, and the windows sort at 1 to be drawn over the
    // panels at 0.
    for (SceneObject** c : {&s.canvas, &s.windows}) {
        *c = &engine.CreateObject(c == &s.canvas ? "editor interface" : "editor windows");
        (*c)->SetActive(false);
        auto& canvas = (*c)->AddComponent<Canvas>();
        canvas.matchWidthOrHeight = 0.5f;
        canvas.sortingOrder = c == &s.canvas ? 0 : 1;
    }
    const Ui ui;
    // The order matters: the sub-menu copies the palette's button template, the tools take the
    // settings component, and the status bar takes the verification made along with the settings.
    BuildPalette(s, ui);
    BuildSubMenu(s, ui);
    BuildSettings(s, ui);
    BuildTools(s, ui);
    BuildStatus(s, ui);
    BuildRecoveryOffer(s, ui);
    const EditorWindowHosts hosts{engine, *s.windows, *s.canvas, *s.editor, *s.cameraManager,
                                  *s.cameraManager->tm.Get(), *s.filters};
    BuildThemeWindow(hosts, LoadDesignCategories());
    BuildFilterWindow(hosts);
    BuildObjectPanels(hosts);
    UiRect& timeline = BuildTimeline(hosts);

    auto& keys = s.root->AddComponent<EditorKeys>();
    keys.editor = s.editor;
    keys.palette = s.palette;
    keys.music = s.music;
    s.layout = &s.canvas->AddComponent<EditorLayout>();
    s.layout->palette = s.paletteBlock->GetComponent<UiRect>();
    s.layout->tools = s.tools->GetComponent<UiRect>();
    s.layout->status = s.statusBar->GetComponent<UiRect>();
    s.layout->timeline = &timeline;
    s.layout->camera = s.camera;
    // Called once all its rects are set and before the canvas wakes, so the interface is already
    // laid out when it first shows.
    s.layout->Arrange();
    auto& script = s.root->AddComponent<EditorScriptCommands>();
    script.editor = s.editor;
    script.layout = s.layout;
    // The camera first (the editor takes it), then the level and the editor, then the panels.
    for (SceneObject* o : {s.rig, s.root, s.canvas, s.windows}) o->SetActive(true);
}

// Hands over the builder under scene number 2 without running it.
void RegisterEditorScene(Engine& engine) { engine.RegisterScene(2, BuildEditorScene); }

}  // namespace velvane
