// The level editor on screen, as a level maker sees it, in a wide and a tall window: the grid
// with its tiles and objects beside the palette and the tools, a group's sub-menu, and the
// settings window refusing a name. Each picture must show what it is about in its place; they
// stay in $VELVANE_SMOKE_OUT when set, else in the test data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "window/WindowTests.h"

#include "content/EditorScene.h"
#include "core/Globals.h"
#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "editor/CustomObjManager.h"
#include "editor/EditorFilterSettings.h"
#include "editor/EditorLayout.h"
#include "editor/EditorSelectionMenu.h"
#include "editor/EditorThemeSettings.h"
#include "editor/FilterValueEditor.h"
#include "editor/LevelSettingsManager.h"
#include "look/FilterTone.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/sdlGameWindow.h"

using namespace velvane;
using velvane::testing::OutputFolder;
using velvane::testing::WindowTestsWanted;
using GlobalValues::MainValues;

namespace {

// One window shape for the parameterised tests; GetParam() hands it to SetUp, to the picture names
// and to the size checks.
struct Size {
    int width, height;
};

/// Pixels inside the box (screen pixels, y up) whose colour passes `test`.
template <typename Test>
int Pixels(const Texture& shot, const UiBox& box, Test test) {
    int n = 0;
    // The box is cut to the picture, so parts outside the window count nothing and GetPixel gets
    // only coordinates within it. int() drops fractions and the max edges stay out: a 16 by 16 box
    // with whole edges gives at most 256 pixels.
    for (int y = std::max(0, int(box.min.y)); y < std::min(shot.height(), int(box.max.y)); ++y)
        for (int x = std::max(0, int(box.min.x)); x < std::min(shot.width(), int(box.max.x)); ++x) n += test(shot.GetPixel(x, y));
    return n;
}

bool Cyan(Color32 p) { return p.r < 60 && p.g > 200 && p.b > 200; }
bool Pale(Color32 p) { return p.r > 180 && p.g > 170 && p.b > 150; }
// Green and blue must both stay low, so white or grey text beside a red message is not counted.
bool Reddish(Color32 p) { return p.r > 200 && p.g < 150 && p.b < 150; }

// Each test gets its own level file, window, engine and editor, built for one window shape. The
// helpers draw frames, save a picture and turn an object's name or a grid cell into a box of
// screen pixels, which Pixels or Mean then reads.
class EditorWindow : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // The skip leaves SetUp and the test body does not run, but TearDown still does, with
        // window and engine empty.
        if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
        GlobalValues::Reset();
        Editor1::KeptChoice() = {};  // no tool kept from an earlier editor
        // A short level: ground, a hole, blocks, gems.
        std::string data;
        // Thirty rows of five cells. The tests rely on the ground at cells (0, 1) and (1, 1), the
        // hole at column 2 of row 6, and row 4, whose five objects the property panel test opens
        // by column.
        for (int r = 0; r < 30; ++r)
            data += std::string(r ? "\n" : "") + (r == 6 ? "1,1,0,1,1" : r % 5 == 2 ? "1:1,1,1:100,1,1:8"
                                                   : r == 4 ? "1:64:n:nt_1_2,1:66:n:1_ta/0_fa/1_ta,1:65:n:at_1,1:67:n:1_t,1:242:n:15"
                                                            : "1,1,1,1,1");
        level = (OutputFolder() / "editor-window-level.vlx").string();
        LevelFile::Write(level, LevelFile::Encode(LevelHeader::newLevel, ";", data, LevelFile::kNoMusic));
        MainValues::levelPath = level;

        WindowOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.vsync = false;
        // Offscreen only if none of the three variables is set, so a desktop or an explicitly
        // chosen video driver is used as it stands.
        o.offscreen = !(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"));
        std::string error;
        window = GameWindow::Open(o, error);
        ASSERT_TRUE(window) << error;
        engine = std::make_unique<Engine>();
        // A fixed step makes time depend on the number of frames, not on the machine's speed:
        // Frames(3) is 3/60, or 0.05 seconds.
        engine->SetFixedStep(1.0f / 60);
        window->Attach(*engine);
        // The scene is registered under its number before LoadSceneNow asks for that number.
        engine->RegisterScene(2, BuildEditorScene);
        engine->LoadSceneNow(2);
        Frames(2);
        // The editor asks for landscape, as a phone turns; a level maker may make it tall again.
        window->sdl().SetSize(GetParam().width, GetParam().height);
        // The new size needs drawn frames to reach the layout before a test measures boxes.
        Frames(4);
        editor = engine->FindObjectOfType<Editor1>();
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        // Takes down in the reverse of SetUp's order, the engine before the window it was attached
        // to. Resetting an empty pointer does nothing, so this also works after a skip or a window
        // that did not open.
        engine.reset();
        window.reset();
        GlobalValues::Reset();
    }
    void Frames(int n) {
        // A failed assertion here marks the test as failed and leaves this helper.
        for (int k = 0; k < n; ++k) ASSERT_TRUE(window->Frame(*engine, [&] { engine->Frame(); }));
    }
    // The window's shape goes into the file name, as in editor-grid-1280x720.png, so the two
    // shapes keep separate pictures. Without a screenshot the result is null, which is why callers
    // assert it before reading pixels.
    std::shared_ptr<Texture> Shot(const std::string& name) {
        auto shot = window->Screenshot();
        EXPECT_TRUE(shot);
        if (!shot) return shot;
        WritePng(*shot, OutputFolder() / (name + "-" + std::to_string(GetParam().width) + "x" +
                                          std::to_string(GetParam().height) + ".png"));
        return shot;
    }
    // The box of a scene object found by its name. A name that is not found is reported as a
    // failure and gives a default box instead of following a null pointer.
    UiBox BoxOf(const char* object) {
        SceneObject* o = engine->Find(object);
        EXPECT_TRUE(o) << object;
        return o ? o->GetComponent<UiRect>()->ScreenBox() : UiBox{};
    }
    UiBox CellBox(int x, int y) {
        // A cell without a screen position falls back to (-100, -100). Its box then runs from -108
        // to -92, wholly outside the picture, where Pixels gives 0 and Mean gives black.
        const glm::vec2 c = editor->ScreenOfCell(x, y).value_or(glm::vec2(-100));
        return {c - glm::vec2(8), c + glm::vec2(8)};
    }

    std::string level;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Engine> engine;
    // Not owned: it points into the engine's scene and is valid only while the engine lives.
    Editor1* editor = nullptr;
};

