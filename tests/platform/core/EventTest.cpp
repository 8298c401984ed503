/*
 * Checks Event, which calls a list of handlers in the order they were added, and Callback, which
 * holds just one. The delicate part is changing the list while Raise is walking through it.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"

using namespace hideout;

TEST(Events, RaiseCallsHandlersInOrderWithArguments) {
    Event<int, std::string> ev;
    std::vector<std::string> got;
    ev.Add([&](int i, std::string s) { got.push_back("a" + std::to_string(i) + s); });
    ev.Add([&](int i, std::string s) { got.push_back("b" + std::to_string(i) + s); });
    ev.Raise(1, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Events, RemovingDuringARaiseSkipsHandlersNotYetReached) {
    Event<> ev;
    std::vector<int> got;
    // Declared first so that the earlier handler can capture it by reference; it is filled in once
    // the later one is added. The second raise removes the same token again, which must be
    // harmless.
    EventToken second;
    ev.Add([&] {
        got.push_back(1);
        ev.Remove(second);
    });
    second = ev.Add([&] { got.push_back(2); });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(got, (std::vector<int>{1, 1}));
}

TEST(Events, AHandlerMayRemoveItselfAndAddOthersWhichRunFromTheNextRaise) {
    Event<> ev;
    std::vector<int> got;
    EventToken self;
    self = ev.Add([&] {
        got.push_back(1);
        // The lambda goes on using its captures after this call, so the event must keep a running
        // handler alive until it returns.
        ev.Remove(self);
        ev.Add([&] { got.push_back(2); });
    });
    ev.Raise();
    EXPECT_EQ(got, std::vector<int>{1});
    ev.Raise();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Events, HandlersTiedToADestroyedOwnerAreDropped) {
    World w;
    GameObject* screen = w.CreateGameObject("screen");
    Event<int> ev;
    int calls = 0;
    ev.Add(*screen, [&](int) { ++calls; });
    ev.Raise(1);
    w.Destroy(screen);
    ev.Raise(2);
    EXPECT_EQ(calls, 1);
    // The owner's handler is gone from the list, not merely skipped.
    EXPECT_TRUE(ev.Empty());
}

TEST(Events, SingleSlotCallbackKeepsOnlyTheLastAssignment) {
    Callback<bool> cb;
    EXPECT_FALSE(cb);
    cb.Invoke(true);  // unset: nothing happens
    std::vector<std::string> got;
    cb = [&](bool b) { got.push_back(b ? "first-true" : "first-false"); };
    cb = [&](bool b) { got.push_back(b ? "last-true" : "last-false"); };
    cb.Invoke(true);
    EXPECT_EQ(got, std::vector<std::string>{"last-true"});
}
