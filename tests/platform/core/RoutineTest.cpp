/*
 * Drives coroutines owned by a component and checks when they start, wait, resume and stop. The
 * component's routines write steps to a list, and the fixture advances the world frame by frame
 * between comparisons. A routine runs up to its first wait inside StartCoroutine, and later parts
 * run during steps of the world. A parameterised suite starts one routine, applies an action to
 * its owner or handle, and asks at once whether it is still running.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace hideout;

namespace {
constexpr double kStep = 1.0 / 60.0;

// Runs routines the tests hand it and keeps a journal of their steps.
struct Runner : Component {
    std::vector<std::string> Steps;

    Routine Countdown(int from) {
        for (int i = from; i > 0; --i) {
            Steps.push_back(std::to_string(i));
            // A countdown from 3 writes 3, 2 and 1 one second apart, and "go" a second after the
            // 1, so it lasts three seconds. From 0 it would write "go" at once.
            co_await WaitForSeconds(1.f);
        }
        Steps.push_back("go");
    }
    Routine Realtime(float s) {
        Steps.push_back("real-start");
        co_await WaitForSecondsRealtime(s);
        Steps.push_back("real-end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Steps.push_back("f" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    // The flag is read through the pointer whenever the condition is checked, so it has to outlive
    // the routine.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Steps.push_back("until");
    }
    Routine Child() {
        Steps.push_back("child-start");
        co_await WaitForSeconds(0.5f);
        Steps.push_back("child-end");
    }
    Routine Parent() {
        Steps.push_back("parent-start");
        co_await Child();
        Steps.push_back("parent-end");
    }
    Routine Immediate() {
        Steps.push_back("immediate");
        co_return;
    }
    Routine SelfDeactivate() {
        Steps.push_back("before");
        // Stops this very routine while its body is still executing, so the coroutine frame has to
        // survive until the wait below suspends it.
        GetGameObject().SetActive(false);
        co_await NextFrame{};
        Steps.push_back("after");
    }
    // A condition that owns a shared value, inside the co_await expression itself.
    Routine OwnsItsCondition(std::shared_ptr<int> value, bool* flag) {
        for (int i = 0; i < 3; ++i) {
            co_await WaitUntil([value, flag] { return *flag; });
            // By now the condition and its copy of the pointer are gone. The test and the
            // routine's own parameter hold one reference each, so the count is 2.
            Steps.push_back("owned" + std::to_string(value.use_count()));
        }
    }
    Routine Throws() {
        // Puts the throw into a later step of the world instead of the StartCoroutine call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct Fixture : ::testing::Test {
    World w;
    GameObject* go = w.CreateGameObject("runner");
    Runner* r = go->AddComponent<Runner>();
    // Steps until `seconds` of game time have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) w.Step(kStep);
    }
};
using Routines = Fixture;
}  // namespace

TEST_F(Routines, FirstStepRunsInsideStartCoroutine) {
    r->StartCoroutine(r->Countdown(3));
    EXPECT_EQ(r->Steps, (std::vector<std::string>{"3"}));
    Run(1.0);
    EXPECT_EQ(r->Steps, (std::vector<std::string>{"3", "2"}));
    Run(2.0);
    // "1" comes at two seconds and "go" at three, and the finished routine is no longer counted.
    EXPECT_EQ(r->Steps.back(), "go");
    EXPECT_EQ(w.GetRoutines().Count(), 0u);
}

TEST_F(Routines, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeWaits) {
    r->StartCoroutine(r->Countdown(1));
    r->StartCoroutine(r->Realtime(0.5f));
    w.GetTime().SetTimeScale(0.f);
    Run(2.0);
    // The steps still pass two seconds of real time, enough for the 0.5 s wait, while the
    // countdown has not used up any of its second.
    EXPECT_EQ(r->Steps, (std::vector<std::string>{"1", "real-start", "real-end"}));
    w.GetTime().SetTimeScale(1.f);
    Run(1.0);
    EXPECT_EQ(r->Steps.back(), "go");
}

TEST_F(Routines, WaitsResumeOnALaterFrameNeverTheSameOne) {
    r->StartCoroutine(r->Frames(3));
    EXPECT_EQ(r->Steps.size(), 1u);
    // A single step moves the routine on by a single wait; resuming in the same pass would write
    // two entries.
    w.Step(kStep);
    EXPECT_EQ(r->Steps.size(), 2u);
    w.Step(kStep);
    EXPECT_EQ(r->Steps.size(), 3u);
}

TEST_F(Routines, ConditionIsCheckedAtOnceThenEveryFrame) {
    bool flag = true;
    r->StartCoroutine(r->Until(&flag));
    // The condition already holds, so the routine finishes inside StartCoroutine without any step.
    EXPECT_EQ(r->Steps, std::vector<std::string>{"until"});
    flag = false;
    r->Steps.clear();
    r->StartCoroutine(r->Until(&flag));
    Run(0.5);
    EXPECT_TRUE(r->Steps.empty());
    flag = true;
    w.Step(kStep);
    EXPECT_EQ(r->Steps, std::vector<std::string>{"until"});
}

TEST_F(Routines, AwaitedChildRunsThenParentGoesOnInTheSamePass) {
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->Steps, (std::vector<std::string>{"parent-start", "child-start"}));
    Run(0.5);
    // Run(0.5) is exactly 30 frames, so a parent that resumed one frame after its child would
    // still lack its last entry.
    EXPECT_EQ(r->Steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

struct StopCase {
    // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* Name;
    // A plain function pointer, so the lambdas given below cannot capture; what they need arrives
    // as arguments.
    void (*Act)(World&, GameObject&, Runner&, RoutineHandle&);
    bool Stops;
};

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStops, ByOwnerState) {
    World w;
    GameObject* go = w.CreateGameObject("runner");
    auto* r = go->AddComponent<Runner>();
    RoutineHandle h = r->StartCoroutine(r->Countdown(2));
    GetParam().Act(w, *go, *r, h);
    // No step has run and the countdown needs two seconds, so a routine that is not running here
    // was stopped by the action itself, at once.
    EXPECT_EQ(w.GetRoutines().IsRunning(h), !GetParam().Stops && h);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RoutineStops,
    ::testing::Values(StopCase{"DeactivatingTheObject",
                               [](World&, GameObject& g, Runner&, RoutineHandle&) { g.SetActive(false); }, true},
                      StopCase{"DestroyingTheObject",
                               [](World& w, GameObject& g, Runner&, RoutineHandle&) { w.Destroy(&g); }, true},
                      StopCase{"DeactivatingTheParent",
                               [](World& w, GameObject& g, Runner&, RoutineHandle&) {
                                   GameObject* p = w.CreateGameObject("p");
                                   // The new parent is still active here, so the move stops
                                   // nothing; the routine ends through the deactivation that
                                   // follows.
                                   g.transform.SetParent(&p->transform);
                                   p->SetActive(false);
                               },
                               true},
                      StopCase{"DisablingOnlyTheComponent",
                               [](World&, GameObject&, Runner& r, RoutineHandle&) { r.SetEnabled(false); }, false},
                      StopCase{"StopCoroutineByHandle",
                               [](World&, GameObject&, Runner& r, RoutineHandle& h) {
                                   // Stops through a copy, which leaves h as it was for the query
                                   // afterwards.
                                   RoutineHandle copy = h;
                                   r.StopCoroutine(copy);
                               },
                               true},
                      StopCase{"StopAllCoroutines",
                               [](World&, GameObject&, Runner& r, RoutineHandle&) { r.StopAllCoroutines(); }, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Routines, DisabledComponentsRoutinesKeepRunning) {
    r->StartCoroutine(r->Countdown(1));
    // Disabling the component differs from deactivating its object: the pending wait goes on and
    // still finishes.
    r->SetEnabled(false);
    Run(1.0);
    EXPECT_EQ(r->Steps.back(), "go");
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnErrorLine) {
    LogCapture log;
    go->SetActive(false);
    RoutineHandle h = r->StartCoroutine(r->Countdown(1));
    // A refused start returns an empty handle, and not even the part before the first wait runs.
    EXPECT_FALSE(h);
    EXPECT_TRUE(r->Steps.empty());
    EXPECT_TRUE(log.ContainsError("inactive"));
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnObject) {
    r->StartCoroutine(r->SelfDeactivate());
    EXPECT_EQ(r->Steps, std::vector<std::string>{"before"});
    // Activating the object again does not bring back a routine that was stopped by the
    // deactivation.
    go->SetActive(true);
    Run(0.2);
    EXPECT_EQ(r->Steps, std::vector<std::string>{"before"});
    EXPECT_EQ(w.GetRoutines().Count(), 0u);
}

// Temporaries of a co_await expression are destroyed exactly once (the compiler the project uses
// must get this right: GCC 12 destroys them twice).
TEST_F(Routines, TemporariesOfTheAwaitExpressionAreDestroyedOnce) {
    auto value = std::make_shared<int>(5);
    bool flag = true;  // already holds: no wait at all
    r->StartCoroutine(r->OwnsItsCondition(value, &flag));
    flag = false;
    r->StartCoroutine(r->OwnsItsCondition(value, &flag));
    flag = true;
    Run(0.1);
    // Only the test's own reference is left. An extra release would have brought the count too
    // low, and a leaked condition would keep it above 1.
    EXPECT_EQ(value.use_count(), 1);
    // Three entries from the run that did not wait and three from the one that did, all showing a
    // count of 2.
    EXPECT_EQ(std::count(r->Steps.begin(), r->Steps.end(), "owned2"), 6);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    r->StartCoroutine(r->Throws());
    r->StartCoroutine(r->Countdown(1));
    Run(1.0);
    EXPECT_TRUE(log.ContainsError("boom"));
    // The countdown was pending in the same step that threw, and it still reaches its end.
    EXPECT_EQ(r->Steps.back(), "go");
}

TEST_F(Routines, ARoutineThatEndsInItsFirstStepLeavesNothingRunning) {
    RoutineHandle h = r->StartCoroutine(r->Immediate());
    // A filled handle means the start was accepted, not that the routine is still running; the
    // next check tells the two apart.
    EXPECT_TRUE(h);
    EXPECT_FALSE(r->IsRoutineRunning(h));
    EXPECT_EQ(r->Steps, std::vector<std::string>{"immediate"});
}
