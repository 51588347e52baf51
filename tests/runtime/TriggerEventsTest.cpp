// Track triggers: theme and filter changes fire once the ball is beyond their rows, filters
// before themes, with a catch-up for runs that start further along and after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "runtime/TrackLookRecorder.h"
#include "runtime/TriggerEvents.h"

using namespace velvane;
using GlobalValues::MainValues;
using Kind = TrackLookRecorder::Kind;

namespace {

ThemeCapsule Theme(int row, int id) {
    ThemeCapsule t;
    t.Tile = row;
    t.ThemeID = std::uint8_t(id);
    return t;
}

class TriggerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(1.0f / 60);
        ball = &engine.CreateObject("ball");
        MainValues::ball = ball;
        SceneObject& look = engine.CreateObject("look");
        recorder = &look.AddComponent<TrackLookRecorder>();
        triggers = &engine.CreateObject("triggers").AddComponent<TriggerEvents>();
        triggers->themeManager = recorder;
        triggers->filterManager = recorder;
        errors = Log::MessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) loggedErrors.push_back(m);
        });
    }
    void TearDown() override { GlobalValues::Reset(); }

    void BallAt(float z) {
        ball->transform.localPosition.z = z;
        engine.Frame();
    }
    /// The requests so far as "t<ThemeID>" and "f<row>:<first text>", in order.
    std::vector<std::string> Seen() const {
        std::vector<std::string> out;
        for (const auto& r : recorder->requests) {
            if (r.kind == Kind::Theme) out.push_back("t" + std::to_string(r.theme.ThemeID));
            else if (r.kind == Kind::Filter) out.push_back("f" + std::to_string(int(r.pos)) + ":" + r.args.at(0));
        }
        return out;
    }
    using L = std::vector<std::string>;

    Engine engine;
    SceneObject* ball = nullptr;
    TrackLookRecorder* recorder = nullptr;
    TriggerEvents* triggers = nullptr;
    Subscription errors;
    std::vector<std::string> loggedErrors;
};

TEST_F(TriggerEventsTest, ThemesOnOneRowFireTogetherInListOrder) {
    triggers->SetValues({}, {Theme(0, 1), Theme(10, 2), Theme(10, 3)});
    EXPECT_EQ(triggers->endThemePos, 10);
    EXPECT_EQ(Seen(), L{});  // the ball stands on row 0: not beyond it yet

    BallAt(0.05f);
    EXPECT_EQ(Seen(), L{"t1"});
    BallAt(10.0f);  // a change applies only strictly beyond its row
    EXPECT_EQ(Seen(), L{"t1"});
    BallAt(10.01f);
    EXPECT_EQ(Seen(), (L{"t1", "t2", "t3"}));
    EXPECT_TRUE(triggers->noThemes);
    BallAt(40);
    EXPECT_EQ(Seen().size(), 3u);
}

TEST_F(TriggerEventsTest, FiltersGoBeforeThemesInTheSameFrame) {
    triggers->SetValues({FilterInfo(4, {"9,2/0/1"})}, {Theme(-1, 7), Theme(4, 8)});
    EXPECT_EQ(Seen(), L{"t7"});  // the level's first theme, at row -1, is behind the ball at once
    BallAt(3.9f);
    EXPECT_EQ(Seen(), L{"t7"});
    BallAt(4.5f);
    EXPECT_EQ(Seen(), (L{"t7", "f4:9,2/0/1", "t8"}));
    EXPECT_EQ(recorder->requests[1].pos, 4.0f);
}

TEST_F(TriggerEventsTest, LaterStartCatchesUpFiltersBeforeThemesInRowOrder) {
    ball->transform.localPosition.z = 50;
    triggers->SetValues({FilterInfo(30, {"31,2/0/1"}), FilterInfo(10, {"20,3/1/2"}), FilterInfo(60, {"61,2/1/0"})},
                        {Theme(45, 2), Theme(0, 1), Theme(50, 3)});
    EXPECT_EQ(Seen(), (L{"f10:20,3/1/2", "f30:31,2/0/1", "t1", "t2"}));
    BallAt(50.5f);
    EXPECT_EQ(Seen().back(), "t3");
    BallAt(61);
    EXPECT_EQ(Seen().back(), "f60:61,2/1/0");
    EXPECT_TRUE(triggers->noFilters);
    EXPECT_TRUE(triggers->noThemes);
}

TEST_F(TriggerEventsTest, RestartReplaysUpToTheBall) {
    triggers->SetValues({FilterInfo(5, {"6,2/0/1"})}, {Theme(0, 1), Theme(20, 2)});
    BallAt(30);  // one step of each kind per frame: the row-20 theme waits for the next frame
    EXPECT_EQ(Seen(), (L{"f5:6,2/0/1", "t1"}));
    BallAt(30);
    ASSERT_EQ(Seen().size(), 3u);
    recorder->requests.clear();

    ball->transform.localPosition.z = 0;  // the run restarts at its start row
    triggers->Restart();
    EXPECT_FALSE(triggers->noFilters);
    EXPECT_FALSE(triggers->noThemes);
    // No change lies behind the ball yet: the starting look (theme 0) comes back at once.
    EXPECT_EQ(Seen(), L{"t0"});
    BallAt(0.1f);
    BallAt(21);
    EXPECT_EQ(Seen(), (L{"t0", "t1", "f5:6,2/0/1", "t2"}));

    // A restart from further along applies what lies behind at once.
    recorder->requests.clear();
    ball->transform.localPosition.z = 10;
    triggers->Restart();
    EXPECT_EQ(Seen(), (L{"f5:6,2/0/1", "t1"}));
}

TEST_F(TriggerEventsTest, WithoutFilterManagerFiltersAreLoggedAndSkipped) {
    triggers->filterManager = nullptr;
    triggers->SetValues({FilterInfo(0, {"1,2/0/1"})}, {Theme(0, 1)});
    BallAt(1);
    EXPECT_EQ(Seen(), L{"t1"});
    EXPECT_EQ(loggedErrors, L{"There is no FilterManager yet"});
}

TEST_F(TriggerEventsTest, MissingOrEmptyListsApplyNothing) {
    // Lists never handed over (nor the ball: it comes with them): nothing moves.
    BallAt(3);
    EXPECT_FALSE(triggers->noFilters);
    EXPECT_EQ(triggers->nextThemePos, INT_MIN);
    // With the ball but without the lists, both flags go up on the next frame.
    triggers->ballPos = ball;
    BallAt(3);
    EXPECT_TRUE(triggers->noFilters);
    EXPECT_TRUE(triggers->noThemes);
    EXPECT_TRUE(recorder->requests.empty());

    triggers->SetValues({}, {});
    BallAt(5);
    EXPECT_TRUE(triggers->noFilters);
    EXPECT_TRUE(triggers->noThemes);
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_TRUE(loggedErrors.empty());
}

TEST_F(TriggerEventsTest, DestroyedThemeManagerIsSkipped) {
    triggers->SetValues({}, {Theme(2, 1), Theme(4, 2)});
    BallAt(3);
    ASSERT_EQ(Seen(), L{"t1"});
    Destroy(&recorder->gameObject());
    BallAt(3.5f);  // the destruction takes effect at the end of this frame
    BallAt(5);
    EXPECT_TRUE(triggers->noThemes);
}

}  // namespace
