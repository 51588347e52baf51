/*
 * Checks that a listener is called for as long as its Subscription holds it: Reset, destruction or
 * the signal's own end stops that, and a copy holds nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Signal.h"

using namespace velvane;

TEST(Signal, OrderUnsubscribeAndSafeRemovalDuringCall) {
    Signal<int, bool> s;
    std::vector<int> calls;
    Subscription a = s.Subscribe([&](int g, bool) { calls.push_back(10 + g); });
    // Declared ahead of the lambda, which captures it by reference and so resets this very handle.
    Subscription b;
    b = s.Subscribe([&](int g, bool) {
        calls.push_back(20 + g);
        b.Reset();  // leaves while being called
    });
    Subscription c = s.Subscribe([&](int g, bool on) { calls.push_back(on ? 30 + g : -1); });
    s.Invoke(1, true);
    s.Invoke(2, true);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 31, 12, 32}));
    {
        // The move takes the subscription over and the end of the block drops it; were it still
        // held, Invoke(3, false) would also record -1.
        Subscription gone = std::move(c);
    }
    calls.clear();
    s.Invoke(3, false);
    EXPECT_EQ(calls, (std::vector<int>{13}));
    EXPECT_EQ(s.Count(), 1u);
}

TEST(Signal, SubscriptionOutlivesSignal) {
    Subscription sub;
    {
        Signal<> s;
        sub = s.Subscribe([] {});
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();  // must not touch the gone signal
}

TEST(Signal, CopiedSubscriptionIsNotSubscribed) {
    Signal<> s;
    int n = 0;
    Subscription a = s.Subscribe([&] { ++n; });
    Subscription copy(a);
    EXPECT_FALSE(copy.Active());
    s.Invoke();
    EXPECT_EQ(n, 1);
}
