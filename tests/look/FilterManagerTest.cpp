// Screen filters: filter change texts start one transition per kind that follows the ball's
// forward position from the trigger row to the end row, then leaves the pass on or switches it
// off depending on the value it ended with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "look/BallScene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/CommaLocale.h"
#include "core/MainValues.h"
#include "look/FilterManager.h"
#include "look/ScreenMaterial.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Material.h"

using namespace velvane;
using GlobalValues::MainValues;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

using V = std::vector<float>;
using L = std::vector<std::string>;

enum Slot { kChromatic, kGray, kNegative, kGlitch, kScan, kHue };
const char* const kShaders[] = {"Filters/ChromaticAberration", "Filters/GrayScale", "Filters/Negative",
                                "Filters/Glitch",              "Filters/ScanLines", "Filters/HueShift"};

/// A camera with the six passes (switched off) and the manager; a ball the test moves.
class FilterManagerTest : public velvane::testing::BallSceneTest {
protected:
    void SetUp() override {
        BallSceneTest::SetUp();
        cameraObject = &engine.CreateObject("camera");
        camera = &cameraObject->AddComponent<Camera>();
        manager = &cameraObject->AddComponent<FilterManager>();
        // The transitions are checked on the level's own values; how they are toned for the
        // screen is checked on its own (FilterTone, and the default tone below).
        manager->tone = FilterTone::Full();
        for (int slot = 0; slot < FilterManager::kSlots; ++slot) {
            auto& pass = cameraObject->AddComponent<ScreenMaterial>();
            pass.SetEnabled(false);
            pass.screenMat = std::make_shared<Material>(kShaders[slot], kShaders[slot]);
            pass.passOrder = slot;
            manager->screenMaterial[slot] = &pass;
        }
    }

    void Run(float pos, L texts) { manager->SetEffect(pos, texts); }

    Material& Mat(int slot) { return *manager->screenMaterial[slot]->screenMat; }
    bool On(int slot) const {
        ScreenMaterial* pass = manager->screenMaterial[slot].Get();
        return pass && pass->enabled();
    }
    /// Slots whose pass is on, checked against the camera's passes too.
    std::vector<int> OnSlots() const {
        std::vector<int> out;
        std::vector<std::string> drawn;
        for (int slot = 0; slot < FilterManager::kSlots; ++slot) {
            if (!On(slot)) continue;
            out.push_back(slot);
            drawn.push_back(kShaders[slot]);
        }
        std::vector<std::string> passes;
        for (const auto& m : camera->ImagePasses()) passes.push_back(m->name);
        EXPECT_EQ(passes, drawn);
        return out;
    }
    /// The values the slot's filter reads: _X, _Y / the four channels of _Color / one float.
    V Values(int slot) {
        Material& m = Mat(slot);
        if (slot == kChromatic) return {m.GetFloat("_X"), m.GetFloat("_Y")};
        if (slot == kGray) {
            Color c = m.GetColor("_Color");
            return {c.r, c.g, c.b, c.a};
        }
        const char* names[] = {"", "", "_ColorIntensity", "_BlockSize", "_OpacityScanline", "_Shift"};
        return {m.GetFloat(names[slot])};
    }
    float Value(int slot) { return Values(slot).at(0); }

    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    FilterManager* manager = nullptr;
};

struct KindCase {
    std::string text;
    int slot;
    V atStart;   // written at once, the ball on the trigger row
    V halfway;   // the ball halfway to the end row
};

