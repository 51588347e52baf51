// The log capture: which messages it keeps, the notice's slide, one listener per process, the log file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/ErrorCatcher.h"
#include "platform/Engine.h"
#include "platform/Files.h"

using namespace velvane;

namespace {

// Builds a catcher with its notice through scene 0, so a test can load that scene again and run
// the same builder a second time.
class ErrorCatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(Log::Echo::None);
        // Frames of 0.1 s turn frame counts into times: 10 frames are 1 s of the slide.
        engine.SetFixedStep(0.1f);
        // The builder overwrites `catcher` on every load, so a test that reloads the scene has to
        // keep the earlier pointer itself.
        engine.RegisterScene(0, [this](Engine& e) { catcher = &MakeCatcher(e); });
        engine.LoadSceneNow(0);
    }
    void TearDown() override { Log::SetEcho(Log::Echo::Errors); }
    // The notice's rectangle and label are linked after AddComponent has returned, so they are in
    // place for the first message but not while the component is being added. `countOutput` stays
    // unset: the count label is optional.
    static ErrorCatcher& MakeCatcher(Engine& e) {
        auto& root = e.CreateObject("ErrorCatcher");
        auto& notice = e.CreateObject("Notice", &root);
        auto& rect = notice.AddComponent<UiRect>();
        auto& label = notice.AddComponent<Label>();
        auto& c = root.AddComponent<ErrorCatcher>();
        c.button = &rect;
        c.textOutput = &label;
        return c;
    }
    Engine engine;
    Ref<ErrorCatcher> catcher;
};

// Each kept entry is a blank line, "ErrorSplit--", the message, a line break and the stack text.
// An entry without a stack therefore ends in a line break, while the exception's ends in "at
// Load". The notice shows just the latest entry, with an empty line between message and stack.
TEST_F(ErrorCatcherTest, KeepsErrorsAssertionsAndExceptionsOnly) {
    Log::Message("hello");
    Log::Warning("careful");
    EXPECT_EQ(catcher->completeLog, "--==LogStart==--\n");
    EXPECT_FALSE(catcher->active);
    Log::Error("broken level");
    Log::Assertion("bad state");
    Log::Exception("thrown", "at Load");
    EXPECT_EQ(catcher->completeLog,
              "--==LogStart==--\n\nErrorSplit--\nbroken level\n\nErrorSplit--\nbad state\n\nErrorSplit--\nthrown\nat Load");
    EXPECT_EQ(catcher->textOutput->text(), "thrown\n\nat Load");
}

TEST_F(ErrorCatcherTest, TheNoticeCountsEveryErrorCollected) {
    auto& count = catcher->gameObject().AddComponent<Label>();
    catcher->countOutput = &count;
    Log::Warning("not counted");
    Log::Error("one");
    EXPECT_EQ(count.text(), "1 error");
    Log::Error("one");  // shown once, counted twice
    Log::Exception("two", "here");
    EXPECT_EQ(count.text(), "3 errors");
    EXPECT_EQ(catcher->errorCount, 3);
}

// The 40 frames make 4 s, well past the 3 s slide, so `active` could only be true again through a
// new slide.
TEST_F(ErrorCatcherTest, RepeatedErrorShowsOneNoticeButIsLoggedTwice) {
    Log::Error("same");
    for (int i = 0; i < 40; ++i) engine.Frame();  // the first slide is over
    EXPECT_FALSE(catcher->active);
    Log::Error("same");
    EXPECT_FALSE(catcher->active);  // no new slide
    EXPECT_EQ(catcher->completeLog, "--==LogStart==--\n\nErrorSplit--\nsame\n\nErrorSplit--\nsame\n");
}

// In all 31 frames run, 3.1 s from the first error. A slide restarted by the second error at 1 s
// would last until 4 s and still be active at the end.
TEST_F(ErrorCatcherTest, SecondErrorChangesTextWithoutRestartingTheSlide) {
    Log::Error("first");
    for (int i = 0; i < 10; ++i) engine.Frame();
    Log::Error("second");
    EXPECT_EQ(catcher->textOutput->PlainText(), "second\n\n");
    // The slide that began with the first error ends 3 s after it, not after the second.
    for (int i = 0; i < 18; ++i) engine.Frame();  // 2.8 s into the slide
    EXPECT_TRUE(catcher->active);
    for (int i = 0; i < 3; ++i) engine.Frame();  // 3 s, give or take the rounding of 0.1 s steps
    EXPECT_FALSE(catcher->active);
    EXPECT_NEAR(catcher->button->anchoredPosition.y, 30, 1e-3f);
}

// The notice moves from y 30 to -30 in the first half second, passing 0 at 0.25 s, and waits
// there. It is back at 0 at 2.75 s and at 30 at 3 s, where it stays.
TEST_F(ErrorCatcherTest, SlidePositionsOverTime) {
    struct Case {
        float t;
        glm::vec2 pos;
    } cases[] = {{0, {0, 30}}, {0.25f, {0, 0}}, {0.5f, {0, -30}}, {1.5f, {0, -30}}, {2, {0, -30}},
                 {2.25f, {0, -30}}, {2.75f, {0, 0}}, {3, {0, 30}}, {4, {0, 30}}};
    for (auto& c : cases) {
        const glm::vec2 p = ErrorCatcher::SlidePosition(c.t);
        EXPECT_NEAR(p.y, c.pos.y, 1e-4f) << c.t;
        EXPECT_EQ(p.x, 0) << c.t;
    }
}

TEST_F(ErrorCatcherTest, LoadingTheFirstSceneAgainKeepsOneListener) {
    // Taken before the load, because the builder is about to point `catcher` at the second one.
    ErrorCatcher* first = catcher.Get();
    engine.LoadSceneNow(0);  // the builder makes a second catcher, which removes itself
    engine.Frame();
    EXPECT_EQ(ErrorCatcher::MainCatcher.Get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<ErrorCatcher>().size(), 1u);
    Log::Error("once");
    EXPECT_EQ(first->completeLog, "--==LogStart==--\n\nErrorSplit--\nonce\n");
}

// The second save replaces the file: the start line is in it once, followed by the new entry.
TEST_F(ErrorCatcherTest, SaveLogWritesTheCollectedText) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/velvane-log-XXXXXX";
    const fs::path dir = ::mkdtemp(tmpl);
    Files::SetDataFolder(dir);
    catcher->SaveLog();
    EXPECT_EQ(Files::ReadText(dir / "LastLog.txt"), "--==LogStart==--\n");
    Log::Error("e");
    catcher->SaveLog();
    EXPECT_EQ(Files::ReadText(dir / "LastLog.txt"), "--==LogStart==--\n\nErrorSplit--\ne\n");
    Files::ResetDataFolder();
    fs::remove_all(dir);
}

// The second error has another text on purpose, since a repeated one starts no new slide.
TEST_F(ErrorCatcherTest, HiddenNoticeComesBackForANewError) {
    Log::Error("a");
    catcher->Hide();
    EXPECT_FALSE(catcher->button->gameObject().activeSelf());
    Log::Error("b");
    EXPECT_TRUE(catcher->button->gameObject().activeSelf());
}

}  // namespace
