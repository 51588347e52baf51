// The in-game display: the start animation, the result panels' clock and count-ups, the crown,
// gem and box indicators (every crown of the level, the missed ones as outlines), the level name, the result recorder passing calls on, and the
// display's own content (its parts on screen while their figures count, widgets following
// their transforms).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/DisplayAnimations.h"
#include "content/PickupIcons.h"
#include "content/SceneDisplay.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "runtime/GameStats.h"
#include "runtime/RunResult.h"
#include "ui/AudioSpectrum.h"
#include "ui/SyncButton.h"
#include "ui/UIController.h"
#include "ui/UiRectMotion.h"

using namespace velvane;

namespace {

// Sixteen frames add up to exactly 0.25 s, so a test can ask for a state at a given time and
// compare it without rounding slack.
constexpr float kStep = 1.0f / 64;  // exact in binary: the display clock lands on the times asked

// Drives the controller directly on a bare engine: there is no ball or level here, and tests set
// the totals, call Finish or StartPlay themselves and step frames.
class Display : public ::testing::Test {
protected:
    Display() {
        engine.SetFixedStep(kStep);
        d = BuildSceneDisplay(root);
        ui = d.controller.Get();
    }
    /// Runs the display clock on to `t` seconds.
    void RunTo(float t) {
        while (ui->progress < t - kStep / 2) engine.Frame();
    }
    // The path must name an existing part, since the result is dereferenced at once. Inactive
    // parts are found too, which is how tests can ask about a closed result panel.
    SceneObject& Part(const char* path) const { return *root.Find(path); }
    // Takes the parents into account: while "result" is off, every part under it counts as not
    // shown, whatever its own switch says.
    bool Shown(const char* path) const { return Part(path).activeInHierarchy(); }
    std::string Text(const char* path) const { return Part(path).GetComponent<Label>()->text(); }
    float Bar() const { return ui->finalProgress->fillAmount(); }
    Animator& Anim() const { return *ui->anim; }
    // Takes gems first, whereas Finish takes crowns first; all are plain numbers, so a swapped
    // pair compiles. Call it before Finish, which sets the indicators from these totals straight
    // away.
    void Totals(int gems, int crowns, int boxes) {
        ui->gemsMax = gems;
        ui->crownMax = crowns;
        ui->boxMax = boxes;
    }