TEST_F(FilterManagerTest, EachKindCodeDrivesItsOwnSlot) {
    // Slot order and kind code differ for the first two filters.
    const std::vector<KindCase> cases = {
        {"10,0/1,0.5,0,0.2/0,0.5,1,0.6", kGray, {1, 0.5f, 0, 0.2f}, {0.5f, 0.5f, 0.5f, 0.4f}},
        {"10,1/0.01,-0.02/0.03,0.02", kChromatic, {0.01f, -0.02f}, {0.02f, 0}},
        {"10,2/0/1", kNegative, {0}, {0.5f}},
        {"10,3/3.5/0.5", kGlitch, {3.5f}, {2}},
        {"10,4/0.2/0.4", kScan, {0.2f}, {0.3f}},
        {"10,5/0.1/0.9", kHue, {0.1f}, {0.5f}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        manager->DisableAll();
        ball->transform.localPosition.z = 0;
        Run(0, {c.text});
        EXPECT_EQ(OnSlots(), std::vector<int>{c.slot});
        EXPECT_THAT(Values(c.slot), Pointwise(FloatNear(1e-5f), c.atStart));
        BallAt(5);
        EXPECT_THAT(Values(c.slot), Pointwise(FloatNear(1e-5f), c.halfway));
    }
    EXPECT_EQ(loggedErrors, L{});
}

TEST_F(FilterManagerTest, ValueFollowsTheBallAndEndsOnTheEndValue) {
    Run(0, {"10,2/0/1"});
    EXPECT_TRUE(manager->Negative.Running());
    for (float z : {0.0f, 2.5f, 5.0f, 9.0f}) {
        BallAt(z);
        EXPECT_NEAR(Value(kNegative), z / 10, 1e-5f) << "ball at " << z;
    }
    BallAt(9.5f);
    BallAt(11);  // the frame past the end row writes the end value, however far the ball went
    EXPECT_NEAR(Value(kNegative), 1, 1e-6f);
    EXPECT_FALSE(manager->Negative.Running());
    EXPECT_TRUE(On(kNegative));  // ends at 1: stays on
    BallAt(5);  // the transition is over: the ball no longer drives the value
    EXPECT_NEAR(Value(kNegative), 1, 1e-6f);
}

TEST_F(FilterManagerTest, TheEndRowItselfIsStillPartOfTheTransition) {
    Run(0, {"10,2/0/1"});
    BallAt(10);  // not beyond the end row yet
    EXPECT_NEAR(Value(kNegative), 1, 1e-6f);
    EXPECT_TRUE(manager->Negative.Running());
}

struct ShortCase {
    float pos;
    std::string text;
    int slot;
    float written;  // at once
    bool on;        // afterwards
};

TEST_F(FilterManagerTest, ChangeOfAtMostOneRowWritesItsStartValueAtOnce) {
    // Such a change ends on its start value; only the glitch decides by its end value.
    const std::vector<ShortCase> cases = {
        {5, "5,2/0.8/0", kNegative, 0.8f, true},
        {5, "6,2/0.8/0", kNegative, 0.8f, true},  // exactly one row: not animated either
        {5, "3,2/0.8/0", kNegative, 0.8f, true},  // end row before the start
        {5, "5,2/0/1", kNegative, 0, false},
        {5, "5,5/1/0", kHue, 1, false},
        {5, "5,3/0/3.5", kGlitch, 0, false},
        {5, "5,3/3.5/0", kGlitch, 3.5f, true},
    };
    ball->transform.localPosition.z = 5;
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.text);
        manager->DisableAll();
        Run(c.pos, {c.text});
        EXPECT_NEAR(Value(c.slot), c.written, 1e-6f);
        EXPECT_EQ(On(c.slot), c.on);
        EXPECT_FALSE(manager->Negative.Running() || manager->Hue.Running() || manager->Glitch.Running());
        BallAt(5.5f);
        EXPECT_NEAR(Value(c.slot), c.written, 1e-6f);
    }
}

struct EndCase {
    std::string text;
    int slot;
    bool staysOn;
};

TEST_F(FilterManagerTest, PassStaysOnOrSwitchesOffByTheValueItEndsWith) {
    const std::vector<EndCase> cases = {
        {"10,0/1,1,1,1/1,1,1,0", kGray, false},
        {"10,0/1,1,1,1/1,1,1,0.01", kGray, true},
        {"10,0/1,1,1,0/1,1,1,-0.5", kGray, false},
        {"10,1/0.1,0.1/0,0", kChromatic, false},
        {"10,1/0.1,0.1/0,-0.01", kChromatic, true},
        {"10,1/0,0/0.01,0", kChromatic, true},
        {"10,2/1/0", kNegative, false},
        {"10,2/1/-0.2", kNegative, false},
        {"10,2/0/0.01", kNegative, true},
        {"10,4/1/0", kScan, false},
        {"10,4/0/0.3", kScan, true},
        {"10,5/0/1", kHue, false},  // a full turn is no shift
        {"10,5/0/1.5", kHue, false},
        {"10,5/1/0", kHue, false},
        {"10,5/0/0.99", kHue, true},
        {"10,3/0/3.5", kGlitch, false},
        {"10,3/0/3.1", kGlitch, false},
        {"10,3/0/3", kGlitch, true},
        {"10,3/3.5/0", kGlitch, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.text);
        manager->DisableAll();
        ball->transform.localPosition.z = 0;
        Run(0, {c.text});
        BallAt(9.9f);
        EXPECT_TRUE(On(c.slot));  // still running
        BallAt(10.5f);
        EXPECT_EQ(On(c.slot), c.staysOn);
    }
}

