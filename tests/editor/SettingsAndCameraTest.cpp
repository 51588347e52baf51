// The settings window's fields with what they refuse as they are typed, the editor camera's
// scrolling and theme preview, and where the beats of the music fall.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/BeatGrid.h"
#include "editor/EditorScene.h"
#include "editor/HeaderFieldCheck.h"
#include "level/LevelHeader.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

class Settings : public EditorSceneTest {
protected:
    // The base set-up must run before Open, which works in the test's data folder. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        EditorSceneTest::SetUp();
        Open();
        window = editor->settings.Get();
        ASSERT_NE(window, nullptr);
        window->ShowWindow(true);
    }
    // Reads the stored header value and not the text in the window, so a refused entry can be told
    // from an accepted one.
    std::string Field(int f) const { return editor->levelSettings[size_t(f)]; }
    LevelSettingsManager* window = nullptr;
};

TEST_F(Settings, SpeedsAreClampedAndWrittenWithThreeDecimals) {
    struct Case {
        const char* typed;
        const char* stored;  // null: refused
    };
    // Positive speeds outside 6 to 12.5 are pulled to the nearer limit, and a comma counts as a
    // decimal point. Zero and negative numbers are refused, not raised to 6. The refused cases
    // come last, so "9.100" has to survive all four.
    for (const Case& c : {Case{"15", "12.500"}, Case{"3", "6.000"}, Case{"8,25", "8.250"}, Case{"9.1", "9.100"},
                          Case{"abc", nullptr}, Case{"-4", nullptr}, Case{"0", nullptr}, Case{"", nullptr}}) {
        const std::string before = Field(LevelHeader::kSpeed);
        window->levelSpeed->Submit(c.typed);
        if (c.stored) {
            EXPECT_EQ(Field(LevelHeader::kSpeed), c.stored) << c.typed;
            EXPECT_EQ(window->levelSpeed->text(), c.stored);
            EXPECT_EQ(window->speedReason->text(), "");
        } else {
            EXPECT_EQ(Field(LevelHeader::kSpeed), before) << c.typed;
            EXPECT_NE(window->speedReason->PlainText().find("positive number"), std::string::npos) << c.typed;
        }
    }
}

TEST_F(Settings, TextsThatWouldBreakTheHeaderAreRefusedAsTheyAreTyped) {
    // SetText is typing without leaving the field, so the reason must show already at this point.
    // EndEdit then tries to store the text, and the field keeps "null". Submit does both in one
    // call.
    window->levelName->SetText("Night;Run");
    EXPECT_NE(window->nameReason->PlainText().find(";"), std::string::npos);
    window->levelName->EndEdit();
    EXPECT_EQ(Field(LevelHeader::kName), "null");
    window->levelName->Submit("Night Run");
    EXPECT_EQ(Field(LevelHeader::kName), "Night Run");
    EXPECT_EQ(window->nameReason->text(), "");
    window->levelPassword->Submit("a;b");
    EXPECT_EQ(Field(LevelHeader::kPassword), "null");
    window->levelPassword->Submit("secret");
    EXPECT_EQ(Field(LevelHeader::kPassword), "secret");
    EXPECT_FALSE(Logged("secret")) << "the password never reaches the log";
    window->levelPassword->Submit("");
    EXPECT_EQ(Field(LevelHeader::kPassword), "null") << "no password is written as the header has it";
    // Fills the window from the header again: a stored "null" password shows as an empty field,
    // while the name appears as stored.
    window->SetSettings();
    EXPECT_EQ(window->levelPassword->text(), "");
    EXPECT_EQ(window->levelName->text(), "Night Run");
}

TEST_F(Settings, TheWindowHoldsThePointerAndPlaysTheSavedLevelFromRowZero) {
    EXPECT_TRUE(editor->cantInteract);
    // Set to something other than 0 so that the check below proves LoadGame resets it.
    MainValues::startPos = 12;
    window->LoadGame();
    Frames(1);
    EXPECT_EQ(MainValues::startPos, 0);
    EXPECT_TRUE(MainValues::editor);
    EXPECT_EQ(playLoads, 1);
}

TEST(HeaderFields, WhatTheHeaderCannotHold) {
    EXPECT_FALSE(HeaderFieldCheck::TextProblem("A name, with: punctuation!"));
    EXPECT_TRUE(HeaderFieldCheck::TextProblem("a;b"));
    EXPECT_TRUE(HeaderFieldCheck::TextProblem("two\nlines"));
    // Both readers return an optional: a problem found for texts, a value for speeds. 1e40 is past
    // the largest float, so it yields no speed.
    EXPECT_EQ(HeaderFieldCheck::ReadSpeed("7,5"), 7.5f);
    EXPECT_FALSE(HeaderFieldCheck::ReadSpeed("1e40"));
}

class Camera : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        Open();
        camera = engine->FindObjectOfType<EditorCameraManager>();
        ASSERT_NE(camera, nullptr);
    }
    EditorCameraManager* camera = nullptr;
};

