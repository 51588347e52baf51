// The menu's components on small scenes of their own: the main buttons' slide-in and sway, the
// panel slides, the settings screen's sensitivity and name, the access code, Escape, and the
// audio-offset calibration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GlobalsGuard.h"
#include "core/TempDataFolder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "ui/AudioCalibration.h"
#include "ui/MainMenu.h"
#include "ui/MenuEscape.h"
#include "ui/MenuManager.h"
#include "ui/MenuSettings.h"
#include "ui/PassWord.h"

using namespace velvane;

namespace {

// Puts single menu components on bare scene objects, gives them just the widgets a check needs,
// and steps the engine by hand. Every frame lasts 0.01 s of engine time, so Seconds() turns a time
// into a number of frames and the slides can be checked at known moments. Components that read
// their widgets on starting are added to an inactive object, which is switched on once the fields
// are set. Settings come from the temporary data folder, so no test sees another's values.
class MenuTest : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // Without a fixed step the positions would depend on how fast the machine runs the frames.
        engine.SetFixedStep(0.01f);
    }
    UiRect& Rect(const char* name) { return engine.CreateObject(name).AddComponent<UiRect>(); }
    // Rounds because the division may land just under a whole number: 1.1 s must give 110 frames,
    // and a plain cast could give 109.
    void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s / 0.01f)); ++i) engine.Frame();
    }
    // Outlives the engine, as members are destroyed in reverse order.
    testutil::GlobalsGuard globals;
    Engine engine;
};

TEST_F(MenuTest, MainButtonsDropInOneAfterAnotherAndThenSway) {
    auto& m = engine.CreateObject("menu").AddComponent<MenuManager>();
    Seconds(1.0f);
    EXPECT_EQ(m.playPos, 0) << "the slide starts after a second";
    // Each button reaches a slide position 0.1 s (ten frames) after the one before it.
    std::vector<float> plays, options, quit;
    // Eighty frames are 0.8 s, long enough to record all three slides, each starting ten frames
    // after the last.
    for (int frame = 0; frame < 80; ++frame) {
        engine.Frame();
        plays.push_back(m.playPos);
        options.push_back(m.optionPos);
        quit.push_back(m.quitPos);
    }
    // Starts at 20 so that the index k - 20 exists: options[20] is compared with plays[10], and
    // quit[20] with plays[0].
    for (size_t k = 20; k < plays.size(); ++k) {
        EXPECT_NEAR(options[k], plays[k - 10], 0.01f) << k;
        EXPECT_NEAR(quit[k], plays[k - 20], 0.01f) << k;
    }
    // A list that is not sorted has a step back somewhere, which a slide without a bounce would
    // not have.
    EXPECT_FALSE(std::is_sorted(plays.begin(), plays.end())) << "it bounces back after arriving";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(m.playPos, MenuManager::kSlideEnd);
    EXPECT_FLOAT_EQ(m.quitPos, MenuManager::kSlideEnd);
    UiRect& play = Rect("play");
    // Until now the button was unset and the slide positions ran without it; from the next frame
    // on they move a real widget.
    m.playButton = &play;
    engine.Frame();
    // At rest the button swings up to 10 to either side of the slide's end, following the cosine
    // of the time since the start.
    EXPECT_NEAR(play.anchoredPosition.x, MenuManager::kSlideEnd + 10 * std::cos(Time::SinceStart()), 0.01f);
    EXPECT_EQ(play.anchoredPosition.y, 0) << "only the horizontal position sways";
    // A restart slides them in again from the left.
    m.restart = true;
    // One frame for the component to see the flag; then 1.05 s is the one-second wait plus 0.05 s
    // of sliding, too short to arrive.
    engine.Frame();
    Seconds(1.05f);
    EXPECT_LT(m.playPos, MenuManager::kSlideEnd);
}