TEST_F(FilterManagerTest, SecondChangeOfAKindStopsTheFirstWhereItStands) {
    Run(0, {"10,2/1/0"});  // would switch off at its end
    BallAt(5);
    EXPECT_NEAR(Value(kNegative), 0.5f, 1e-6f);

    Run(5, {"20,2/0.2/0.6"});  // from its own start value, not from 0.5
    EXPECT_NEAR(Value(kNegative), 0.2f, 1e-6f);
    BallAt(12.5f);
    EXPECT_NEAR(Value(kNegative), 0.4f, 1e-6f);
    EXPECT_TRUE(On(kNegative));  // the first change never reached its end
    BallAt(21);
    EXPECT_TRUE(On(kNegative));
    EXPECT_FALSE(manager->Negative.Running());
}

TEST_F(FilterManagerTest, KindsRunSideBySide) {
    Run(0, {"10,2/0/1", "10,4/1/0", "20,1/0,0/0.02,0.04"});
    BallAt(5);
    EXPECT_NEAR(Value(kNegative), 0.5f, 1e-6f);
    EXPECT_NEAR(Value(kScan), 0.5f, 1e-6f);
    EXPECT_THAT(Values(kChromatic), Pointwise(FloatNear(1e-6f), V{0.005f, 0.01f}));

    Run(5, {"15,2/1/1"});  // replaces the negative change only
    BallAt(11);
    EXPECT_NEAR(Value(kNegative), 1, 1e-6f);
    EXPECT_NEAR(Value(kScan), 0, 1e-6f);  // past its end row: on its end value
    EXPECT_EQ(OnSlots(), (std::vector<int>{kChromatic, kNegative}));
    EXPECT_TRUE(manager->Chromatic.Running());
    EXPECT_TRUE(manager->Negative.Running());
    EXPECT_FALSE(manager->Scan.Running());
}

TEST_F(FilterManagerTest, PassesDrawInSlotOrderWhateverOrderTheyAreSwitchedOn) {
    Run(0, {"10,5/0/0.5", "10,2/0/1", "10,1/0,0/0.1,0", "10,0/1,1,1,0/1,1,1,1"});
    EXPECT_EQ(OnSlots(), (std::vector<int>{kChromatic, kGray, kNegative, kHue}));
}

TEST_F(FilterManagerTest, DisableAllStopsTransitionsAndPassesButKeepsTheValues) {
    Run(0, {"10,2/0/1", "10,5/0/0.5", "20,0/1,0,0,1/0,0,1,1"});
    BallAt(5);
    manager->DisableAll();
    EXPECT_EQ(OnSlots(), std::vector<int>{});
    EXPECT_FALSE(manager->Negative.Running() || manager->Hue.Running() || manager->Gray.Running());
    BallAt(8);
    EXPECT_NEAR(Value(kNegative), 0.5f, 1e-6f);
    EXPECT_NEAR(Value(kHue), 0.25f, 1e-6f);
    EXPECT_THAT(Values(kGray), Pointwise(FloatNear(1e-6f), V{0.75f, 0, 0.25f, 1}));
    BallAt(30);
    EXPECT_EQ(OnSlots(), std::vector<int>{});  // no stopped transition comes back to switch anything

    manager->DisableAll();  // nothing running: harmless
    Run(30, {"40,2/0.3/1"});
    EXPECT_NEAR(Value(kNegative), 0.3f, 1e-6f);  // the next change overwrites
}

