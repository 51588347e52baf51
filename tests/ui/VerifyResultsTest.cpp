// What the verifier found, as the interfaces keep and show it: the outcome read from the verify
// command's result object, its badge, the results kept by digest beside the records, and one
// verification from start to badge with its progress bar, and the library's check before export.
#include <gtest/gtest.h>

#include "core/TempDataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "ui/ExportCheck.h"
#include "ui/FakeVerifier.h"
#include "ui/VerifyJob.h"
#include "ui/VerifyResults.h"

using namespace velvane;

namespace {

using Kind = VerifyOutcome::Kind;

// Follows one verification from the JSON result to a badge, to the store of results, to a running
// job and finally to the export that waits for it. The job and export tests use a fake verifier: a
// test sets its progress or its next outcome, then polls the job or runs a frame to have it
// delivered. Outcomes are stored by the level's digest, while the verifier is started with the
// level's path. The results live in static state, so the fixtures reload them from a fresh data
// folder before each test.
TEST(VerifyOutcome, ReadsTheVerifyResultAndSaysItInItsBadge) {
    const struct {
        const char* result;
        Kind kind;
        const char* badge;
    } cases[] = {
        {R"({"beatable": true, "steer": null, "seconds": 1.6, "runs": 264})", Kind::beatable, "Beatable"},
        {R"({"beatable": false, "row": 231, "reason": "hit", "column": 0, "search": "proven", "seconds": 0.1})",
         Kind::blocked, "Row 231 cannot be passed"},
        {R"({"beatable": false, "row": 40, "reason": "fall", "column": 3, "search": "gave up", "seconds": 60})",
         Kind::gaveUp, "Gave up at row 40"},
        {R"({"runs": 3})", Kind::failed, "Not verified: the verifier gave no result"},
        {R"([true])", Kind::failed, "Not verified: the verifier gave no result"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // A result without "beatable", or one that is no object, becomes a failed outcome and does
        // not throw.
        const VerifyOutcome o = VerifyOutcome::FromResult(nlohmann::json::parse(c.result));
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.Badge(), c.badge);
        // A failure tells nothing about the level, so it is the one kind that does not last.
        EXPECT_EQ(o.Lasting(), c.kind != Kind::failed);
        // The stored form reads back the same.
        const std::optional<VerifyOutcome> back = VerifyOutcome::FromJson(o.ToJson());
        // Must stop here when empty, because the next lines read through the optional.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Badge(), o.Badge());
        EXPECT_EQ(back->column, o.column);
        EXPECT_EQ(back->reason, o.reason);
    }
    // An unknown result word or a value that is no object gives nothing, so a stored file with odd
    // entries cannot produce a made-up outcome.
    EXPECT_FALSE(VerifyOutcome::FromJson(nlohmann::json{{"result", "maybe"}}));
    EXPECT_FALSE(VerifyOutcome::FromJson(nlohmann::json::array()));
    EXPECT_FLOAT_EQ((VerifyProgress{30, 120}).Fraction(), 0.25f);
    // A total of 0 must give 0, not a division by zero.
    EXPECT_FLOAT_EQ((VerifyProgress{30, 0}).Fraction(), 0.0f);
}

class VerifyResultsTest : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // After the base has set up the folder; otherwise results from the test before would still
        // be in memory.
        VerifyResults::Reload();
    }
};

