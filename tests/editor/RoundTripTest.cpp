// The editor's trips: a test play in the real play scene that comes back to the editor at the
// row the run reached with the same tool; the music played from a row and its beat lines; the
// status line naming what lies under the pointer.
#include <gtest/gtest.h>

#include "core/TinyWav.h"
#include "editor/EditorMusic.h"
#include "editor/EditorScene.h"
#include "editor/EditorStatus.h"
#include "runtime/GameStats.h"

using namespace velvane;
using GlobalValues::MainValues;
using testutil::EditorSceneTest;

namespace {

class RoundTrip : public EditorSceneTest {};

// realPlay has to be set before Open, because Open decides there which play scene to register.
TEST_F(RoundTrip, ATestPlayReturnsToTheRowTheRunReachedWithTheSameTool) {
    realPlay = true;
    Open();
    Tool(Editor1::kGround, 1);
    // PressCell takes grid cells directly, so rows outside the camera's view can be painted;
    // Stroke would need each of its cells on screen.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 5; ++x) editor->PressCell(x, y);
    Tool(Editor1::kItems, 122);
    ASSERT_TRUE(editor->SaveLevel(Editor1::kTestPlay));
    Frames(2);
    GameStats* stats = engine->FindObjectOfType<GameStats>();
    ASSERT_NE(stats, nullptr) << "the play scene is loaded";
    const double t = Now();
    // There is no release, so the finger stays down for the 120 frames, two seconds of play.
    input->MoveTo(t, {640, 200}).Press(t);  // the first touch starts the run
    Frames(120);
    // Read before Quit, while the play scene with its progress object is still loaded.
    const float reached = MainValues::levelProgress->transform.position().z;
    EXPECT_GT(reached, 10);
    stats->Quit();
    Frames(3);
    // The return builds a new editor scene, so the pointer kept by Open must be looked up again.
    editor = engine->FindObjectOfType<Editor1>();
    ASSERT_NE(editor, nullptr) << "back in the editor";
    auto* camera = engine->FindObjectOfType<EditorCameraManager>();
    EXPECT_NEAR(camera->Z(), reached, 0.5f);
    EXPECT_TRUE(editor->ScreenOfCell(2, int(reached)).has_value());
    EXPECT_EQ(editor->canBuild, Editor1::kItems);
    EXPECT_EQ(editor->placementIndex, 122);
    EXPECT_EQ(Editor1::LevelLength(editor->levelData), 80) << "the saved level came back";
}

TEST_F(RoundTrip, TheMusicPlaysFromARowAndItsBeatsLieAcrossTheRows) {
    Open();
    editor->ld->music = testutil::TinyWav(16000);  // four seconds
    auto* music = editor->GetComponent<EditorMusic>();
    // The music is not ready at once, so this waits up to 120 frames for it.
    for (int i = 0; i < 120 && !music->HasMusic(); ++i) Frames(1);
    ASSERT_TRUE(music->HasMusic());
    EXPECT_TRUE(music->Beats().empty()) << "silence has no onsets";
    ASSERT_TRUE(music->SetBpm("120"));
    EXPECT_FALSE(music->SetBpm("fast"));
    ASSERT_TRUE(music->SetOffset("0.5"));
    Frames(2);
    // 120 beats a minute are 0.5 s apart. From the offset 0.5 they fall at 0.5, 1.0 and so on to
    // 3.5, seven in four seconds. The refused "fast" has left the tempo alone.
    ASSERT_EQ(music->Beats().size(), 7u);
    EXPECT_EQ(music->BeatRows()[1], 7.0f) << "1 s at the level speed of 7 rows a second";
    int lines = 0;
    for (SceneObject* c : editor->gameObject().children()) lines += c->name == "beat line";
    EXPECT_GT(lines, 0);

    // Space plays from the row under the pointer: row 7 at 7 rows a second is 1 s. The tolerance
    // below covers the frames that pass before the time is read.
    input->MoveTo(Now(), *editor->ScreenOfCell(1, 7)).KeyPress(Now(), KeyCode::Space);
    Frames(2);
    EXPECT_TRUE(music->Playing());
    EXPECT_NEAR(music->player->time(), 1.0f, 0.1f);
    Key(KeyCode::Space);
    EXPECT_FALSE(music->Playing());
}

// Ground goes down first, since an item is not placed on an empty cell. The hovered cell has to
// name both its layers, next to the tool in hand.
TEST_F(RoundTrip, TheStatusLineNamesTheCellUnderThePointerAndTheCounters) {
    Open();
    Tool(Editor1::kGround, 1);
    editor->PressCell(3, 2);
    Tool(Editor1::kItems, 100);
    editor->PressCell(3, 2);
    input->MoveTo(Now(), *editor->ScreenOfCell(3, 2));
    Frames(2);
    auto* status = engine->FindObjectOfType<EditorStatus>();
    const std::string text = status->status->text();
    for (const char* part : {"Row 2, column 3", "ground (tile 1)", "gem (object 100)", "Items: gem (object 100)"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_NE(status->counters->PlainText().find("Gems 1/30"), std::string::npos);
    EXPECT_TRUE(status->hoverHighlight->activeSelf());
}

}  // namespace
