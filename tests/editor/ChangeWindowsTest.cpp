// The theme and filter windows of change rows in the real editor scene: what their controls do
// to the records, the live preview on the editor view, the strip of changes, and each window
// visit as one undo step; and the dispatcher of the object panels.
#include <gtest/gtest.h>

#include <string>

#include "editor/CustomObjManager.h"
#include "editor/EditorScene.h"
#include "editor/EditorTimeline.h"
#include "editor/LevelDesignEditor.h"
#include "level/LevelEvents.h"
#include "look/ThemeManager.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Drives the theme and filter windows inside the real editor scene and checks the records they
// write. A test picks a tool, presses a cell to open the matching window and works its controls.
// It then reads the result from the encoded event string, from the camera or preview that shows
// the edit live, and from undo and redo. Closing or deleting is followed by Frames(1) before the
// history is used, because a window visit becomes one step as the window goes away and Undo is
// refused while one is open.
class ChangeWindows : public testutil::EditorSceneTest {
protected:
    void SetUp() override {
        // The fresh data folder has to be in force before Open builds the scene, so the editor
        // starts with the test's settings and not the user's.
        TempDataFolder::SetUp();
        Open("new");
    }
    // Both lists go into one string, so a single comparison also catches a record that was added,
    // dropped or changed by accident.
    std::string Events() const { return LevelEvents::Encode(editor->themes, editor->filters); }
    /// Opens the theme window on row y as the theme tool does.
    void ThemeAt(int y) {
        Tool(Editor1::kThemes, 1);
        editor->PressCell(2, y);
        // A failed ASSERT returns from this helper alone; the calling test still runs on.
        ASSERT_TRUE(ThemeWindow().Shown());
    }
    void FilterAt(int y) {
        Tool(Editor1::kFilters, 1);
        editor->PressCell(2, y);
        ASSERT_TRUE(FilterWindow().Shown());
    }
    LevelDesignEditor& Designs() { return *ThemeWindow().designEditor.Get(); }
    /// The option buttons shown, by name.
    DesignSelectorButtonManager* Option(const std::string& name) {
        // Inactive buttons count as absent, so a null result means the option is not on offer
        // right now. The tests rely on that to tell one theme's options from another's.
        for (SceneObject* o : Designs().optionList->children())
            if (o->activeSelf() && o->name == name) return o->GetComponent<DesignSelectorButtonManager>();
        return nullptr;
    }
    EditorCameraManager& Camera() { return *engine->FindObjectOfType<EditorCameraManager>(); }
};

TEST_F(ChangeWindows, AThemeChangeTakesItsThemeAndStylesAndAnotherThemeDropsTheStyles) {
    ThemeAt(6);
    ThemeWindow().ChangeTheme(2);
    Designs().SelectOpion(0);
    ASSERT_NE(Option("Crystal blocks"), nullptr) << "offered for theme 2";
    Option("Crystal blocks")->Select();
    EXPECT_TRUE(Option("Crystal blocks")->Chosen());
    Designs().SelectOpion(2);  // a category without options: only "Default"
    ASSERT_NE(Option("Default"), nullptr);
    Option("Default")->Select();
    // The first record is the starting theme, on row -1. The second reads as row 6, theme 2, then
    // one category,option pair for each category picked: 0,1 from "Crystal blocks" and 2,0 from
    // "Default".
    EXPECT_EQ(Events(), "1:-1,0:0,0;1:6,2:0,1/2,0;");
    ThemeWindow().ChangeTheme(0);
    EXPECT_EQ(Events(), "1:-1,0:0,0;1:6,0:0,0;") << "another theme keeps only (0, 0)";
    Designs().SelectOpion(0);
    EXPECT_EQ(Option("Crystal blocks"), nullptr) << "not offered for theme 0";
    EXPECT_NE(Option("Round blocks"), nullptr);
    ThemeWindow().Close();
    Frames(1);
    EXPECT_FALSE(editor->cantInteract);
    // The visit covered adding the record, two theme changes and two style picks. One Undo takes
    // back all of it, the record included.
    editor->Undo();
    EXPECT_EQ(Events(), "1:-1,0:0,0;") << "the whole visit of the window is one step";
    editor->Redo();
    EXPECT_EQ(Events(), "1:-1,0:0,0;1:6,0:0,0;");
}

TEST_F(ChangeWindows, TheStartingThemeHasNoDeleteAndAnotherChangeIsDeletedWithItsMarker) {
    editor->settings->SetTheme();
    EXPECT_TRUE(ThemeWindow().Shown());
    EXPECT_FALSE(ThemeWindow().deleteButton->activeSelf());
    ThemeWindow().ChangeTheme(5);
    // The record survives this call with theme 5 still set, and after the next frame the visit can
    // be undone like any other.
    ThemeWindow().Delete();  // not for the starting theme
    Frames(1);
    EXPECT_EQ(Events(), "1:-1,5:0,0;");
    editor->Undo();
    EXPECT_EQ(Events(), "1:-1,0:0,0;") << "the starting theme's visit is a step too";

    ThemeAt(4);
    EXPECT_TRUE(ThemeWindow().deleteButton->activeSelf());
    // A Ref tests false once its object is gone, so the marker can still be checked after the
    // record that held it has left the list.
    Ref<SceneObject> marker = editor->themes.back().indicator;
    ASSERT_TRUE(marker);
    ThemeWindow().Delete();
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(Events(), "1:-1,0:0,0;");
    EXPECT_FALSE(editor->cantInteract);
}