TEST_F(VerifyResultsTest, AreKeptByDigestBesideTheRecordsExceptFailures) {
    VerifyOutcome blocked;
    blocked.kind = Kind::blocked;
    blocked.row = 15;
    VerifyResults::Put("abc", blocked);
    VerifyResults::Put("def", VerifyOutcome::Failed("cannot load"));
    // Forces the next Get() to read the file, so this checks what was stored and not what was
    // remembered.
    VerifyResults::Reload();
    ASSERT_TRUE(VerifyResults::Get("abc"));
    EXPECT_EQ(VerifyResults::Get("abc")->Badge(), "Row 15 cannot be passed");
    EXPECT_FALSE(VerifyResults::Get("def")) << "a failure to verify says nothing of the level";
    EXPECT_FALSE(VerifyResults::Get("ghi"));
    EXPECT_TRUE(Files::Exists(dir / "verified.json"));
    // The damaged file is expected here, so the log is kept quiet while it is read and set back to
    // errors afterwards.
    Log::SetEcho(Log::Echo::None);
    // Cut off in the middle, so it cannot be parsed as JSON.
    Files::WriteAtomic(dir / "verified.json", std::string("[1,"));
    VerifyResults::Reload();
    EXPECT_FALSE(VerifyResults::Get("abc"));
    Log::SetEcho(Log::Echo::Errors);
    EXPECT_EQ(Files::ReadText(dir / "verified.damaged.json"), "[1,") << "the damaged file is kept";
}

TEST_F(VerifyResultsTest, AJobShowsItsProgressThenItsBadgeAndKeepsTheOutcome) {
    Engine engine;
    SceneObject& bar = engine.CreateObject("bar");
    SceneObject& badge = engine.CreateObject("badge");
    // In order: the bar and its slider, the badge, its text and its background image.
    VerifyView view{&bar, &bar.AddComponent<Slider>(), &badge, &badge.AddComponent<Label>(), &badge.AddComponent<Image>()};
    // Must exist before Start(), which fails when there is no verifier to run.
    testutil::FakeVerifiers fakes;
    VerifyJob job;
    ASSERT_TRUE(job.Start("level.vlx", "abc"));
    EXPECT_EQ(fakes->started, std::vector<std::string>{"level.vlx"});
    fakes->progress = {30, 120};
    // False means there is no outcome yet; the bar still moves, here to 30 / 120 = 0.25.
    EXPECT_FALSE(job.Poll(view));
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FLOAT_EQ(view.barValue->value(), 0.25f);
    VerifyOutcome won;
    won.kind = Kind::beatable;
    fakes->next = won;
    // True on the one poll that brings the outcome. That same call hides the bar, shows the badge
    // and stores the result.
    ASSERT_TRUE(job.Poll(view));
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(view.badgeText->text(), "Beatable");
    EXPECT_EQ(view.badgeBack->color, won.BadgeColor());
    EXPECT_FALSE(job.Poll(view)) << "the outcome comes once";
    ASSERT_TRUE(VerifyResults::Get("abc"));
    EXPECT_EQ(VerifyResults::Get("abc")->kind, Kind::beatable);

    // A cancelled one keeps nothing.
    ASSERT_TRUE(job.Start("other.vlx", "def"));
    job.Cancel();
    // Set after the cancel on purpose: an outcome that arrives late must be neither shown nor
    // stored.
    fakes->next = won;
    EXPECT_FALSE(job.Poll(view));
    EXPECT_EQ(fakes->cancelled, 1);
    EXPECT_FALSE(VerifyResults::Get("def"));
}

// No fake verifier is made here, so Start() has nothing to run and the job must stay idle.
TEST(VerifyJob, CannotStartWithoutAVerifier) {
    VerifyJob job;
    EXPECT_FALSE(job.Start("level.vlx", "abc"));
    EXPECT_FALSE(job.Running());
}

}  // namespace