TEST_P(EditorWindow, ShowsTheGridThePaletteAGroupsPiecesAndTheSettings) {
    const auto grid = Shot("editor-grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->width(), GetParam().width);
    // The cell's box covers about 256 pixels, so more than 200 means that the tile nearly fills
    // it, while the hole may show fewer than 20.
    EXPECT_GT(Pixels(*grid, CellBox(0, 1), Pale), 200) << "a ground tile";
    EXPECT_LT(Pixels(*grid, CellBox(2, 6), Pale), 20) << "the hole";
    EXPECT_GT(Pixels(*grid, BoxOf("palette panel"), Cyan), 2000) << "the palette's group buttons";
    EXPECT_GT(Pixels(*grid, BoxOf("tools panel"), [](Color32 p) { return p.g > p.r + 40; }), 1000) << "the save buttons";

    auto* palette = engine->FindObjectOfType<EditorSelectionMenu>();
    palette->ButtonTrigger(kEnemySection, 1);
    palette->ButtonTrigger(kEnemySection, 1);  // again: the group's pieces
    Frames(3);
    const auto menu = Shot("editor-submenu");
    ASSERT_TRUE(menu);
    EXPECT_GT(Pixels(*menu, BoxOf("sub-menu"), [](Color32 p) { return p.b > 220 && p.r > 150 && p.r < 220; }), 5000);
    // Closed so that the sub-menu does not stay open into the settings picture.
    engine->Find("sub-menu")->GetComponent<InternalSelection>()->Close();

    editor->settings->ShowWindow(true);
    // A name with a semicolon must be refused: the checks below look for the red reason and for
    // the typed text, which stays in the field.
    editor->settings->levelName->SetText("Night;Run");
    Frames(3);
    const auto settings = Shot("editor-settings");
    ASSERT_TRUE(settings);
    EXPECT_GT(Pixels(*settings, BoxOf("Name reason"), Reddish), 30) << "the reason beside the name";
    EXPECT_GT(Pixels(*settings, BoxOf("Name"), [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 50)
        << "the typed name";
}

/// The average colour of a box of the screenshot.
glm::vec3 Mean(const Texture& shot, const UiBox& box) {
    glm::dvec3 sum(0);
    int n = 0;
    for (int y = std::max(0, int(box.min.y)); y < std::min(shot.height(), int(box.max.y)); ++y)
        for (int x = std::max(0, int(box.min.x)); x < std::min(shot.width(), int(box.max.x)); ++x, ++n) {
            const Color32 p = shot.GetPixel(x, y);
            sum += glm::dvec3(p.r, p.g, p.b);
        }
    // An empty box, or one outside the picture, gives black instead of a division by zero.
    // Channels run from 0 to 255.
    return n ? glm::vec3(sum / double(n)) : glm::vec3(0);
}

// The plain view is measured before a window opens, then serves as the baseline for the theme, for
// the negative and, at the end, for the view after closing. Moving that measurement later would
// make the comparisons meaningless.
TEST_P(EditorWindow, ShowsTheThemeAndFilterWindowsWithTheirPreviewAndTheStripOfChanges) {
    Frames(2);
    // A corner of the grid's area that no window covers, and a cell that they do not either.
    const UiBox area = engine->FindObjectOfType<EditorLayout>()->GridArea();
    // A square of 10 by 10 pixels, set 2 pixels in from the area's minimum corner.
    const UiBox corner{area.min + glm::vec2(2), area.min + glm::vec2(12)};
    const auto first = Shot("editor-before-windows");
    ASSERT_TRUE(first);
    const glm::vec3 plain = Mean(*first, CellBox(1, 1)), plainCorner = Mean(*first, corner);
    auto* themes = dynamic_cast<EditorThemeSettings*>(editor->themeEditor.Get());
    editor->OpenTheme(3);
    themes->ChangeTheme(2);
    Frames(3);
    const auto theme = Shot("editor-theme-window");
    ASSERT_TRUE(theme);
    EXPECT_GT(Pixels(*theme, BoxOf("theme window"), [](Color32 p) { return p.g > p.r + 40; }), 500) << "its Close button";
    // A distance over all three channels: a shift of 12 in each gives about 20.8 and just passes.
    EXPECT_GT(glm::distance(Mean(*theme, CellBox(1, 1)), plain), 20.0f) << "the view shows the theme being edited";
    themes->SetTheme();
    Frames(2);
    EXPECT_TRUE(Shot("editor-theme-list"));
    themes->ChangeTheme(4);
    Frames(1);
    themes->Close();
    Frames(3);

    auto* filters = dynamic_cast<EditorFilterSettings*>(editor->filterEditor.Get());
    editor->OpenFilter(8);
    Frames(2);
    EXPECT_TRUE(Shot("editor-filter-window"));
    FilterValueEditor* negative = nullptr;
    // The sub-window is picked by its kind, so the order of the list does not matter.
    for (const Ref<FilterValueEditor>& sub : filters->subWindows)
        if (sub->kind == FilterKind::Negative) negative = sub.Get();
    ASSERT_NE(negative, nullptr);
    negative->Edit();
    negative->SetValue(0, false, std::string_view("100"));
    Frames(3);
    const auto filter = Shot("editor-filter-negative");
    ASSERT_TRUE(filter);
    // The view, inverted as far as a run draws a full negative.
    const float inverted = FilterTone{}.Shown(FilterKind::Negative, {1})[0];
    // Blends the plain colour p towards its inverse 255 - p by the share `inverted`. With p at 40,
    // a share of 1 gives 215 and a share of 0.5 gives 127.5.
    EXPECT_LT(glm::distance(Mean(*filter, corner), plainCorner + inverted * (glm::vec3(255) - 2.0f * plainCorner)), 40.0f);
    // Needed beside the check above, because a middle grey hardly changes when inverted: 120
    // becomes 135 at full share, a distance of about 26, which the tolerance of 40 would accept
    // even with no filter drawn.
    EXPECT_GT(glm::distance(Mean(*filter, corner), plainCorner), 20.0f) << "the negative shows";
    negative->Done();
    filters->Close();
    Frames(3);
    const auto strip = Shot("editor-changes-strip");
    ASSERT_TRUE(strip);
    // The orange and violet tests cannot count the same pixel, since one wants blue below 90 and
    // the other above 200.
    EXPECT_GT(Pixels(*strip, BoxOf("changes strip"), [](Color32 p) { return p.r > 200 && p.g > 120 && p.g < 190 && p.b < 90; }), 300)
        << "the theme change's entry, orange";
    EXPECT_GT(Pixels(*strip, BoxOf("changes strip"), [](Color32 p) { return p.r > 150 && p.b > 200 && p.g < 150; }), 300)
        << "the filter change's entry, violet";
    EXPECT_LT(glm::distance(Mean(*strip, corner), plainCorner), 10.0f) << "closing gave the view back";
}

// Runs one table of cases through the same steps: open the panel for a cell, enter a text it must
// refuse, look for red inside that panel, then close it.
TEST_P(EditorWindow, ShowsEachPropertyPanelWithTheReasonOfATextItCannotStore) {
    auto* panels = engine->FindObjectOfType<CustomObjManager>();
    ASSERT_NE(panels, nullptr);
    struct Case {
        std::uint8_t kind;
        int x;
        const char* name;
        const char* panel;
        // Runs after EditObjData has opened the panel, as it types into that panel's own editor.
        std::function<void()> typeWrong;
    };
    // The columns match row 4 of SetUp's level. Door and tv gate both use column 3, so the kind
    // passed to EditObjData, not the cell, tells their panels apart.
    const std::vector<Case> cases = {
        {0, 0, "turret", "turret panel", [&] { panels->turretEditor->CheckTriggerRange("45"); }},
        {1, 2, "button", "button panel", [&] { panels->buttonEditor->CheckGroup("0"); }},
        {2, 1, "laser", "laser panel", [&] { panels->laserEditor->EditDirection(2); panels->laserEditor->CheckGroup("x"); }},
        {3, 3, "door", "door panel", [&] { panels->doorEditor->CheckGroup("-2"); }},
        {4, 3, "tvgate", "tv gate panel", [&] { panels->tvEditor->CheckGroup("0"); }},
        {5, 4, "tilt", "tilt panel", [&] { panels->qxEditor->CheckData("120"); }},
    };
    for (const Case& c : cases) {
        editor->cantInteract = true;
        panels->EditObjData(c.kind, *editor, editor->CellAt(c.x, 4).enemyArgs, c.x, 4, nullptr);
        c.typeWrong();
        Frames(3);
        const auto shot = Shot(std::string("editor-panel-") + c.name);
        ASSERT_TRUE(shot);
        EXPECT_GT(Pixels(*shot, BoxOf(c.panel), Reddish), 30) << c.name << ": the reason, in red";
        ObjectDataPanel* open = panels->OpenPanel();
        ASSERT_NE(open, nullptr) << c.name;
        // Hidden by hand and interaction given back, so that the next case starts without this
        // panel on screen.
        open->panel->SetActive(false);
        editor->cantInteract = false;
    }
}

// Every test of the fixture runs once per shape. The names join the sizes with an x, since
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Shapes, EditorWindow, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
