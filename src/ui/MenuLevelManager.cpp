/*
 * Builds the level list from a folder on disk and runs the player's actions on the level picked
 * from it. Awake clears the global run flags, then passes each file to AddEntry; imported and
 * dropped files end up in the same method. SelectLevel copies an entry's capsule into
 * currentSettings, and play, edit, export and delete work from that copy, so it has to come first.
 * The next scene learns its level through MainValues, which is filled in before LoadScene. Layout
 * is where entries get filtered and placed, so it runs after a change to the list or the query.
 */
#include "ui/MenuLevelManager.h"

#include <algorithm>
#include <cctype>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "ui/ExportCheck.h"
#include "ui/LevelFolder.h"
#include "ui/LevelRecords.h"
#include "ui/MenuLevelDisplay.h"
#include "ui/VerifyResults.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

// An empty reference is skipped, so callers need no check of their own for a panel that is not
// there.
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Only `s` is lowered, so `end` has to be given in lower case: "Song.VLX" matches ".vlx", but
// nothing matches ".VLX". The size test comes first because the start passed to substr would wrap
// around for a shorter name.
bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && Lower(s.substr(s.size() - end.size())) == end;
}

}  // namespace

void MenuLevelManager::Awake() {
    ResetGlobals();
    try {
        const fs::path folder = LevelFolder::Open();
        if (!demoLevel.empty()) LevelFolder::CopyDemoOnFirstStart(folder, demoLevel);
        // The demo level is copied in before this step so that it takes part in it, and the
        // listing comes last so that it sees the folder as both steps left it.
        LevelFolder::Renumber(folder);
        for (const fs::path& file : Files::ListFiles(folder)) AddEntry(file.string());
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "listing the levels folder");
    }
    // Also runs when listing failed or found nothing, so the list gets its height for zero entries
    // too.
    Layout();
}

// These globals outlive a scene, so a flag left over from the last run, such as practice, would
// otherwise carry over into the next level started from here.
void MenuLevelManager::ResetGlobals() {
    MainValues::preview = false;
    MainValues::practice = false;
    MainValues::startPos = 0;
    MainValues::editor = false;
    MainValues::lastEditorPos = 0;
}

void MenuLevelManager::Update() {
    // Level files dropped onto the window come in as the import button brings them.
    for (const std::string& file : Input::DroppedFiles())
        if (EndsWith(file, ".vlx")) Import(file);
    // The count includes entries hidden by the query, so the search bar does not vanish while a
    // search narrows the list.
    Show(searchBar, int(listed.size()) > Screenful());
}

// Counts whole rows: a view 450 high gives int(450 / 80) = 5. The result is at least 1, also when
// there is no view.
int MenuLevelManager::Screenful() const {
    const UiRect* view = listView.Get();
    return view ? std::max(1, int(view->size().y / kEntryHeight)) : 1;
}

// Thumbnails are cached by the level's digest, so a picture is drawn only when the cache has none,
// and files with the same digest share one texture.
std::shared_ptr<Texture> MenuLevelManager::ThumbnailFor(const LevelListing& listing) {
    const std::string& digest = listing.capsule.digest;
    if (auto kept = LevelThumbnail::Cached(digest)) return kept;
    const int theme = listing.capsule.firstTheme;
    // A theme outside the palette list, negative or too large, gets the default palette instead of
    // an out-of-range read.
    const ThumbnailPalette palette =
        theme >= 0 && size_t(theme) < palettes.size() ? palettes[size_t(theme)] : ThumbnailPalette{};
    auto drawn = LevelThumbnail::Draw(listing.grid, palette);
    LevelThumbnail::Keep(digest, drawn);
    return drawn;
}

// Adds nothing when the file cannot be read as a level, which is logged, or when the template or
// the list is not set.
void MenuLevelManager::AddEntry(const std::string& file) {
    std::string problem;
    std::optional<LevelListing> listing = ReadListing(file, problem);
    if (!listing) {
        Log::Warning(file + " is not listed: " + problem);
        return;
    }
    SceneObject* model = Template.Get();
    UiRect* list = levelList.Get();
    if (!model || !list) return;
    SceneObject& entry = engine().Instantiate(*model, &list->gameObject());
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    entry.SetActive(true);
    auto* display = entry.GetComponent<MenuLevelDisplay>();
    if (!display) return;
    display->SetData(listing->capsule, *this);
    display->SetRecord(LevelRecords::Get(listing->capsule.digest));
    display->SetVerified(VerifyResults::Get(listing->capsule.digest));
    if (Image* image = display->thumbnail.Get()) image->sprite = ThumbnailFor(*listing);
    listed.emplace_back(display);
    Layout();
}