TEST_F(FilterManagerTest, ChangeAlreadyPastItsEndRowWritesItsEndValueAtOnce) {
    // As a later start row catches it up: the screen shows what playing through leaves.
    Mat(kNegative).SetFloat("_ColorIntensity", 0.123f);
    ball->transform.localPosition.z = 30;
    Run(10, {"20,2/0/1"});
    EXPECT_NEAR(Value(kNegative), 1, 1e-7f);
    EXPECT_TRUE(On(kNegative));
    EXPECT_FALSE(manager->Negative.Running());

    Run(10, {"20,2/1/0"});
    EXPECT_NEAR(Value(kNegative), 0, 1e-7f);
    EXPECT_FALSE(On(kNegative));

    Run(10, {"20,0/0.6,0.9,1,0/0.6,0.9,1,0.8"});
    EXPECT_THAT(Values(kGray), Pointwise(FloatNear(1e-6f), V{0.6f, 0.9f, 1, 0.8f}));
    EXPECT_TRUE(On(kGray));
}

TEST_F(FilterManagerTest, TransitionEndsWhenTheBallIsGone) {
    Run(0, {"10,2/1/0"});
    BallAt(5);
    engine.Destroy(ball);
    engine.Frame();
    engine.Frame();
    EXPECT_FALSE(manager->Negative.Running());
    EXPECT_NEAR(Value(kNegative), 0.5f, 1e-6f);
    EXPECT_FALSE(On(kNegative));  // decided by its end value, as at the end row
}

TEST_F(FilterManagerTest, NumbersUseThePointWhateverTheLocale) {
    CommaLocale comma;
    if (!comma.active) GTEST_SKIP() << "no locale with \",\" as decimal separator is installed";
    Run(0, {"10,2/0.5/0.75", "10,1/0.001,0.5/0,0"});
    EXPECT_NEAR(Value(kNegative), 0.5f, 1e-7f);
    EXPECT_THAT(Values(kChromatic), Pointwise(FloatNear(1e-7f), V{0.001f, 0.5f}));
    EXPECT_EQ(loggedErrors, L{});
}

TEST_F(FilterManagerTest, UnknownKindCodesAreSkippedSilently) {
    Run(0, {"10,6/0/1", "10,-1/0/1", "10, 2/0/1", "10,02/0/1", "10,/0/1", "10", "", "10,2/0/1"});
    EXPECT_EQ(OnSlots(), std::vector<int>{kNegative});
    EXPECT_EQ(loggedErrors, L{});
}

TEST_F(FilterManagerTest, UnreadableTextIsSkippedWithOneErrorAndTheOthersStillRun) {
    Run(0, {"10,2/0/1"});
    BallAt(5);
    const L bad = {"10,2/abc/1", "10,2/0.5", "x,2/0/1", "10,0/1,1/1,1,1,1", "10,1/0.1/0.2,0.2", "10,2/0/1e40"};
    std::vector<std::string> all = bad;
    all.push_back("10,4/0/1");
    Run(5, all);
    ASSERT_EQ(loggedErrors.size(), bad.size());
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_THAT(loggedErrors[i], ::testing::HasSubstr("\"" + bad[i] + "\""));
    EXPECT_EQ(OnSlots(), (std::vector<int>{kNegative, kScan}));
    EXPECT_TRUE(manager->Negative.Running());  // a bad negative change leaves the running one alone
    BallAt(7.5f);
    EXPECT_NEAR(Value(kNegative), 0.75f, 1e-6f);
    EXPECT_NEAR(Value(kScan), 0.5f, 1e-6f);
}

TEST_F(FilterManagerTest, MissingPassesAreSkipped) {
    ScreenMaterial* negative = manager->screenMaterial[kNegative].Get();
    manager->screenMaterial[kNegative] = nullptr;
    Run(0, {"10,2/0/1", "10,4/0/1"});
    BallAt(11);
    EXPECT_FALSE(negative->enabled());
    EXPECT_EQ(OnSlots(), std::vector<int>{kScan});
    manager->DisableAll();
    EXPECT_EQ(loggedErrors, L{});
}