TEST_F(ChangeWindows, OpeningADesignCategoryBeforeAThemeRecordLogsAndShowsNothing) {
    // With -1 for both values there is no record to style. Picking a category must then log and
    // leave the list without even the "Default" button.
    Designs().UpdateTheme(-1, -1);
    Designs().SelectOpion(0);
    EXPECT_TRUE(Logged("Theme Info is not set or updated"));
    EXPECT_EQ(Option("Default"), nullptr);
}

TEST_F(ChangeWindows, TheViewShowsTheEditedThemeWhileTheWindowIsOpen) {
    ThemeManager& themes = *Camera().tm.Get();
    // Reads the texture afresh on each call, so the same lambda serves for before, during and
    // after the visit.
    const auto general = [&] { return themes.General.materials().front()->GetTexture("_MainTex"); };
    Frames(1);
    const auto before = general();
    ThemeAt(2);
    ThemeWindow().ChangeTheme(3);
    Frames(1);
    // The held value is the edited row, 2, and not the theme number, 3. It tests false when
    // nothing is held.
    EXPECT_EQ(Camera().HeldTheme(), 2);
    EXPECT_EQ(general(), themes.ThemesSettings[3].General) << "the camera is on row 0, the edited change on row 2";
    ThemeWindow().Close();
    Frames(1);
    EXPECT_FALSE(Camera().HeldTheme());
    EXPECT_EQ(general(), before) << "the row's own theme again";
}

TEST_F(ChangeWindows, FilterValuesAreClampedAndTheViewShowsThePageBeingEdited) {
    FilterAt(5);
    FilterValueEditor& chromatic = SubWindow(FilterKind::ChromaticAberration);
    chromatic.Edit();
    EXPECT_EQ(FilterWindow().chromaticIndicator->color, EditorFilterSettings::kOn);
    // The first argument picks X (0) or Y (1), and the flag picks the end page instead of the
    // start page. Both offsets are held within 75 either way, so 120 is stored as 75 and -90 as
    // -75.
    chromatic.SetValue(0, false, std::string_view("120"));
    chromatic.SetValue(1, true, std::string_view("-90"));
    chromatic.SetValue(1, false, std::string_view("abc"));  // no whole number: nothing changes
    // A slider gives fractions while the record keeps whole numbers: 12.6 is rounded to 13, not
    // cut to 12.
    chromatic.SetValue(0, true, 12.6f);                     // from the slider
    // Refers to the entry in the list itself, so later edits show through it. It must not be used
    // after a filter record is added or removed.
    const FilterCapsule& record = editor->filters.back();
    EXPECT_EQ(record.sChromaticAberrationXOffset, 75);
    EXPECT_EQ(record.eChromaticAberrationYOffset, -75);
    EXPECT_EQ(record.sChromaticAberrationYOffset, 0);
    EXPECT_EQ(record.eChromaticAberrationXOffset, 13);
    EXPECT_EQ(chromatic.fieldsS[1]->text(), "0");
    // The length is held to 0 to 250. The last entry stays in force for the rest of the test: 12
    // rows from row 5 is why the encoded record ends at row 17.
    for (const auto& [typed, stored] : std::vector<std::pair<const char*, float>>{{"300", 250}, {"-5", 0}, {"12", 12}}) {
        chromatic.SetEndPos(typed);
        EXPECT_EQ(record.endChromatic, stored) << typed;
    }
    // The view's chromatic pass shows the start page, then the end page, as a run draws them.
    FilterManager& view = *FilterWindow().preview.Get();
    ScreenMaterial& pass = *view.screenMaterial[0].Get();
    EXPECT_TRUE(pass.enabled());
    // Stored offsets are ten-thousandths, so 75 becomes 0.0075 and 13 becomes 0.0013. The expected
    // value goes through the view's own tone mapping, as the pass may not hold the raw number.
    const auto start = view.tone.Shown(FilterKind::ChromaticAberration, {0.0075f, 0});
    EXPECT_FLOAT_EQ(pass.screenMat->GetFloat("_X"), start[0]);
    chromatic.Switch();
    const auto end = view.tone.Shown(FilterKind::ChromaticAberration, {0.0013f, -0.0075f});
    EXPECT_FLOAT_EQ(pass.screenMat->GetFloat("_X"), end[0]);
    EXPECT_FLOAT_EQ(pass.screenMat->GetFloat("_Y"), end[1]);
    chromatic.Done();
    FilterWindow().Close();
    Frames(1);
    EXPECT_FALSE(pass.enabled()) << "closing gives the view back";
    EXPECT_EQ(Events(), "1:-1,0:0,0;2:5:17,1/0.0075,0/0.0013,-0.0075");
    editor->Undo();
    EXPECT_TRUE(editor->filters.empty()) << "one step";
}