    // Must stay declared ahead of `root`, whose initializer creates an object in it; members are
    // built in declaration order.
    Engine engine;
    SceneObject& root = engine.CreateObject("in-game display");
    SceneDisplay d;
    // Borrowed from `d`. RunTo waits on this controller's `progress`, which moves only while the
    // controller is enabled, so Finish or StartPlay(false) has to come before RunTo or its loop
    // does not end.
    UIController* ui = nullptr;
};

constexpr const char* kPercentage = "result/panel/figures/final percentage";
constexpr const char* kGems = "result/panel/pickups/gems/amount";
constexpr const char* kBoxes = "result/panel/pickups/boxes/amount";

TEST_F(Display, WaitsAtTheStartOfItsStartAnimation) {
    EXPECT_FALSE(ui->enabled());
    EXPECT_EQ(Anim().speed, 0);
    EXPECT_EQ(Anim().CurrentStateName(), UIController::kStart);
    EXPECT_EQ(Anim().NormalizedTime(), 0);
    EXPECT_FALSE(Shown("result"));
    EXPECT_TRUE(Shown("percent"));
}

TEST_F(Display, TapToStartShowsWhileTheLevelWaitsAndBreathes) {
    auto& game = engine.CreateObject("game").AddComponent<GameStats>();
    // Ties the prompt to this game's `runing` flag; the test then only flips the flag and steps a
    // frame to see the prompt go and come back.
    WireSceneDisplay(d, game);
    engine.Frame();
    ASSERT_TRUE(d.startPrompt);
    EXPECT_EQ(d.startPrompt->text(), "Tap to start");
    EXPECT_TRUE(Shown("start prompt")) << "the level waits for its first touch";
    EXPECT_GT(d.startPrompt->outlineSize, 0.0f) << "rimmed, to read over any sky";
    std::vector<float> alphas;
    // 64 frames are one second of the prompt's fade, sampled at every frame so that both its ends
    // are caught.
    for (int i = 0; i < 64; ++i) {
        engine.Frame();
        alphas.push_back(d.startPrompt->color.a);
    }
    const auto [lo, hi] = std::minmax_element(alphas.begin(), alphas.end());
    // Together with the floor of 0.5 below, a swing of more than 0.3 means the peak alpha lies
    // above 0.8.
    EXPECT_GT(*hi - *lo, 0.3f) << "it breathes";
    EXPECT_GE(*lo, 0.5f) << "and stays readable";
    game.runing = true;
    engine.Frame();
    EXPECT_FALSE(Shown("start prompt")) << "gone while the run rolls";
    game.runing = false;  // a restart
    engine.Frame();
    EXPECT_TRUE(Shown("start prompt"));
}

TEST_F(Display, TheStartAnimationTakesAQuarterSecondThenTheDisplayRests) {
    ui->StartPlay(false);
    EXPECT_TRUE(ui->enabled());
    EXPECT_EQ(ui->executionType, UIController::kStarting);
    // Half of the 0.25 s animation: 0.125 / 0.25 = 0.5.
    RunTo(0.125f);
    EXPECT_FLOAT_EQ(Anim().NormalizedTime(), 0.5f);
    RunTo(0.25f);
    // At exactly 0.25 s the controller is still on; it takes one more frame, past the end, to
    // switch itself off.
    EXPECT_TRUE(ui->enabled());
    engine.Frame();
    EXPECT_FALSE(ui->enabled());
    EXPECT_EQ(Anim().CurrentStateName(), UIController::kStart);
    EXPECT_GE(Anim().NormalizedTime(), 1.0f);
}

TEST_F(Display, StartPlayWithRestartShowsTheStartAtItsBeginningAndStopsTheClock) {
    ui->Finish(0, 0, 0, 50);
    RunTo(1);
    // No frame is run after this call: with `true` the clock, the animation and the panel must all
    // be back at the start on return.
    ui->StartPlay(true);
    EXPECT_FALSE(ui->enabled());
    EXPECT_EQ(ui->progress, 0);
    EXPECT_EQ(Anim().CurrentStateName(), UIController::kStart);
    EXPECT_EQ(Anim().NormalizedTime(), 0);
    EXPECT_FALSE(Shown("result"));
}

TEST_F(Display, AResetRequestStopsAndRewindsTheClock) {
    ui->Finish(0, 0, 0, 50);
    RunTo(1);
    // Unlike StartPlay(true), this is only a request: the next frame carries it out and clears the
    // flag.
    ui->reset = true;
    engine.Frame();
    EXPECT_FALSE(ui->reset);
    EXPECT_FALSE(ui->enabled());
    EXPECT_EQ(ui->progress, 0);
}

TEST_F(Display, ARestartTakesTheResultPanelAwayAgain) {
    ui->Finish(0, 0, 0, 50);
    RunTo(3);
    ASSERT_TRUE(Shown("result"));
    ASSERT_FALSE(Shown("percent"));
    ui->StartPlay(false);
    // StartPlay(false) plays the animation instead of jumping to its beginning, so the panel is
    // checked after one frame.
    engine.Frame();
    EXPECT_FALSE(Shown("result"));
    EXPECT_TRUE(Shown("percent"));
}

// --- Count-ups -----------------------------------------------------------------------------------

struct Sample {
    // Seconds on the display clock since Finish. Samples must be listed in rising order, because
    // RunTo only goes forward.
    float t;
    const char* percentage;
    // Fill amount from 0 to 1, so 40 % is 0.4.
    float bar;
    const char* gems;
    const char* boxes;
};

struct CountCase {
    // Also becomes the end of the generated test's name, so it must be unique in its list and hold
    // no spaces or punctuation.
    const char* name;
    // In the order of Totals; the collected counts on the next line follow the order of Finish,
    // crowns first.
    int gemsMax, crownMax, boxMax;
    int crowns, gems, boxes;
    float percent;
    std::vector<Sample> samples;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// Display is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class CountUp : public Display, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountUp, FiguresCountInStepWithTheClock) {
    const CountCase& c = GetParam();
    Totals(c.gemsMax, c.crownMax, c.boxMax);
    ui->Finish(c.crowns, c.gems, c.boxes, c.percent);
    // Exactly 100 makes a win; any other percentage in these cases is a loss.
    EXPECT_EQ(ui->executionType, c.percent == 100 ? UIController::kWon : UIController::kLost);
    for (const Sample& s : c.samples) {
        // Goes on from the previous sample without a new Finish, so one run of the clock passes
        // through all the rows.
        RunTo(s.t);
        SCOPED_TRACE("t = " + std::to_string(s.t));
        EXPECT_EQ(Text(kPercentage), s.percentage);
        EXPECT_NEAR(Bar(), s.bar, 1e-5f);
        EXPECT_EQ(Text(kGems), s.gems);
        EXPECT_EQ(Text(kBoxes), s.boxes);
    }
    EXPECT_TRUE(ui->enabled());  // the result stays up
}

// The percentage rises by 80 points a second from 1 s, and the pickups start 0.25 s after it
// stops: 40 % takes 0.5 s, giving 1.5 s and 1.75 s, while 100 % takes 1.25 s, giving 2.25 s and
// 2.5 s. Pickups then take one second for a full total. On the 5-gem win, 2.75 s gives 0.25 * 5 =
// 1.25, shown as 1, and 3.125 s gives 3.125, shown as 3. With 455 gems, 3 s gives 227.5, shown as
// 228.
INSTANTIATE_TEST_SUITE_P(
    UIController, CountUp,
    ::testing::Values(
        // The figure counts from 1 s and stops at 40 % at 1.5 s; the pickups count from 1.75 s to 2.75 s.
        CountCase{"LossAt40",
                  4, 0, 3, 0, 2, 1, 40,
                  {{1.0f, "0%", 0, "0", "0"},
                   {1.25f, "20%", 0.2f, "0", "0"},
                   {1.5f, "40%", 0.4f, "0", "0"},
                   {1.75f, "40%", 0.4f, "0", "0"},
                   {2.0f, "40%", 0.4f, "1", "1"},
                   {2.75f, "40%", 0.4f, "2", "1"},
                   {5.0f, "40%", 0.4f, "2", "1"}}},
        // At 0 % the pickups count from 1.25 s to 2.25 s; nothing collected shows 0 throughout.
        CountCase{"LossAt0", 4, 0, 2, 0, 3, 0, 0,
                  {{1.25f, "0%", 0, "0", "0"}, {1.5f, "0%", 0, "1", "0"}, {2.25f, "0%", 0, "3", "0"}}},
        CountCase{"LossAt0WithNothing", 5, 0, 2, 0, 0, 0, 0,
                  {{1.25f, "0%", 0, "0", "0"}, {1.75f, "0%", 0, "0", "0"}, {4.0f, "0%", 0, "0", "0"}}},
        // A win counts to 100 % by 2.25 s; 3 of 5 gems rise towards 5 from 2.5 s and stop at 3.
        CountCase{"WinWith3Of5Gems", 5, 0, 0, 0, 3, 0, 100,
                  {{1.625f, "50%", 0.5f, "0", "0"},
                   {2.25f, "100%", 1, "0", "0"},
                   {2.5f, "100%", 1, "0", "0"},
                   {2.75f, "100%", 1, "1", "0"},
                   {3.125f, "100%", 1, "3", "0"},
                   {3.5f, "100%", 1, "3", "0"},
                   {6.0f, "100%", 1, "3", "0"}}},
        // Totals and counts beyond a byte (a long level) count in full.
        CountCase{"WinWith300Of455GemsAnd260Boxes", 455, 0, 260, 0, 300, 260, 100,
                  {{2.5f, "100%", 1, "0", "0"},
                   {3.0f, "100%", 1, "228", "130"},
                   {3.5f, "100%", 1, "300", "260"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The result animations' clock --------------------------------------------------------------------

struct Pose {
    // Display time in seconds, and the normalized animation time expected then, where 1 is the
    // animation's end.
    float t, n;
};

// Boxes are left out: the test passes 0 for them, and the cases vary only the crown and gem
// totals.
struct ClockCase {
    const char* name;
    std::uint8_t gemsMax, crownMax;
    float percent;
    std::vector<Pose> poses;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ResultClock : public Display, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ResultClock, PlaysTheResultAnimationAtTheDisplaysTime) {
    const ClockCase& c = GetParam();
    Totals(c.gemsMax, c.crownMax, 0);
    // Nothing is collected in any case, so it is the level's totals, not the run's counts, that
    // decide whether a win holds its pose for the count-up.
    ui->Finish(0, 0, 0, c.percent);
    for (const Pose& p : c.poses) {
        RunTo(p.t);
        EXPECT_EQ(Anim().CurrentStateName(), c.percent == 100 ? UIController::kWin : UIController::kLose);
        EXPECT_FLOAT_EQ(Anim().NormalizedTime(), p.n) << "t = " << p.t;
    }
}

// A loss plays at t / 2 and stays at 1 from 2 s. A win also starts at t / 2, reaching 0.375 at
// 0.75 s, and after the hold goes on at (t - 3) / 2: 4.5 s gives 0.75 and 5 s gives 1. With no
// crowns or gems to count it goes on at (t - 1) / 2 instead, so the first frame past 2.5 s shows
// about 0.758 and 3 s gives 1.
INSTANTIATE_TEST_SUITE_P(
    UIController, ResultClock,
    ::testing::Values(
        ClockCase{"Loss", 3, 1, 40, {{0.5f, 0.25f}, {1, 0.5f}, {2, 1}, {3, 1}}},
        // Held at 0.375 while the figures count, then on to the end from 3.75 s to 5 s.
        ClockCase{"WinWithCrowns", 0, 2, 100,
                  {{0.5f, 0.25f}, {0.75f, 0.375f}, {2.5f, 0.375f}, {3.5f, 0.375f}, {3.75f, 0.375f}, {4.5f, 0.75f},
                   {5, 1}, {6, 1}}},
        ClockCase{"WinWithGems", 4, 0, 100, {{0.75f, 0.375f}, {3.5f, 0.375f}, {4.5f, 0.75f}, {5, 1}}},
        // Nothing to count: just past 2.5 s the animation jumps from 0.375 to 0.75.
        ClockCase{"WinWithNeitherCrownsNorGems", 0, 0, 100,
                  {{0.75f, 0.375f}, {2.5f, 0.375f}, {2.5f + kStep, 0.5f * (2.5f + 2.5f + kStep - 3.5f)}, {3, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Indicators and level information ------------------------------------------------------------------

TEST_F(Display, TheLevelsTotalsAndTheCrownsEarnedDecideWhatThePanelShows) {
    // The last row goes beyond 255 in both totals, so a total cut down to a byte would show up as
    // a wrong label.
    struct Case {
        int crownMax, crowns, gemsMax, boxMax;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 5, 0}, {2, 1, 0, 3}, {3, 3, 12, 7}, {3, 2, 1, 1}, {3, 0, 0, 0}, {0, 0, 455, 256}};
    // All cases share one display, so each Finish must also switch off what the one before left
    // on: three crowns earned, then two, has to clear the third mark.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.crownMax) + " crowns, " + std::to_string(c.crowns) + " earned");
        Totals(c.gemsMax, c.crownMax, c.boxMax);
        ui->Finish(c.crowns, 0, 0, 50);
        // Index k holds the set for a level of k + 1 crowns. A level of two shows only index 1,
        // and a level without crowns shows no set.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ui->crownIndicators[size_t(k)]->activeSelf(), c.crownMax == k + 1) << k;
        // The first crown has a mark in each of the three sets, and all are switched together even
        // though at most one set is visible. Hence activeSelf: marks in a hidden set would never
        // count as active in the hierarchy.
        for (const auto& mark : ui->crown1) EXPECT_EQ(mark->activeSelf(), c.crowns > 0);
        for (const auto& mark : ui->crown2) EXPECT_EQ(mark->activeSelf(), c.crowns > 1);
        EXPECT_EQ(ui->crown3->activeSelf(), c.crowns > 2);
        EXPECT_EQ(ui->gemsIndicators->activeSelf(), c.gemsMax != 0);
        EXPECT_EQ(ui->boxesIndicators->activeSelf(), c.boxMax != 0);
        EXPECT_EQ(ui->maxGems->text(), std::to_string(c.gemsMax));
        EXPECT_EQ(ui->maxBoxes->text(), std::to_string(c.boxMax));
    }
    // Each slot set holds as many marks as its level has crowns.
    EXPECT_EQ(ui->crown1.size(), 3u);
    EXPECT_EQ(ui->crown2.size(), 2u);
    // A third crown exists only in the three-crown set, so it is a single object and not a list.
    EXPECT_TRUE(ui->crown3->IsChildOf(*ui->crownIndicators[2]));
}

TEST_F(Display, TheLevelNameIsShownUnlessItIsNull) {
    ui->SetLevelInfo("Night <color=#FF0000>Drive</color>");
    EXPECT_EQ(ui->levelName->PlainText(), "Night Drive");
    // The word "null" as text, not a null pointer; the name set before it must survive.
    ui->SetLevelInfo("null");
    EXPECT_EQ(ui->levelName->PlainText(), "Night Drive");
}

TEST_F(Display, TheLevelAuthorIsShownUnlessTheFieldNamesNone) {
    ui->SetLevelAuthor("<color=#00FF00>Editor Tester</color>");
    EXPECT_EQ(ui->levelAuthor->PlainText(), "Editor Tester");
    for (const char* none : {"null", "", "false", "true"}) {  // "true"/"false": the editor's grid switch
        // The author from the first call stays on the label, which shows that each of these values
        // is ignored and does not blank it.
        ui->SetLevelAuthor(none);
        EXPECT_EQ(ui->levelAuthor->PlainText(), "Editor Tester") << none;
    }
}

TEST_F(Display, TheRunResultRecordsEachCallAndPassesItOn) {
    auto& result = engine.CreateObject("run result").AddComponent<RunResult>();
    // One controller fills both roles: `display` takes the run's calls and `info` the level's name
    // and author.
    result.display = ui;
    result.info = ui;
    result.gemsMax = 6;
    result.crownMax = 2;
    result.boxMax = 4;
    // The totals above were set only on the recorder; this call is what carries them to the
    // controller along with the name.
    result.SetLevelInfo("Canyon");
    EXPECT_EQ(result.levelName, "Canyon");
    EXPECT_EQ(ui->levelName->text(), "Canyon");
    EXPECT_EQ(ui->gemsMax, 6);
    EXPECT_EQ(ui->crownMax, 2);
    EXPECT_EQ(ui->boxMax, 4);
    result.SetLevelAuthor("false");
    // The recorder keeps an empty author for a value that names none, and does not store the word
    // itself.
    EXPECT_EQ(result.levelAuthor, "");
    result.SetLevelAuthor("Ann");
    EXPECT_EQ(result.levelAuthor, "Ann");
    EXPECT_EQ(ui->levelAuthor->text(), "Ann");

    // Crowns, gems, boxes, percentage: one crown and four gems.
    result.Finish(1, 4, 0, 62.5f);
    EXPECT_TRUE(result.lost());
    EXPECT_EQ(ui->executionType, UIController::kLost);
    EXPECT_EQ(ui->gems, 4);
    EXPECT_EQ(ui->crowns, 1);
    EXPECT_FLOAT_EQ(ui->percentage, 62.5f);
    // Picked by the level's total of two crowns, not by the one earned.
    EXPECT_TRUE(ui->crownIndicators[1]->activeSelf());

    result.StartPlay(false);
    EXPECT_EQ(result.startPlays, 1);
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(ui->executionType, UIController::kStarting);
}

// --- The display's content ---------------------------------------------------------------------------

TEST_F(Display, EachPartOfThePanelIsOnScreenWhileItsFigureCounts) {
    // The count-up times depend on the percentage, so both ends, a middle value and the last loss
    // before a win are run.
    for (float percent : {0.0f, 40.0f, 99.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        Totals(5, 3, 4);
        ui->Finish(2, 3, 2, percent);
        engine.Frame();  // the figures start from 0 (the last run's stay until then, unseen)
        std::string lastPercentage = Text(kPercentage), lastGems = Text(kGems), lastBoxes = Text(kBoxes);
        // Runs to just under 6 s, past the end of both the count-ups and the result animation.
        for (int frame = 1; frame < 6 * 64; ++frame) {
            engine.Frame();
            ASSERT_TRUE(Shown("result"));
            // Visibility is demanded only on frames where the text changed; a part may still be
            // hidden before its figure starts to move.
            if (Text(kPercentage) != lastPercentage) {
                ASSERT_TRUE(Shown(kPercentage)) << ui->progress;
            }
            if (Text(kGems) != lastGems) {
                ASSERT_TRUE(Shown(kGems)) << ui->progress;
            }
            if (Text(kBoxes) != lastBoxes) {
                ASSERT_TRUE(Shown(kBoxes)) << ui->progress;
            }
            lastPercentage = Text(kPercentage), lastGems = Text(kGems), lastBoxes = Text(kBoxes);
        }
        // Two crowns were earned on a level of three, so the second mark of the three-crown set is
        // lit.
        EXPECT_TRUE(Shown("result/panel/crowns/crowns 3/slot 2/crown"));
        EXPECT_TRUE(Shown(percent == 100 ? "result/panel/win title" : "result/panel/lose title"));
        EXPECT_FALSE(Shown(percent == 100 ? "result/panel/lose title" : "result/panel/win title"));
        EXPECT_TRUE(d.restart->isActiveAndEnabled());
        EXPECT_TRUE(d.quit->isActiveAndEnabled());
        // The panel has slid into its place.
        EXPECT_EQ(Part(DisplayPaths::panel).GetComponent<UiRect>()->anchoredPosition, glm::vec2(0.0f));
        // Puts the clock back to 0 and closes the panel, so the next percentage starts from the
        // same state.
        ui->StartPlay(true);
    }
}

TEST_F(Display, EveryCrownOfTheLevelShowsTheMissedOnesAsLightOutlines) {
    const auto outline = PickupIcons::Outline(PickupIcons::Kind::Crown), crown = PickupIcons::Get(PickupIcons::Kind::Crown);
    for (int crownMax = 1; crownMax <= 3; ++crownMax)
        for (int earned = 0; earned <= crownMax; ++earned) {
            SCOPED_TRACE(std::to_string(earned) + " of " + std::to_string(crownMax));
            Totals(0, crownMax, 0);
            ui->Finish(earned, 0, 0, 100);
            // The win animation with crowns ends at 5 s, so everything is at rest by now.
            RunTo(6);
            const std::string set = "result/panel/crowns/crowns " + std::to_string(crownMax) + "/slot ";
            for (int k = 1; k <= crownMax; ++k) {
                const std::string slot = set + std::to_string(k);
                ASSERT_TRUE(Shown(slot.c_str())) << "crown " << k << " of the level is on the panel";
                // The slot's own image is the outline; the earned crown is a child drawn in the
                // same place, so a missed crown still leaves its slot visible.
                const Image& place = *Part(slot.c_str()).GetComponent<Image>();
                EXPECT_EQ(place.sprite, outline);
                // The darkest of the three channels must pass, which rules out a strong but dark
                // tint.
                EXPECT_GT(std::min({place.color.r, place.color.g, place.color.b}), 0.5f) << "light on the dark panel";
                EXPECT_GT(place.color.a, 0.6f);
                const std::string mark = slot + "/crown";
                // With 1 of 3 earned, slot 1 has its crown while slots 2 and 3 show the outline
                // alone.
                EXPECT_EQ(Shown(mark.c_str()), k <= earned) << "crown " << k;
                EXPECT_EQ(Part(mark.c_str()).GetComponent<Image>()->sprite, crown);
            }
            ui->StartPlay(true);
        }
}

TEST_F(Display, TheButtonsComeOnlyAfterThePanelHasArrived) {
    ui->Finish(0, 0, 0, 30);
    RunTo(0.25f);
    const float y = Part(DisplayPaths::panel).GetComponent<UiRect>()->anchoredPosition.y;
    // At 0.25 s the panel is on its way up: it has left its starting depth of kPanelRise and not
    // yet reached 0.
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -kPanelRise);
    EXPECT_FALSE(d.restart->isActiveAndEnabled());
    // A click on a button that is not yet active must be refused, not merely have no visible
    // effect.
    EXPECT_FALSE(d.restart->Click());
    RunTo(2);
    EXPECT_TRUE(d.restart->isActiveAndEnabled());
}

TEST_F(Display, AWidgetFollowsItsTransformFromItsPlaceAtRest) {
    SceneObject& o = engine.CreateObject("badge", &root);
    // Kept off until the rect is filled in and the motion component added, so the widget first
    // becomes active with its place at rest already set.
    o.SetActive(false);
    UiRect& rect = o.AddComponent<UiRect>();
    rect.anchorMin = {0.25f, 0.5f};  // half of its width comes from the canvas
    rect.anchorMax = {0.75f, 0.5f};
    rect.sizeDelta = {-40, 60};
    rect.pivot = {0, 0};
    o.AddComponent<UiRectMotion>();
    o.SetActive(true);
    // Taken before the transform is touched; every later expectation is measured against it.
    const UiBox rest = rect.CanvasBox();
    o.transform.localScale = {1.5f, 2, 1};
    o.transform.localPosition = {10, -4, 0};
    engine.Frame();
    const UiBox moved = rect.CanvasBox();
    // The scale applies to the whole resulting width, including the part that comes from the
    // canvas, and not just to sizeDelta.
    EXPECT_FLOAT_EQ(moved.size().x, 1.5f * rest.size().x);
    EXPECT_FLOAT_EQ(moved.size().y, 2 * rest.size().y);
    // The pivot is the lower corner, which scaling leaves in place, so only the move of 10 shows
    // and is not itself multiplied by 1.5.
    EXPECT_FLOAT_EQ(moved.min.x, rest.min.x + 10);  // scaled about the pivot, its corner
    EXPECT_FLOAT_EQ(moved.min.y, rest.min.y - 4);
    o.transform.localScale = glm::vec3(1);
    o.transform.localPosition = glm::vec3(0);
    engine.Frame();
    // Compared exactly: the box is worked out from the place at rest each time, so moves and
    // scales must not build up in it.
    EXPECT_EQ(rect.CanvasBox().min, rest.min);
    EXPECT_EQ(rect.CanvasBox().max, rest.max);
}

TEST_F(Display, TheRestartButtonPulsesToTheBeat) {
    ui->Finish(0, 0, 0, 30);
    // The button becomes usable only once the panel has arrived; by 3 s on a loss the panel
    // animation is over and the width is steady.
    RunTo(3);
    UiRect& rect = *d.restart->GetComponent<UiRect>();
    const float rest = rect.CanvasBox().size().x;
    // Static, so it outlives this test's engine and has to be put back to 0 below, or later tests
    // would start on a beat.
    AudioSpectrum::spectrumValue = 1000;  // far above any threshold: a beat
    float widest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frame();
        // Keeps the peak over the ten frames, about 0.16 s, since the last frame need not be the
        // widest.
        widest = std::max(widest, rect.CanvasBox().size().x);
    }
    EXPECT_FLOAT_EQ(widest, rest * d.restart->GetComponent<SyncButton>()->beatScale.x);
    AudioSpectrum::spectrumValue = 0;
    // The result keeps the clock running, which leaves almost 5 s without a beat for the button to
    // shrink back; the easing may stop a hair short, hence the tolerance.
    RunTo(8);
    EXPECT_NEAR(rect.CanvasBox().size().x, rest, 0.01f);
}

}  // namespace