void MenuLevelManager::Layout() {
    // References to destroyed entries go first, because the loop below dereferences each one
    // without a check.
    std::erase_if(listed, [](const Ref<MenuLevelDisplay>& d) { return !d; });
    const std::string wanted = Lower(query);
    int shown = 0;
    for (const Ref<MenuLevelDisplay>& d : listed) {
        const LevelCapsule& c = d->capsule;
        const bool match = wanted.empty() || Lower(c.levelName).find(wanted) != std::string::npos ||
                           Lower(c.authorName).find(wanted) != std::string::npos;
        d->gameObject().SetActive(match);
        if (!match) continue;
        // Rows go down in negative steps: the first shown entry sits at -3, the second at -83, the
        // third at -163. Entries that do not match leave no gap, since `shown` advances only for
        // matches.
        if (UiRect* r = d->GetComponent<UiRect>()) r->anchoredPosition.y = -3 - kEntryHeight * float(shown);
        ++shown;
    }
    SetListHeight(shown);
}

void MenuLevelManager::SetListHeight(int buttons) {
    // Three shown entries give 80 * 3 + 3 = 243, where the 3 is the margin Layout leaves above the
    // first row. The width is kept.
    if (UiRect* list = levelList.Get()) list->SetSize({list->size().x, kEntryHeight * float(buttons) + 3});
}

void MenuLevelManager::Search(const std::string& text) {
    query = text;
    Layout();
}

void MenuLevelManager::SelectLevel(const std::string& path, const LevelCapsule& dc, MenuLevelDisplay* mld) {
    currentSettings = dc;
    currentSettings.path = path;
    // Remembers the entry's object so that export and delete can find the row again.
    if (mld) currentSettings.barIndicator = &mld->gameObject();
    Show(dialogMenu, true);
    // The name "null" counts as no name and is shown as "Untitled level".
    for (const Ref<Label>& l : names)
        if (l) l->SetText(dc.levelName != "null" ? dc.levelName : "Untitled level");
}

void MenuLevelManager::ExecuteAction(int actionType) {
    switch (actionType) {
        case 1: PlaySelected(); break;
        case 2:
            // A level with an edit password opens the prompt, and EditLevel carries on from there.
            // The text typed last time is cleared first, so it cannot carry over to another level.
            if (currentSettings.password) {
                password.clear();
                if (TextInput* input = passwordInput.Get()) input->SetTextWithoutNotify("");
                Show(passwordDialogMenu, true);
            } else {
                EditSelected();
            }
            break;
        case 3: Show(deleteDialogMenu, true); break;
        case 4: ExportSelected(); break;
        case 5: PracticeSelected(); break;
        default: break;
    }
}

void MenuLevelManager::PlaySelected() {
    MainValues::levelPath = currentSettings.path;
    engine().LoadScene(1);
}

// ResetGlobals clears the flag again when the menu next wakes.
void MenuLevelManager::PracticeSelected() {
    MainValues::practice = true;
    PlaySelected();
}

void MenuLevelManager::ExportSelected() {
    ExportCheck* check = exportCheck.Get();
    if (!check) {
        ShowExplorer(true);
        return;
    }
    MenuLevelDisplay* entry = nullptr;
    if (SceneObject* bar = currentSettings.barIndicator.Get()) entry = bar->GetComponent<MenuLevelDisplay>();
    // The callback holds a Ref instead of a bare `this`, so if the menu is gone by the time the
    // check answers, nothing happens.
    check->Check(currentSettings, entry, [lib = Ref<MenuLevelManager>(this)] {
        if (lib) lib->ShowExplorer(true);
    });
}

void MenuLevelManager::EditSelected() {
    MainValues::levelPath = currentSettings.path;
    engine().LoadScene(2);
}