namespace {

// The library's check before export, on widgets of its own: what is kept decides whether the
// verifier runs at all; the export goes on for a beatable level, waits for "Export anyway"
// otherwise, and a dialog closed meanwhile (Escape) stops the verifier.
class ExportCheckTest : public VerifyResultsTest {
protected:
    // Wires the dialog by hand: a badge with its text and the "Export anyway" button. The dialog
    // starts hidden, so a test can tell whether the check opened it.
    void SetUp() override {
        VerifyResultsTest::SetUp();
        SceneObject& root = engine.CreateObject("library");
        check = &root.AddComponent<ExportCheck>();
        SceneObject& dialog = engine.CreateObject("export check", &root);
        check->dialog = &dialog;
        check->view.badge = &engine.CreateObject("badge", &dialog);
        check->view.badgeText = &check->view.badge->AddComponent<Label>();
        check->exportAnyway = &engine.CreateObject("export anyway", &dialog);
        dialog.SetActive(false);
        level.path = "level00000";
        // Tests change the digest to get a level with no kept result, while the path stays the
        // same.
        level.digest = "abc";
    }
    void Check() {
        // The callback stands for the export itself, so the counter shows how often it went ahead.
        check->Check(level, nullptr, [this] { ++exports; });
    }
    Engine engine;
    testutil::FakeVerifiers fakes;
    ExportCheck* check = nullptr;
    LevelCapsule level;
    // Counts over the whole test, so later checks in a test compare with the earlier total.
    int exports = 0;
};

// The row matters only for the kinds whose badge names one; a beatable outcome does not show it.
VerifyOutcome Outcome(Kind kind) {
    VerifyOutcome o;
    o.kind = kind;
    o.row = 12;
    return o;
}

TEST_F(ExportCheckTest, WhatIsKeptDecidesWhetherTheVerifierRuns) {
    VerifyResults::Put("abc", Outcome(Kind::beatable));
    Check();
    EXPECT_EQ(exports, 1) << "beatable since its last change: straight on";
    EXPECT_TRUE(fakes->started.empty());
    // Replaces the outcome kept for the same digest, as a second verification would.
    VerifyResults::Put("abc", Outcome(Kind::blocked));
    // A kept outcome that is not beatable opens the dialog at once, without running the verifier
    // again.
    Check();
    EXPECT_EQ(exports, 1);
    EXPECT_TRUE(fakes->started.empty());
    EXPECT_TRUE(check->dialog->activeSelf());
    EXPECT_EQ(check->view.badgeText->text(), "Row 12 cannot be passed");
    EXPECT_TRUE(check->exportAnyway->activeSelf());
    // Takes the count from 1 to 2 and closes the dialog: the player's answer overrules the
    // outcome.
    check->Proceed();
    EXPECT_EQ(exports, 2);
    EXPECT_FALSE(check->dialog->activeSelf());
}

TEST_F(ExportCheckTest, TheVerifierRunsForALevelNotVerifiedAndItsOutcomeDecides) {
    // Nothing is kept for this digest, so the check has to start the verifier and wait.
    Check();
    ASSERT_EQ(fakes->started, std::vector<std::string>{"level00000"});
    // While the verifier runs there is no outcome to overrule, so the button stays hidden.
    EXPECT_FALSE(check->exportAnyway->activeSelf());
    fakes->next = Outcome(Kind::beatable);
    // The check polls its job once a frame; this frame brings the outcome, exports and closes the
    // dialog.
    engine.Frame();
    EXPECT_EQ(exports, 1);
    EXPECT_FALSE(check->dialog->activeSelf());

    level.digest = "def";
    Check();
    fakes->next = Outcome(Kind::gaveUp);
    engine.Frame();
    EXPECT_EQ(exports, 1) << "not shown beatable: it waits to be asked";
    EXPECT_TRUE(check->exportAnyway->activeSelf());
    // The outcome has already arrived, so this only closes the question: no export, and no
    // verifier left to stop.
    check->Cancel();
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(VerifyResults::Get("def")->kind, Kind::gaveUp) << "kept however the dialog ends";

    level.digest = "ghi";
    Check();
    // Hides the dialog without calling Cancel(), so the check has to notice it by itself in the
    // next frame.
    check->dialog->SetActive(false);  // Escape
    engine.Frame();
    // Exactly one: the Cancel() above came after its verifier had finished and does not count.
    EXPECT_EQ(fakes->cancelled, 1);
    EXPECT_FALSE(VerifyResults::Get("ghi"));
}

}  // namespace
