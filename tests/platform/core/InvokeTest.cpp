/*
 * Checks delayed calls by stepping a world through fixed frames of 1/60 s and reading back which
 * callbacks ran, and in what order. Two components of one class sit on the same object, so calls
 * can be told apart by instance as well as by name. Callbacks append a label to a list in the
 * fixture, and the tests compare that list after advancing game time.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct Caller : Component {};

struct Invokes : ::testing::Test {
    // Stays ahead of go, a and b, whose initialisers use it in declaration order.
    World w;
    GameObject* go = w.CreateGameObject("a");
    Caller* a = go->AddComponent<Caller>();
    Caller* b = go->AddComponent<Caller>();
    std::vector<std::string> fired;
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 steps and 0.1 s gives 6; bare
        // truncation could drop one.
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) w.Step(kStep);
    }
    std::function<void()> Note(std::string s) {
        return [this, s] { fired.push_back(s); };
    }
};
}  // namespace

TEST_F(Invokes, FireAfterTheirDelayInGameTime) {
    a->Invoke("Spawn", 1.f, Note("spawn"));
    Run(0.9);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(a->IsInvoking("Spawn"));
    Run(0.1);
    EXPECT_EQ(fired, std::vector<std::string>{"spawn"});
    EXPECT_FALSE(a->IsInvoking("Spawn"));
}

TEST_F(Invokes, HaltAtTimeScaleZero) {
    a->Invoke("Spawn", 0.5f, Note("spawn"));
    w.GetTime().SetTimeScale(0);
    Run(2);
    EXPECT_TRUE(fired.empty());
    w.GetTime().SetTimeScale(1);
    Run(0.5);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Invokes, SurviveDeactivationOfTheirObject) {
    a->Invoke("Hide", 0.5f, Note("hide"));
    go->SetActive(false);
    Run(0.5);
    EXPECT_EQ(fired, std::vector<std::string>{"hide"});
}

TEST_F(Invokes, SameNameCallsCoexistAndFireInDueOrder) {
    a->Invoke("Say", 0.5f, Note("second"));
    a->Invoke("Say", 0.25f, Note("first"));
    a->Invoke("Say", 0.5f, Note("third"));
    Run(0.5);
    // The 0.25 s call leads though it was added second; the two due at 0.5 s keep the order they
    // were added in.
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(Invokes, CancelAllIsPerComponentInstanceAndCancelByNameTakesEveryCallOfThatName) {
    a->Invoke("X", 0.2f, Note("a.x1"));
    a->Invoke("X", 0.3f, Note("a.x2"));
    a->Invoke("Y", 0.2f, Note("a.y"));
    b->Invoke("X", 0.2f, Note("b.x"));
    a->CancelInvoke("X");
    Run(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"a.y", "b.x"}));
    fired.clear();
    a->Invoke("Z", 0.2f, Note("a.z"));
    b->Invoke("Z", 0.2f, Note("b.z"));
    a->CancelInvoke();
    Run(0.5);
    EXPECT_EQ(fired, std::vector<std::string>{"b.z"});
}

TEST_F(Invokes, DroppedWhenTheOwnerIsDestroyed) {
    a->Invoke("X", 0.2f, Note("x"));
    w.Destroy(a);
    Run(0.5);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(w.GetInvoker().Count(), 0u);
}

TEST_F(Invokes, ACallMayRescheduleItself) {
    int count = 0;
    std::function<void()> loop = [&] {
        ++count;
        a->Invoke("Loop", 0.5f, loop);
    };
    a->Invoke("Loop", 0.5f, loop);
    Run(2.0);
    // Fires on frames 30, 60, 90 and 120. One extra frame per round would push the fourth call
    // past the end.
    EXPECT_EQ(count, 4);
    a->CancelInvoke("Loop");
    Run(1.0);
    EXPECT_EQ(count, 4);
}

TEST_F(Invokes, RepeatingCallsKeepTheirInterval) {
    int count = 0;
    a->InvokeRepeating("Tick", 0.f, 0.25f, [&] { ++count; });
    Run(1.0);
    EXPECT_EQ(count, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
}