TEST_F(Camera, PreviewsTheThemeInForceAtItsRow) {
    editor->themes.clear();
    ThemeCapsule start, later;
    // Tile -1 lies before row 0, so this theme holds from the very start. The change to the second
    // comes between 39.4 and 39.6, half a row before its tile, and without any themes the preview
    // falls back to 1.
    start.Tile = -1;
    start.ThemeID = 2;
    later.Tile = 40;
    later.ThemeID = 5;
    editor->themes = {start, later};
    EXPECT_EQ(camera->PreviewTheme(39.4f), 2);
    EXPECT_EQ(camera->PreviewTheme(39.6f), 5);
    editor->themes.clear();
    EXPECT_EQ(camera->PreviewTheme(10), 1);
}

TEST_F(Camera, ScrollsAtTheVerticalAxisWheelAndPagesWithinTheTrack) {
    const double t = Now();
    // The axis is held for one second, about 60 frames, which moves the camera some 50 rows. The
    // tolerance of one row allows for a frame more or less.
    input->SetAxis(t, "Vertical", 1).SetAxis(t + 1.0, "Vertical", 0);
    Frames(61);
    EXPECT_NEAR(camera->Z(), 50, 1.0);
    input->Scroll(Now(), -2);
    Frames(1);
    EXPECT_NEAR(camera->Z(), 50 - 2 * EditorCameraManager::kRowsPerNotch, 1.0);
    // SetZ clamps to the ends of the track, whereas GoToRow refuses a text that is no number or
    // lies past the last row, 8191.
    camera->SetZ(-20);
    EXPECT_EQ(camera->Z(), 0);
    camera->SetZ(9000);
    EXPECT_EQ(camera->Z(), EditorCameraManager::kMaxZ);
    EXPECT_FALSE(camera->GoToRow("8192"));
    EXPECT_FALSE(camera->GoToRow("ten"));
    EXPECT_TRUE(camera->GoToRow("300"));
    EXPECT_EQ(camera->Z(), 300);
    Key(KeyCode::PageUp);
    EXPECT_EQ(camera->Z(), 300 + camera->PageRows());
}

TEST_F(Camera, ComesBackWhereATestRunEnded) {
    engine.reset();                   // the editor keeps its own place as it goes ...
    MainValues::lastEditorPos = 777;  // ... and the play scene leaves where the run ended
    // Open also resets the engine, but it is already gone, so no closing editor overwrites the
    // 777.
    Open();
    EXPECT_EQ(engine->FindObjectOfType<EditorCameraManager>()->Z(), 777);
    EXPECT_TRUE(editor->ScreenOfCell(2, 777).has_value());
}

TEST(BeatGrid, TempoBeatsAndOnsetsLieWhereTheMusicHasThem) {
    // Beats stay inside the music's length: after 1.75 the next would be 2.25, past the 2 s. With
    // the offset -0.5 the first beat lies before the start and is left out. A tempo of 0 has no
    // interval and gives no beats.
    EXPECT_EQ(BeatGrid::BeatsFromBpm(120, 0.25f, 2.0f), (std::vector<float>{0.25f, 0.75f, 1.25f, 1.75f}));
    EXPECT_EQ(BeatGrid::BeatsFromBpm(60, -0.5f, 2.0f), (std::vector<float>{0.5f, 1.5f}));
    EXPECT_TRUE(BeatGrid::BeatsFromBpm(0, 0, 10).empty());
    EXPECT_EQ(BeatGrid::RowOfTime(1.5f, 8), 12.0f);

    // Clicks every half second over quiet noise.
    const int rate = 8000;
    std::vector<float> mono(size_t(rate) * 3, 0.0f);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.001f * std::sin(float(i));
    // Five clicks of 200 samples, 25 ms each, start at samples 4000, 8000 and so on to 20000. The
    // last ends well inside the 24000 samples.
    for (int k = 1; k < 6; ++k)
        for (int j = 0; j < 200; ++j) mono[size_t(k * rate / 2 + j)] = 0.8f * std::sin(float(j) * 0.7f);
    const std::vector<float> onsets = BeatGrid::Onsets(mono, rate);
    ASSERT_EQ(onsets.size(), 5u);
    for (int k = 1; k < 6; ++k) EXPECT_NEAR(onsets[size_t(k - 1)], 0.5f * float(k), 0.03f);

    // At four rows a second a row is 2000 samples. Row 2 covers 4000 to 5999, and the click fills
    // only a tenth of it, so a plain average would come out far below 0.5. Row 1 holds just the
    // quiet noise.
    const std::vector<float> levels = BeatGrid::RowLevels(mono, rate, 4, 12);  // four rows a second
    EXPECT_GT(levels[2], 0.5f);   // row 2 holds the click at 0.5 s
    EXPECT_LT(levels[1], 0.01f);
}

}  // namespace
