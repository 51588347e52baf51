// The file picker: dialogs awaited in routines and answered by script or by the backend.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/FilePicker.h"
#include "platform/Services.h"

using namespace velvane;

namespace {

// Runs file dialogs the way a game component would: a routine opens the picker, suspends until the
// dialog closes and copies the result into plain fields. The tests start that routine, answer
// through the queue or by calling the picker directly, and then step fixed frames. The routine
// resumes in a later frame rather than inside the answering call, so a test runs at least one
// frame before it reads the fields.
struct Browser : Component {
    bool closed = false;
    bool confirmed = false;
    std::string path;
    uint64_t closedInFrame = 0;
    Routine Browse(FileDialogMode mode) {
        FilePicker& picker = Services::Of(engine()).filePicker;
        picker.SetFilter("Level", ".vlx");
        if (mode == FileDialogMode::Load) picker.ShowLoadDialog("Load Velvane Remake Level", "Load");
        else picker.ShowSaveDialog("Save Level", "Save");
        co_await picker.WaitForDialog();
        closed = true;
        confirmed = picker.confirmed;
        path = picker.path;
        closedInFrame = Time::FrameCount();
    }
};

class FilePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(1.0f / 60);
        browser = &engine.CreateObject("library").AddComponent<Browser>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
    Browser* browser = nullptr;
    // Initialised from engine, so it must stay declared after it: members are constructed in order
    // of declaration.
    FilePicker& picker = Services::Of(engine).filePicker;
};

TEST_F(FilePickerTest, QueuedAnswersCloseDialogsInTheNextFrame) {
    picker.QueueAnswer("/levels/a.vlx");
    picker.QueueCancel();
    // This frame runs with no dialog open and must leave the queued answers alone. It also makes
    // the frame count 1, so the dialog opened next closes in frame 2.
    Frames(1);
    browser->StartRoutine(browser->Browse(FileDialogMode::Load));
    // No frame has run since StartRoutine, so the routine's body runs at once up to its co_await.
    EXPECT_TRUE(picker.isOpen());
    EXPECT_EQ(picker.mode(), FileDialogMode::Load);
    EXPECT_EQ(picker.title(), "Load Velvane Remake Level");
    EXPECT_EQ(picker.buttonText(), "Load");
    ASSERT_TRUE(picker.filter());
    EXPECT_EQ(picker.filter()->extension, ".vlx");
    Frames(1);
    EXPECT_TRUE(browser->closed);
    EXPECT_EQ(browser->closedInFrame, 2u);
    EXPECT_TRUE(browser->confirmed);
    EXPECT_EQ(browser->path, "/levels/a.vlx");

    // The next dialog takes the next answer: a cancel, which also clears the last path.
    browser->closed = false;
    browser->StartRoutine(browser->Browse(FileDialogMode::Save));
    // Opening a dialog already empties the path, before the frame that delivers the cancel.
    EXPECT_EQ(picker.path, "");
    Frames(1);
    EXPECT_TRUE(browser->closed);
    EXPECT_FALSE(browser->confirmed);
    EXPECT_EQ(browser->path, "");
    EXPECT_EQ(picker.queuedAnswers(), 0u);
}

TEST_F(FilePickerTest, WithoutAnAnswerTheDialogWaits) {
    browser->StartRoutine(browser->Browse(FileDialogMode::Save));
    Frames(10);
    EXPECT_TRUE(picker.isOpen());
    EXPECT_FALSE(browser->closed);
    picker.QueueAnswer("/export/mine.vlx");
    Frames(1);
    EXPECT_TRUE(browser->closed);
    EXPECT_EQ(browser->path, "/export/mine.vlx");
}

TEST_F(FilePickerTest, BackendAnswersAnUnscriptedPicker) {
    picker.scripted = false;
    // With scripted off the queue is not consulted, so the dialog is still open three frames
    // later.
    picker.QueueAnswer("/ignored.vlx");
    browser->StartRoutine(browser->Browse(FileDialogMode::Load));
    Frames(3);
    EXPECT_TRUE(picker.isOpen());
    picker.Confirm("/chosen.vlx");
    picker.Cancel();  // closed already: ignored
    Frames(1);
    EXPECT_TRUE(browser->confirmed);
    EXPECT_EQ(browser->path, "/chosen.vlx");
    // With no dialog open a confirmation changes nothing, and the earlier path stays.
    picker.Confirm("/late.vlx");
    EXPECT_EQ(picker.path, "/chosen.vlx");
}

}  // namespace
