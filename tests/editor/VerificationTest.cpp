// Verifying the level being edited (a verifier of the tests' own stands in for the process):
// the level goes over as it stands (its file, or unsaved edits in a file of their own); the bar runs, then the badge shows, a row that
// cannot be passed is highlighted and named in the status line, and the badge scrolls to it;
// the outcome is kept for the level as saved; an edit or leaving the editor stops it.
#include <gtest/gtest.h>

#include "editor/EditedLevel.h"
#include "editor/EditorScene.h"
#include "editor/EditorStatus.h"
#include "editor/EditorVerification.h"
#include "level/LevelDigest.h"
#include "level/LevelFile.h"
#include "platform/Files.h"
#include "ui/FakeVerifier.h"
#include "ui/VerifyResults.h"

using namespace velvane;
using testutil::EditorSceneTest;

namespace {

constexpr int kGround = 1;

class Verification : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        VerifyResults::Reload();
        Open();
        verification = engine->FindObjectOfType<EditorVerification>();
        ASSERT_NE(verification, nullptr);
    }
    void Paint(int rows) {
        Tool(Editor1::kGround, kGround);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < Editor1::kColumns; ++x) editor->PressCell(x, y);
        editor->CommitStep();
    }
    static VerifyOutcome Blocked(int row) {
        VerifyOutcome o;
        o.kind = VerifyOutcome::Kind::blocked;
        o.row = row;
        return o;
    }
    /// Hands the outcome over and lets a frame take it in.
    void Finish(const VerifyOutcome& o) {
        fakes->next = o;
        Frames(1);
    }
    bool Shown(const Ref<SceneObject>& o) const { return o && o->activeInHierarchy(); }
    SceneObject* Highlight() const { return verification->blockedRow.Get(); }

    testutil::FakeVerifiers fakes;
    EditorVerification* verification = nullptr;
};

TEST_F(Verification, TheLevelAsItStandsIsVerifiedAndABlockedRowShown) {
    Paint(12);
    editor->settings->ShowWindow(true);
    verification->Verify();
    ASSERT_EQ(fakes->started.size(), 1u);
    const std::string file = fakes->started[0];
    // What went over is the level a save would write, though nothing was saved.
    const EditedLevel edited = LevelAsSaved(*editor);
    const std::optional<LevelBlobs> blobs = LevelFile::Read(file);
    ASSERT_TRUE(blobs);
    EXPECT_EQ(LevelFile::DecodeText(blobs->data, "data"), edited.data);
    EXPECT_EQ(LevelFile::DecodeText(blobs->header, "header"), edited.header);
    EXPECT_FALSE(Files::Exists(dir / "levels")) << "nothing saved";
    fakes->progress = {6, 11};
    Frames(1);
    EXPECT_TRUE(Shown(verification->view.bar));
    EXPECT_NEAR(verification->view.barValue->value(), 6.0f / 11, 1e-6);

    Finish(Blocked(9));
    EXPECT_FALSE(Shown(verification->view.bar));
    EXPECT_TRUE(Shown(verification->view.badge));
    EXPECT_EQ(verification->view.badgeText->text(), "Row 9 cannot be passed");
    ASSERT_TRUE(Highlight() && Highlight()->activeSelf());
    EXPECT_FLOAT_EQ(Highlight()->transform.localPosition.z, 9);
    EXPECT_FALSE(Files::Exists(file)) << "the level file went with the verification";
    // The status line names it over that row only.
    EditorStatus* status = engine->FindObjectOfType<EditorStatus>();
    editor->hovered = glm::ivec2{2, 9};
    EXPECT_NE(status->StatusText().find("No steering gets past this row"), std::string::npos);
    editor->hovered = glm::ivec2{2, 8};
    EXPECT_EQ(status->StatusText().find("No steering gets past"), std::string::npos);
    // The badge brings the row into view.
    auto* camera = engine->FindObjectOfType<EditorCameraManager>();
    camera->SetZ(200);
    verification->GoToRow();
    EXPECT_FLOAT_EQ(camera->Z(), 9);
    // Kept for the level: saved as it was verified, the library finds it by the file's digest.
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    const LevelDecompiler& saved = *editor->ld;
    const auto kept = VerifyResults::Get(LevelDigest(saved.levelHeader, saved.levelEvents, saved.levelData));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Badge(), "Row 9 cannot be passed");
    EXPECT_TRUE(Shown(verification->view.badge)) << "a save changes nothing of the level";
}

TEST_F(Verification, ABeatableLevelHighlightsNothing) {
    Paint(5);
    verification->Verify();
    Finish(VerifyOutcome::FromResult({{"beatable", true}}));
    EXPECT_EQ(verification->view.badgeText->text(), "Beatable");
    EXPECT_FALSE(Highlight()->activeSelf());
    EXPECT_EQ(verification->RowNote(3), "");
}

TEST_F(Verification, AnEditStopsItOrTakesTheOutcomeAway) {
    Paint(5);
    verification->Verify();
    editor->PressCell(0, 7);  // the stroke goes on: the level changes
    editor->CommitStep();
    EXPECT_EQ(fakes->cancelled, 1);
    EXPECT_FALSE(verification->Running());
    EXPECT_FALSE(Shown(verification->view.bar));
    EXPECT_TRUE(Logged("Verifying stopped: the level changed."));

    verification->Verify();
    Finish(Blocked(3));
    ASSERT_TRUE(Highlight()->activeSelf());
    Tool(Editor1::kItems, 100);  // another tool changes nothing of the level
    EXPECT_TRUE(verification->outcome());
    editor->Undo();
    EXPECT_FALSE(verification->outcome());
    EXPECT_FALSE(Shown(verification->view.badge));
    EXPECT_FALSE(Highlight()->activeSelf());
}

TEST_F(Verification, LeavingTheEditorStopsItAndALevelWithoutGroundIsNotSent) {
    verification->Verify();
    EXPECT_TRUE(fakes->started.empty());
    EXPECT_TRUE(Logged("Nothing to verify: the level has no ground yet."));
    Paint(5);
    verification->Verify();
    const std::string file = fakes->started.at(0);
    engine.reset();
    EXPECT_EQ(fakes->cancelled, 1);
    EXPECT_FALSE(Files::Exists(file));
}

TEST_F(Verification, ALevelOpenedAsVerifiedShowsItsOutcome) {
    Paint(5);
    ASSERT_TRUE(editor->SaveLevel(Editor1::kStay));
    const std::string path = GlobalValues::MainValues::levelPath;
    const LevelDecompiler& saved = *editor->ld;
    VerifyResults::Put(LevelDigest(saved.levelHeader, saved.levelEvents, saved.levelData), Blocked(4));
    Open(path);
    verification = engine->FindObjectOfType<EditorVerification>();
    EXPECT_EQ(verification->view.badgeText->text(), "Row 4 cannot be passed");
    EXPECT_TRUE(verification->blockedRow->activeSelf());
    // Unedited, its saved file is what is verified.
    verification->Verify();
    EXPECT_EQ(fakes->started.back(), path);
}

}  // namespace
