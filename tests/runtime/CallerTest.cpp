// The style caller publishes its design as the level style and raises the design-changed event.
#include <gtest/gtest.h>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "runtime/Caller.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

TEST(CallerTest, PublishesTheDesignOnceWhenAsked) {
    Engine engine;
    auto& caller = engine.CreateObject("caller").AddComponent<Caller>();
    int raised = 0;
    std::array<int16_t, 4> seen{};
    Subscription s = Caller::DesignChanged().Subscribe([&] {
        ++raised;
        seen = MainValues::levelStyle;
    });
    MainValues::levelStyle = {9, 9, 9, 9};

    caller.design = {1, 2, 3, 4};
    engine.Frame();
    EXPECT_EQ(raised, 0);  // nothing asked
    EXPECT_EQ(MainValues::levelStyle, (std::array<int16_t, 4>{9, 9, 9, 9}));

    caller.change = true;
    engine.Frame();
    engine.Frame();
    EXPECT_FALSE(caller.change);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, (std::array<int16_t, 4>{1, 2, 3, 4}));  // the style is set before listeners run

    caller.design = {5};  // a shorter design: the other types go back to style 0
    caller.change = true;
    engine.Frame();
    EXPECT_EQ(MainValues::levelStyle, (std::array<int16_t, 4>{5, 0, 0, 0}));
    GlobalValues::Reset();
}

}  // namespace