TEST_F(MenuTest, TheLibrarySlideStaggersThreePartsAndTheOffSlideBringsThemBack) {
    auto& menu = engine.CreateObject("menu").AddComponent<MainMenu>();
    // With a linear easing, half the time is half the way, so the positions can be worked out by
    // hand.
    menu.easing = AnimationCurve::Linear(0, 0, 1, 1);
    UiRect &front = Rect("front"), &back = Rect("back"), &name = Rect("name");
    // Any value other than 0 will do: it shows that the slides leave x alone.
    front.anchoredPosition.x = 17;
    menu.frontPanorama = &front;
    menu.backPanorama = &back;
    menu.name = &name;
    SceneObject& library = engine.CreateObject("library");
    // Hidden beforehand, so that its being shown is the trigger's doing.
    library.SetActive(false);
    menu.libraryPanel = &library;
    menu.TriggerCoroutineOn(MainMenu::kLibrary);
    EXPECT_TRUE(library.activeSelf()) << "shown from the start of its slide";
    EXPECT_EQ(menu.current(), MainMenu::kLibrary);
    Seconds(0.5f);
    // The three parts are staggered: at 0.5 s the front has arrived, the back is halfway to 360
    // and the name is about to start.
    EXPECT_NEAR(front.anchoredPosition.y, -720, 1);
    EXPECT_NEAR(back.anchoredPosition.y, 180, 4);
    EXPECT_NEAR(name.anchoredPosition.y, 0, 1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(name.anchoredPosition.y, 256);
    EXPECT_FLOAT_EQ(back.anchoredPosition.y, 360);
    EXPECT_FLOAT_EQ(front.anchoredPosition.x, 17) << "the horizontal positions stay";
    menu.TriggerCoroutineOff(MainMenu::kLibrary);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(front.anchoredPosition.y, 0);
    // The panel may be hidden only once the slide back is over, and the current panel is then 0,
    // meaning none.
    EXPECT_FALSE(library.activeSelf());
    EXPECT_EQ(menu.current(), 0);
    // Settings: the front panorama alone, upwards; other types do nothing.
    menu.TriggerCoroutineOn(MainMenu::kSettings);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(front.anchoredPosition.y, 720);
    // An unknown type must change nothing, so the settings panel stays the current one.
    menu.TriggerCoroutineOn(7);
    EXPECT_EQ(menu.current(), MainMenu::kSettings);
}

TEST_F(MenuTest, TheSettingsRaiseTheSensitivityToOneAndStoreWhatIsSet) {
    // Makes sure the 1 found below was written by the screen and not left over.
    EXPECT_FALSE(Settings::HasKey("Sensibility"));
    SceneObject& o = engine.CreateObject("settings");
    // Kept inactive until the slider and label are set, as the value is loaded and shown on
    // activation.
    o.SetActive(false);
    auto& s = o.AddComponent<MenuSettings>();
    auto& slider = engine.CreateObject("slider").AddComponent<Slider>();
    slider.SetRange(0.2f, 3);
    auto& label = engine.CreateObject("label").AddComponent<Label>();
    s.sensibility = &slider;
    s.senseIndicator = &label;
    o.SetActive(true);
    EXPECT_EQ(Settings::GetFloat("Sensibility"), 1) << "opened once, the screen stores 1";
    EXPECT_EQ(label.text(), "Sensibility: 1");
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    // Only loading raises the value. Setting it stores what was given, even below 1.
    s.SetSensibility(0.4f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensibility"), 0.4f) << "stored as it is";
    EXPECT_EQ(label.text(), "Sensibility: 0.4");
    s.SetName("Mira");
    EXPECT_EQ(Settings::GetString("UserName"), "Mira");
    // The next time the screen loads the value is raised again.
    SceneObject& again = engine.CreateObject("settings again");
    // Added to an active object, it loads at once, and it has to work with neither slider nor
    // label set. The stored 0.4 becomes 1.
    again.AddComponent<MenuSettings>();
    EXPECT_EQ(Settings::GetFloat("Sensibility"), 1);
    // Trailing zeros are dropped: 1.25 stays, 2.0 becomes 2.
    EXPECT_EQ(MenuSettings::SenseText(1.25f), "Sensibility: 1.25");
    EXPECT_EQ(MenuSettings::SenseText(2.0f), "Sensibility: 2");
}

TEST_F(MenuTest, TheAccessCodeOpensThePlaySceneOnlyWhenRight) {
    int loads = 0;
    // Scene 1 just counts its loads, so no real play scene is needed.
    engine.RegisterScene(1, [&](Engine&) { ++loads; });
    auto& code = engine.CreateObject("code").AddComponent<PassWord>();
    EXPECT_EQ(code.rightpassword, PassWord::kDefaultCode);
    code.EnterPassword("guess");
    code.Enter();
    // Gives a load put off to the next frame the chance to show before the count is checked.
    engine.Frame();
    EXPECT_EQ(loads, 0) << "a wrong code leaves the screen as it is";
    code.EnterPassword(PassWord::kDefaultCode);
    code.Enter();
    // No frame is run here: the load has happened by the time Enter() returns.
    EXPECT_EQ(loads, 1);
    // The code is a setting.
    Settings::SetString("AccessCode", "sesame");
    // The setting must be stored first, because the code is already read when AddComponent()
    // returns.
    auto& other = engine.CreateObject("other").AddComponent<PassWord>();
    EXPECT_EQ(other.rightpassword, "sesame");
}

TEST_F(MenuTest, EscapeClosesTheTopmostDialogThenTheFilePickerThenSlidesThePanelBack) {
    auto& menu = engine.CreateObject("menu").AddComponent<MainMenu>();
    auto& escape = menu.gameObject().AddComponent<MenuEscape>();
    escape.menu = &menu;
    SceneObject &lower = engine.CreateObject("lower"), &upper = engine.CreateObject("upper");
    // The last in the list counts as the topmost and closes first.
    escape.dialogs = {&lower, &upper};
    int closedPanel = 0;
    escape.panelClosed = [&](int type) { closedPanel = type; };
    menu.TriggerCoroutineOn(MainMenu::kLibrary);
    FilePicker& picker = Services::Of(engine).filePicker;
    picker.ShowLoadDialog("Add New Level", "Add");
    // Back() closes one thing per call and returns true when it did; four calls take the upper
    // dialog, the lower one, the picker and the panel.
    EXPECT_TRUE(escape.Back());
    EXPECT_FALSE(upper.activeSelf());
    EXPECT_TRUE(lower.activeSelf());
    EXPECT_TRUE(escape.Back());
    EXPECT_FALSE(lower.activeSelf());
    EXPECT_TRUE(picker.isOpen());
    EXPECT_TRUE(escape.Back());
    EXPECT_FALSE(picker.isOpen());
    // Escape counts as cancelling, so the picker must not report a choice.
    EXPECT_FALSE(picker.confirmed);
    EXPECT_TRUE(escape.Back());
    EXPECT_EQ(closedPanel, MainMenu::kLibrary);
    // The panel has to finish sliding back before nothing is left to close.
    Seconds(1.1f);
    EXPECT_FALSE(escape.Back()) << "nothing is left to close on the main menu";
}

TEST(AudioCalibrationTest, TapsCountTheirDistanceToTheNearestClick) {
    const std::vector<double> clicks{1.0, 1.6, 2.2};
    EXPECT_NEAR(*AudioCalibration::TapOffset(clicks, 1.08, 0.6f), 0.08f, 1e-5f);
    // The offset is signed and measured from the nearest click: 1.55 is 0.55 after the first click
    // but only 0.05 before the second, which gives -0.05.
    EXPECT_NEAR(*AudioCalibration::TapOffset(clicks, 1.55, 0.6f), -0.05f, 1e-5f);
    // 0.8 s after the last click, more than the whole 0.6 s between clicks.
    EXPECT_FALSE(AudioCalibration::TapOffset(clicks, 3.0, 0.6f)) << "far from every click";
    // Without clicks there is no nearest one, so the result is empty.
    EXPECT_FALSE(AudioCalibration::TapOffset({}, 1.0, 0.6f));
}

TEST_F(MenuTest, CalibrationMeasuresTheMeanOffsetOfTheTaps) {
    SceneObject& o = engine.CreateObject("calibration");
    o.SetActive(false);
    auto& c = o.AddComponent<AudioCalibration>();
    c.tapsWanted = 3;
    auto& offset = engine.CreateObject("offset").AddComponent<Slider>();
    offset.SetRange(0, 500);
    c.offset = &offset;
    o.SetActive(true);
    // Taps 50, 100 and 150 ms after the clicks at 1.0, 1.6 and 2.2 s.
    for (float tap : {1.05f, 1.7f, 2.35f}) {
        while (Time::UnscaledSinceStart() < tap - 0.001f) engine.Frame();
        // The frames stop within a step of the wanted time, which is why the mean of 50, 100 and
        // 150 is compared with a tolerance of 6 ms.
        c.Tap();
    }
    // The result is read only after the third tap has completed the measurement.
    ASSERT_TRUE(c.done());
    EXPECT_NEAR(c.result(), 100, 6);
    c.Apply();
    EXPECT_NEAR(offset.value(), 100, 6);
}

}  // namespace
