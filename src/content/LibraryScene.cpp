// The level library of the menu scene: the header with "Back", "New", "Import" and "Fan-made",
// the search field, the scrolled list of entries (the template), and the dialogs of a selected
// level: its actions ("Play", "Practice", "Edit", "Delete", "Export"), the delete confirmation,
// the edit password prompt and the check before export.
#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/DemoLevel.h"
#include "content/MenuParts.h"
#include "content/PickupIcons.h"
#include "content/UiKit.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/ExportCheck.h"
#include "ui/MenuLevelDisplay.h"

namespace velvane {
namespace {

using namespace UiKit;


// A missing key, a value that is not a string and a text ParseHex rejects all end in the fallback,
// so one bad colour does not cost the theme its other colours.
Color Hex(const nlohmann::json& record, const char* key, Color fallback) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return fallback;
    return ParseHex(it->get<std::string>()).value_or(fallback);
}

/// The thumbnail colours of every theme, from the theme table's colours.
std::vector<ThumbnailPalette> ThemePalettes() {
    // Palettes keep the order of the theme table. An unreadable file or a missing "themes" array
    // throws and leaves the list empty; the library is still built.
    std::vector<ThumbnailPalette> out;
    try {
        // at() returns a reference into this object. Looping over a temporary's inside could leave
        // that reference dangling, so the table needs a name that outlives the loop.
        const nlohmann::json table = AssetPath::ReadJson("themes.json");  // kept: the loop walks into it
        for (const nlohmann::json& t : table.at("themes")) {
            ThumbnailPalette p;
            // Read before p.hole is overwritten, because the default hole colour is the fallback
            // for the fog.
            const Color fog = Hex(t, "FogColor", p.hole);
            // The hole is a dark shade of the fog and the ground a light one, so they contrast in
            // each theme. A fog channel of 0.5 gives 0.15 for the hole and 0.725 for the ground.
            p.hole = Color::Lerp(Color::black, fog, 0.3f);
            p.ground = Color::Lerp(fog, Color::white, 0.45f);
            p.special = Color::Lerp(Hex(t, "BallColorDA", p.special), Color::white, 0.2f);
            p.obstacle = Color::Lerp(Hex(t, "EnemyReflectionColor", p.obstacle), Color::red, 0.5f);
            p.pickup = Hex(t, "PickUpColor", p.pickup);
            p.pickup.a = 1;
            // Added only once all its colours are set, so an exception never leaves a half-filled
            // palette in the list. Those added before it are kept.
            out.push_back(p);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("thumbnails use plain colours: ") + e.what());
    }
    return out;
}

// Returns the icon's object rather than its component, which is what the display's gem, box and
// crown fields hold.
Ref<SceneObject> Icon(SceneObject& parent, const char* name, const Place& place, PickupIcons::Kind kind) {
    return &PickupIcons::Add(parent, name, place, kind).gameObject();
}

/// One list entry: name and author on the left, the thumbnail in the middle with the verifier's
/// badge over it and the practice best under it, the record, the gems and the crowns on the
/// right. The whole entry is its button.
SceneObject& BuildTemplate(Engine& engine) {
    SceneObject& t = engine.CreateTemplate("level entry");
    auto& rect = t.AddComponent<UiRect>();
    // Anchored to the parent's top edge across its full width, with the pivot on top, so an
    // entry's position is that of its upper edge. The negative width makes it 12 units narrower
    // than the parent.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-12, MenuLevelManager::kEntryHeight - 6};
    t.AddComponent<Image>().color = kEntry;
    auto& d = t.AddComponent<MenuLevelDisplay>();
    t.AddComponent<Button>();  // each copy's display listens to its own button
    // The texts set here are placeholders. Three columns share the width: 0 to 0.4, 0.41 to 0.69
    // and 0.71 to 1; changing one bound means moving its neighbours too.
    d.levelName = &Caption(t, "name", Spanning({0, 0.5f}, {0.4f, 1}, {16, 0, 0, 4}), "Untitled level", 24);
    d.authorName = &Caption(t, "author", Spanning({0, 0}, {0.4f, 0.5f}, {16, 4, 0, 0}), "", 17,
                            TextAlignment::MiddleLeft, kDim);
    Image& strip = Panel(t, "thumbnail", Spanning({0.41f, 0.3f}, {0.69f, 0.7f}), Color::white);
    d.thumbnail = &strip;
    d.verified = &Caption(t, "verified", Spanning({0.41f, 0.7f}, {0.69f, 1}), "", 15, TextAlignment::MiddleCenter);
    d.practice = &Caption(t, "practice best", Spanning({0.41f, 0}, {0.69f, 0.3f}), "", 15, TextAlignment::MiddleCenter,
                          kDim);
    d.best = &Caption(t, "best", Spanning({0.71f, 0.5f}, {1, 1}, {0, 0, 12, 4}), "", 20, TextAlignment::MiddleLeft);
    d.attempts = &Caption(t, "attempts", Spanning({0.71f, 0}, {0.86f, 0.5f}, {0, 4, 0, 0}), "", 16,
                          TextAlignment::MiddleLeft, kDim);
    SceneObject& pickups = Node(t, "pickups", Spanning({0.86f, 0}, {1, 0.5f}, {0, 6, 10, 0}));
    d.gem = Icon(pickups, "gem", Anchored({0, 0.5f}, {8, 0}, {18, 18}), PickupIcons::Kind::Gem);
    d.gemCount = &Caption(pickups, "gems", Anchored({0, 0.5f}, {20, 0}, {60, 24}, {0, 0.5f}), "", 16);
    d.box = Icon(pickups, "box", Anchored({1, 0.5f}, {-8, 0}, {18, 18}), PickupIcons::Kind::Box);
    d.boxCount = &Caption(pickups, "boxes", Anchored({1, 0.5f}, {-20, 0}, {40, 24}, {1, 0.5f}), "", 16);
    for (int i = 0; i < 3; ++i) {
        // Offsets count from the right edge: i = 0, 1 and 2 give -56, -36 and -16, so crown1 is
        // the leftmost.
        Ref<SceneObject> crown = Icon(t, "crown", Anchored({1, 1}, {-16 - 20 * float(2 - i), -14}, {18, 18}), PickupIcons::Kind::Crown);
        (i == 0 ? d.crown1 : i == 1 ? d.crown2 : d.crown3) = crown;
    }
    return t;
}

// `at` is measured from the middle of the panel's bottom edge. At 200 units wide, a pair at x =
// -110 and 110 leaves a gap of 20.
Button& DialogButton(SceneObject& panel, const char* name, glm::vec2 at, const char* text, Color color,
                     std::function<void()> onClick) {
    return TextButton(panel, name, Anchored({0.5f, 0}, at, {200, 64}), text, color, std::move(onClick));
}

void BuildActions(MenuParts& parts, MenuLevelManager& m) {
    // Callbacks hold a Ref and test it before use, instead of capturing the reference `m`, which
    // would dangle if the manager went before the button.
    const Ref<MenuLevelManager> lib(&m);
    SceneObject& panel = Dialog(*parts.root, "actions", {520, 480}, nullptr);
    // Dialog returns the inner panel; its parent is the object to show and hide, so that is the
    // one the manager keeps.
    m.dialogMenu = panel.parent();
    // Starts empty. Labels collected in m.names all stand for the selected level's name, so a new
    // dialog showing it has to add its label here as well.
    m.names.emplace_back(&Caption(panel, "level name", Anchored({0.5f, 1}, {0, -50}, {440, 50}), "", 32,
                                  TextAlignment::MiddleCenter));
    Caption(panel, "question", Anchored({0.5f, 1}, {0, -96}, {440, 30}), "What would you like to do?", 20,
            TextAlignment::MiddleCenter, kDim);
    // Makes a click handler for one action number. The numbers are ExecuteAction's and do not
    // follow the button order: 1 play, 2 edit, 3 delete, 4 export, 5 practice.
    const auto act = [lib](int type) {
        return [lib, type] {
            if (lib) lib->ExecuteAction(type);
        };
    };
    DialogButton(panel, "Play", {-110, 270}, "Play", kAccent, act(1));
    DialogButton(panel, "Practice", {110, 270}, "Practice", kGood, act(5));
    DialogButton(panel, "Edit", {-110, 190}, "Edit", kCalm, act(2));
    DialogButton(panel, "Export", {110, 190}, "Export", kQuiet, act(4));
    DialogButton(panel, "Delete", {-110, 110}, "Delete", kDanger, act(3));
    const Ref<SceneObject> dialog(m.dialogMenu);
    // Cancelling only hides the dialog and does not go through the manager; the "x" in the corner
    // does the same.
    DialogButton(panel, "Cancel", {110, 110}, "Cancel", kQuiet, [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    IconButton(panel, "close", Anchored({1, 1}, {-34, -34}, {48, 48}), "x", "Close", kQuiet, [dialog] {
        if (dialog) dialog->SetActive(false);
    });
}

/// A dialog about the selected level: its question over the level's name.
SceneObject& LevelDialog(MenuParts& parts, MenuLevelManager& m, const char* name, glm::vec2 size, const char* question) {
    SceneObject& panel = Dialog(*parts.root, name, size, nullptr);
    // Leaves 30 units free on each side: a panel 560 wide gets texts 500 wide.
    const float width = size.x - 60;
    Caption(panel, "question", Anchored({0.5f, 1}, {0, -46}, {width, 40}), question, 28, TextAlignment::MiddleCenter);
    m.names.emplace_back(&Caption(panel, "level name", Anchored({0.5f, 1}, {0, -92}, {width, 34}), "", 23,
                                  TextAlignment::MiddleCenter, kAccent));
    return panel;
}

/// The check before export: the level's name, the verifier's bar, then its badge with
/// "Export anyway"; "Cancel" throughout.
void BuildExportCheck(MenuParts& parts, MenuLevelManager& m) {
    // The component sits on the menu's root, not on the dialog, so hiding the dialog does not
    // deactivate the check with it.
    auto& check = parts.root->AddComponent<ExportCheck>();
    m.exportCheck = &check;
    const Ref<ExportCheck> ref(&check);
    SceneObject& panel = LevelDialog(parts, m, "export check", {560, 320}, "Verifying before export");
    check.dialog = panel.parent();
    SceneObject& bar = Node(panel, "progress", Anchored({0.5f, 1}, {0, -146}, {440, 22}));
    auto& slider = bar.AddComponent<Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider.interactable = false;
    check.view.bar = &bar;
    check.view.barValue = &slider;
    // Takes the same place as the progress bar, so the two are meant to be seen in turn; the badge
    // therefore starts hidden.
    Image& badge = Panel(panel, "badge", Anchored({0.5f, 1}, {0, -146}, {440, 44}), kQuiet);
    check.view.badge = &badge.gameObject();
    check.view.badgeBack = &badge;
    check.view.badgeText = &Caption(badge.gameObject(), "badge text", Filling(), "", 22, TextAlignment::MiddleCenter);
    badge.gameObject().SetActive(false);
    // The button's object is kept so that the check can show or hide it apart from "Cancel", which
    // is not stored.
    check.exportAnyway = &DialogButton(panel, "Export anyway", {-120, 40}, "Export anyway", kDanger, [ref] {
                              if (ref) ref->Proceed();
                          }).gameObject();
    DialogButton(panel, "Cancel", {120, 40}, "Cancel", kQuiet, [ref] {
        if (ref) ref->Cancel();
    });
}

void BuildDeleteConfirmation(MenuParts& parts, MenuLevelManager& m) {
    const Ref<MenuLevelManager> lib(&m);
    SceneObject& panel = LevelDialog(parts, m, "delete confirmation", {520, 300}, "Delete this level?");
    m.deleteDialogMenu = panel.parent();
    Caption(panel, "warning", Anchored({0.5f, 1}, {0, -134}, {460, 28}), "Its file is removed for good.", 18,
            TextAlignment::MiddleCenter, kDim);
    // Both answers go to DeleteDialog, true to delete and false to keep the level. Neither handler
    // hides the dialog itself, so closing it is up to the manager.
    DialogButton(panel, "Delete", {-115, 40}, "Delete", kDanger, [lib] {
        if (lib) lib->DeleteDialog(true);
    });
    DialogButton(panel, "Cancel", {115, 40}, "Cancel", kQuiet, [lib] {
        if (lib) lib->DeleteDialog(false);
    });
}

void BuildPasswordPrompt(MenuParts& parts, MenuLevelManager& m) {
    const Ref<MenuLevelManager> lib(&m);
    // Built on Dialog directly, not on LevelDialog, so this prompt shows no level name and adds
    // nothing to m.names.
    SceneObject& panel = Dialog(*parts.root, "password prompt", {520, 300}, nullptr);
    m.passwordDialogMenu = panel.parent();
    Caption(panel, "question", Anchored({0.5f, 1}, {0, -46}, {460, 40}), "This level has an edit password", 26,
            TextAlignment::MiddleCenter);
    TextInput& field = Field(panel, "password", Anchored({0.5f, 1}, {0, -120}, {400, 56}), "Password");
    field.masked = true;
    // Every edit of the field hands its text to the manager, which is why the OK button below can
    // call EditLevel without passing a password.
    field.onValueChanged.AddListener([lib](const std::string& text) {
        if (lib) lib->EnterPassword(text);
    });
    m.passwordInput = &field;
    DialogButton(panel, "OK", {-115, 40}, "OK", kAccent, [lib] {
        if (lib) lib->EditLevel();
    });
    const Ref<SceneObject> dialog(m.passwordDialogMenu);
    DialogButton(panel, "Cancel", {115, 40}, "Cancel", kQuiet, [dialog] {
        if (dialog) dialog->SetActive(false);
    });
}

void BuildHeader(MenuParts& parts, MenuLevelManager& m) {
    SceneObject& lib = *parts.library;
    const Ref<MenuLevelManager> manager(&m);
    const Ref<MainMenu> menu(parts.menu);
    TextButton(lib, "Back", Anchored({0, 1}, {24, -20}, {130, 56}, {0, 1}), "Back", kQuiet, [menu] {
        if (menu) menu->TriggerCoroutineOff(MainMenu::kLibrary);
    });
    Caption(lib, "heading", Anchored({0, 1}, {172, -20}, {420, 56}, {0, 1}), "Level library", 36);
    // With both anchors on the top edge, the second and fourth insets set the strip's lower and
    // upper bounds: it runs from 84 to 148 below the top, 64 high. The search bar follows at 156
    // to 208 and the list at 220, so a change of height here shifts the others.
    SceneObject& row = Node(lib, "actions row", Spanning({0, 1}, {1, 1}, {24, -148, 24, 84}));
    // The name serves as the button's text too. Insets of 4 on either side leave 8 units between
    // neighbouring buttons.
    const auto button = [&](const char* name, float from, float to, Color color, std::function<void()> onClick) {
        TextButton(row, name, Spanning({from, 0}, {to, 1}, {4, 0, 4, 0}), name, color, std::move(onClick));
    };
    button("New", 0, 1.0f / 3, kAccent, [manager] {
        if (manager) manager->NewFile();
    });
    button("Import", 1.0f / 3, 2.0f / 3, kCalm, [manager] {
        if (manager) manager->ShowExplorer(false);
    });
    button("Fan-made", 2.0f / 3, 1, kQuiet, [manager] {
        if (manager) manager->ShowExplorer2();
    });
    SceneObject& search = Node(lib, "search bar", Spanning({0, 1}, {1, 1}, {28, -208, 28, 156}));
    TextInput& field = Field(search, "search", Filling(), "Search by name or author");
    // Filters on every change of the text; there is no separate search button.
    field.onValueChanged.AddListener([manager](const std::string& text) {
        if (manager) manager->Search(text);
    });
    m.searchBar = &search;
    m.searchInput = &field;
}

void BuildList(MenuParts& parts, MenuLevelManager& m) {
    SceneObject& view = Panel(*parts.library, "level list", Spanning({0, 0}, {1, 1}, {24, 20, 24, 220}),
                              Color{0, 0, 0, 0.25f})
                            .gameObject();
    auto& scroll = view.AddComponent<ScrollPanel>();
    SceneObject& content = Node(view, "levels", Spanning({0, 1}, {1, 1}));
    auto& list = *content.GetComponent<UiRect>();
    // With the pivot on top, the content grows downwards from the upper edge of the view when its
    // height changes. Its starting height is just 3, as no entries exist yet.
    list.pivot = {0.5f, 1};
    list.sizeDelta = {0, 3};
    scroll.content = &list;
    m.levelList = &list;
    m.listView = view.GetComponent<UiRect>();
}

}  // namespace

// Needs root, library, menu and escape set in `parts`. The menu's root should still be inactive,
// as BuildMenuScene has it, so that the components are wired before they wake.
void BuildLibrary(MenuParts& parts) {
    auto& m = parts.root->AddComponent<MenuLevelManager>();
    m.demoLevel = DemoLevelPath();
    m.palettes = ThemePalettes();
    // Added before the header and the list so that it lies behind them.
    Panel(*parts.library, "backing", Filling(), Color{0.06f, 0.06f, 0.11f, 1});
    BuildHeader(parts, m);
    BuildList(parts, m);
    SceneObject& entry = BuildTemplate(parts.root->engine());
    m.Template = &entry;
    BuildActions(parts, m);
    BuildDeleteConfirmation(parts, m);
    BuildPasswordPrompt(parts, m);
    BuildExportCheck(parts, m);
    // Has to come after all four dialogs are built: it copies their references as they are now and
    // reads one through m.exportCheck, which BuildExportCheck sets. A dialog left out of this list
    // is unknown to the Escape handling.
    for (auto* dialog : {&m.dialogMenu, &m.deleteDialogMenu, &m.passwordDialogMenu, &m.exportCheck->dialog})
        parts.escape->dialogs.push_back(*dialog);
}

}  // namespace velvane