void MenuLevelManager::EditLevel() {
    // The optional is tested before it is dereferenced, so a level without a password does nothing
    // here. The comparison is exact, letter case included.
    if (currentSettings.password && password == *currentSettings.password) EditSelected();
}

void MenuLevelManager::CloseDialogs() {
    Show(deleteDialogMenu, false);
    Show(dialogMenu, false);
}

// Declining closes only the question and leaves the level's dialog open. When the deletion throws,
// the entry stays in the list, as the file may still exist.
void MenuLevelManager::DeleteDialog(bool confirmed) {
    if (!confirmed) {
        Show(deleteDialogMenu, false);
        return;
    }
    try {
        Files::Delete(currentSettings.path);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "deleting the level " + currentSettings.path);
        CloseDialogs();
        return;
    }
    if (SceneObject* entry = currentSettings.barIndicator.Get()) {
        // The entry leaves the list before its object is destroyed, so the Layout call below does
        // not meet it. Dead references are tested first because the second half dereferences `d`.
        std::erase_if(listed, [&](const Ref<MenuLevelDisplay>& d) { return !d || &d->gameObject() == entry; });
        engine().Destroy(entry);
    }
    Layout();
    CloseDialogs();
}

void MenuLevelManager::ShowExplorer(bool exportLevel) {
    if (exportLevel)
        StartRoutine(AskForFile(FileDialogMode::Save, ".vlx", "Export Level", "Save",
                                [this](const std::string& path) { ExportTo(path); }));
    else
        StartRoutine(AskForFile(FileDialogMode::Load, ".vlx", "Add New Level", "Add",
                                [this](const std::string& path) { Import(path); }));
}

// Suspends until the dialog closes. `chosen` is taken by value so that it lives in the coroutine's
// own frame; a reference could dangle once the caller has returned.
Routine MenuLevelManager::AskForFile(FileDialogMode mode, const char* extension, const char* title,
                                      const char* button, std::function<void(const std::string&)> chosen) {
    FilePicker& picker = Services::Current().filePicker;
    picker.SetFilter("Level", extension);
    if (mode == FileDialogMode::Save) picker.ShowSaveDialog(title, button);
    else picker.ShowLoadDialog(title, button);
    co_await picker.WaitForDialog();
    if (picker.confirmed) chosen(picker.path);
}

void MenuLevelManager::ExportTo(const std::string& path) {
    try {
        // A save dialog does not ask before replacing: an existing file is kept, and said so.
        if (Files::Exists(path)) throw FileError(path + " exists already; export under another name");
        Files::Copy(currentSettings.path, path, false);
        Log::Message("exported " + currentSettings.path + " to " + path);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "exporting the level " + currentSettings.path);
    }
}

// Checks the file in two steps: LooksLikeLevel turns away other files before anything is copied,
// then ReadListing has to succeed on the copy.
void MenuLevelManager::Import(const std::string& file) {
    if (!LooksLikeLevel(file)) {
        Log::Error(file + " is not a level file; nothing was imported");
        return;
    }
    fs::path copy;
    try {
        copy = LevelFolder::CopyIn(file);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "importing " + file);
        return;
    }
    std::string problem;
    if (!ReadListing(copy, problem)) {
        // Our own copy of a broken level: take it back out; the player's file stays where it was.
        Files::Delete(copy);
        Log::Error(file + " cannot be imported: " + problem);
        return;
    }
    // Reads the copy once more, builds its row and lays out the list, so the level appears without
    // reloading the menu.
    AddEntry(copy.string());
}

void MenuLevelManager::ShowExplorer2() {
    StartRoutine(AskForFile(FileDialogMode::Load, ".txt", "Choose Fanmade Level", "Add", [this](const std::string& path) {
        // levelPath holds a marker here instead of a file path; the chosen text's path travels in
        // fanmadePath.
        MainValues::levelPath = "new_fanmade";
        MainValues::levelType = 1;
        MainValues::fanmadePath = path;
        engine().LoadScene(2);
    }));
}

void MenuLevelManager::NewFile() {
    MainValues::levelPath = "new";
    engine().LoadScene(2);
}

}  // namespace velvane