TEST_F(ChangeWindows, AFilterChangeLeftWithoutFiltersGoesWithItsMarker) {
    FilterAt(3);
    FilterWindow().Close();  // nothing switched on
    Frames(1);
    EXPECT_TRUE(editor->filters.empty());
    // The record added on opening and dropped on closing cancel out, so the visit must not leave
    // an empty step behind.
    EXPECT_FALSE(editor->history.CanUndo()) << "nothing changed";

    FilterAt(7);
    SubWindow(FilterKind::Glitch).Edit();
    SubWindow(FilterKind::Glitch).Done();
    SubWindow(FilterKind::HueShift).Edit();
    Ref<SceneObject> marker = editor->filters.back().indicator;
    SubWindow(FilterKind::HueShift).Remove();
    EXPECT_TRUE(FilterWindow().Shown()) << "the glitch is still on";
    EXPECT_EQ(FilterWindow().hueShiftIndicator->color, EditorFilterSettings::kOff);
    SubWindow(FilterKind::Glitch).Edit();
    // Removing the last filter closes the window by itself and takes the record and marker along;
    // there is no Close call here.
    SubWindow(FilterKind::Glitch).Remove();
    Frames(1);
    EXPECT_FALSE(FilterWindow().Shown());
    EXPECT_FALSE(marker);
    EXPECT_TRUE(editor->filters.empty());
    EXPECT_FALSE(editor->cantInteract);
}

TEST_F(ChangeWindows, TheStripListsEveryChangeInRowOrderAndOpensOne) {
    // Row 30 is edited before row 12, so the expected order can come only from sorting by row.
    ThemeAt(30);
    ThemeWindow().ChangeTheme(2);
    ThemeWindow().Close();
    FilterAt(12);
    SubWindow(FilterKind::Negative).Edit();
    SubWindow(FilterKind::ScanLines).Edit();
    FilterWindow().Close();
    Frames(2);
    EditorTimeline& strip = *engine->FindObjectOfType<EditorTimeline>();
    std::vector<std::string> texts;
    for (const EditorTimeline::Entry& e : strip.Entries()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Start: Daybreak", "Row 12: Negative, Scan lines", "Row 30: Neon Night"}));
    ASSERT_EQ(strip.Shown().size(), 3u);
    Tool(Editor1::kNothing, 0);
    strip.Shown()[2]->GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_TRUE(ThemeWindow().Shown());
    EXPECT_EQ(ThemeWindow().editingCapsule, 30);
    EXPECT_FLOAT_EQ(Camera().Z(), 30.0f) << "scrolled to its row";
    EXPECT_EQ(editor->themes.size(), 2u) << "opened, not added";
}

TEST_F(ChangeWindows, UndoWaitsWhileAWindowIsOpen) {
    ThemeAt(4);
    editor->Undo();
    // The starting theme and the one just added on row 4: the refused Undo removed neither.
    EXPECT_EQ(editor->themes.size(), 2u);
    EXPECT_TRUE(Logged("Close the open window first"));
}

TEST_F(ChangeWindows, TheDispatcherOpensThePanelOfAKindAndNothingForAnUnknownKind) {
    CustomObjManager& panels = *dynamic_cast<CustomObjManager*>(editor->objManager.Get());
    editor->levelData.Cell(1, 2)->enemyArgs = "15";
    // Set by hand because the test calls the dispatcher directly; in a double tap the editor
    // blocks the pointer itself. Saving the panel has to release it.
    editor->cantInteract = true;
    panels.EditObjData(5, *editor, "15", 1, 2, nullptr);
    ASSERT_EQ(panels.OpenPanel(), panels.qxEditor.Get());
    EXPECT_EQ(panels.qxEditor->degEditor->text(), "15") << "the field shows the angle read";
    panels.qxEditor->SetData("15");
    panels.qxEditor->SaveData();
    EXPECT_EQ(editor->CellAt(1, 2).enemyArgs, "15");
    EXPECT_FALSE(editor->cantInteract);
    // With no panel open, no later close could free the pointer, so the dispatcher must do it at
    // once.
    for (std::uint8_t kind : {std::uint8_t(6), std::uint8_t(200)}) {
        editor->cantInteract = true;
        panels.EditObjData(kind, *editor, "n", 1, 2, nullptr);
        EXPECT_EQ(panels.OpenPanel(), nullptr);
        EXPECT_FALSE(editor->cantInteract) << "the pointer is not left blocked";
    }
    EXPECT_TRUE(Logged("Unknown Type of Data Editor"));
}

}  // namespace