TEST_F(FilterManagerTest, NewestManagerRegistersAndReportsTheOlderOne) {
    EXPECT_EQ(FilterManager::filterManager.Get(), manager);
    EXPECT_EQ(manager->ball.Get(), ball);
    EXPECT_EQ(loggedErrors, L{});

    auto& second = engine.CreateObject("second").AddComponent<FilterManager>();
    EXPECT_EQ(loggedErrors, L{"Filter Manager already exists!"});
    EXPECT_EQ(FilterManager::filterManager.Get(), &second);

    engine.Destroy(&second.gameObject());
    engine.Frame();
    EXPECT_EQ(FilterManager::filterManager.Get(), nullptr);  // newest wins; no fallback to the older one
    engine.CreateObject("third").AddComponent<FilterManager>();
    EXPECT_EQ(loggedErrors.size(), 1u);  // nobody live was registered
}

TEST_F(FilterManagerTest, BallSetByTheSceneIsKept) {
    SceneObject& other = engine.CreateObject("other ball");
    SceneObject& holder = engine.CreateObject("holder");
    holder.SetActive(false);
    auto& m = holder.AddComponent<FilterManager>();
    m.ball = &other;
    holder.SetActive(true);
    EXPECT_EQ(m.ball.Get(), &other);
}

}  // namespace

namespace {

TEST_F(FilterManagerTest, AStillChangeHoldsItsStartValueWhereverTheBallIsAndHideEndsIt) {
    Run(0, {"10,2/1/0"});
    BallAt(5);
    const auto change = FilterChange::Parse("40,2/0.3/0.9");
    ASSERT_TRUE(change);
    manager->ShowStill(*change);
    EXPECT_FALSE(manager->Negative.Running()) << "the running transition stops";
    EXPECT_TRUE(On(kNegative));
    BallAt(30);
    EXPECT_NEAR(Value(kNegative), 0.3f, 1e-6f) << "no transition follows the ball";
    manager->ShowStill(*FilterChange::Parse("40,2/0/1"));
    EXPECT_FALSE(On(kNegative)) << "a value that shows nothing leaves the pass off";
    manager->ShowStill(*FilterChange::Parse("5,3/3.5/0"));
    EXPECT_FALSE(On(kGlitch)) << "a glitch of block size 3.5 shows nothing";
    manager->ShowStill(*FilterChange::Parse("5,3/0.5/0"));
    EXPECT_TRUE(On(kGlitch));
    manager->Hide(FilterKind::Glitch);
    EXPECT_FALSE(On(kGlitch));
}

}  // namespace

namespace {

TEST_F(FilterManagerTest, TheDefaultToneDrawsStrongFiltersGentlerAndDecidesOnTheLevelsValues) {
    manager->tone = FilterTone{};
    const FilterTone tone;
    Run(0, {"10,2/0/1", "10,3/0/3", "10,4/0.1/1"});
    EXPECT_NEAR(Value(kNegative), 0, 1e-7f) << "none stays none";
    EXPECT_NEAR(Value(kScan), 0.1f, 1e-6f) << "a faint filter is drawn as the level gives it";
    const float fullGlitch = Value(kGlitch);
    EXPECT_GT(fullGlitch, 0.5f) << "a full glitch is drawn gentler";
    EXPECT_LT(fullGlitch, FilterTone::kGlitchOff);
    float negative = 0;
    for (float z : {2.0f, 5.0f, 8.0f, 10.0f}) {
        BallAt(z);
        EXPECT_GT(Value(kNegative), negative) << "ball at " << z;
        negative = Value(kNegative);
        EXPECT_TRUE(negative < tone.negativeCap || negative > 1 - tone.negativeCap) << "never the grey middle";
        EXPECT_LT(Value(kScan), tone.scanLineCap);
    }
    EXPECT_GT(Value(kGlitch), fullGlitch) << "a glitch fading out still fades";
    EXPECT_LT(Value(kGlitch), FilterTone::kGlitchOff);
    BallAt(11);
    EXPECT_EQ(OnSlots(), (std::vector<int>{kNegative, kGlitch, kScan})) << "each ends on, as its level value says";

    Run(11, {"20,2/1/0", "20,3/3/3.5"});
    BallAt(21);
    EXPECT_EQ(OnSlots(), std::vector<int>{kScan});

    manager->ShowStill(*FilterChange::Parse("5,2/1/1"));
    EXPECT_NEAR(Value(kNegative), tone.Shown(FilterKind::Negative, {1})[0], 1e-7f) << "a still preview is toned too";
}

}  // namespace
