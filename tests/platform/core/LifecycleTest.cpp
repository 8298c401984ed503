/*
 * Pins down when a component's lifecycle methods run, by attaching recorders that write to a
 * shared journal and comparing the exact entries. Changes such as adding, activating, enabling,
 * reparenting or destroying are expected to act inside the call itself, while Start, Update and
 * LateUpdate need a step of the world. Many tests clear the journal after setup so that the
 * entries left come from the action under test. The last test covers hooks attached to a phase of
 * the step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/World.h"

using namespace hideout;
using test::Journal;
using test::Only;
using test::Recorder;

namespace {
constexpr double kStep = 1.0 / 60.0;
}

TEST(Lifecycle, AwakeAndEnableRunInsideAddComponentStartWaitsForTheNextUpdatePhase) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("a");
    go->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    w.Step(kStep);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    w.Step(kStep);
    EXPECT_EQ(Only(j, ":Start").size(), 1u);
    // The colon in the suffix matters: "a:LateUpdate" ends in "Update" but not in ":Update", so
    // late updates are not counted here.
    EXPECT_EQ(Only(j, ":Update").size(), 2u);
}

TEST(Lifecycle, SetActiveRunsEnableAndDisableSynchronouslyDownTheHierarchy) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* parent = w.CreateGameObject("p");
    GameObject* child = w.CreateGameObject("c", &parent->transform);
    parent->AddComponent<Recorder>(&j, "p");
    child->AddComponent<Recorder>(&j, "c");
    j.clear();

    parent->SetActive(false);
    // The parent is told before its child, and both entries are there before SetActive returns.
    EXPECT_EQ(j, (Journal{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own switch is untouched; it is inactive through its parent alone. That
    // difference lets it come back with the parent below.
    EXPECT_TRUE(child->ActiveSelf());
    j.clear();

    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p:OnEnable", "c:OnEnable"}));
    j.clear();

    // A child switched off stays off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // The one child entry comes from its own switch. Toggling the parent afterwards adds nothing
    // for it, since its own state keeps it inactive throughout.
    EXPECT_EQ(j, (Journal{"c:OnDisable", "p:OnDisable", "p:OnEnable"}));
}

TEST(Lifecycle, AwakeOfAnInactiveObjectWaitsForItsFirstActivation) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&j, "a");
    w.Step(kStep);
    // Neither adding the component nor a whole step may wake it while its object is inactive.
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    w.Step(kStep);
    EXPECT_EQ(j.back(), "a:LateUpdate");
    EXPECT_EQ(Only(j, ":Start").size(), 1u);
}

TEST(Lifecycle, ComponentsRunInCreationOrderWithinEachPhase) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* a = w.CreateGameObject("a");
    GameObject* b = w.CreateGameObject("b");
    b->AddComponent<Recorder>(&j, "b1");
    a->AddComponent<Recorder>(&j, "a1");
    b->AddComponent<Recorder>(&j, "b2");
    w.Step(kStep);
    // Recorders were added as b1, a1, b2, although object a was created before b. The order
    // follows the components across objects, so b's two are not grouped together.
    EXPECT_EQ(Only(j, ":Start"), (Journal{"b1:Start", "a1:Start", "b2:Start"}));
    EXPECT_EQ(Only(j, ":Update"), (Journal{"b1:Update", "a1:Update", "b2:Update"}));
    EXPECT_EQ(Only(j, ":LateUpdate"), (Journal{"b1:LateUpdate", "a1:LateUpdate", "b2:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
    w.Step(kStep);
    // Awake and OnEnable ran inside AddComponent, before the disable. The step then added no
    // Start, which stays owed until the component is enabled again.
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    r->SetEnabled(true);
    w.Step(kStep);
    EXPECT_EQ(Only(j, ":Start").size(), 1u);
    EXPECT_EQ(Only(j, ":Update").size(), 1u);
}

TEST(Lifecycle, DestroyDisablesThenDestroysAndHandlesReadNoneAtOnce) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    Handle<GameObject> hg(go);
    Handle<Recorder> hr(r);
    w.Step(kStep);
    j.clear();
    w.Destroy(go);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(hg);
    // The handle to the component empties together with the one to its object, before another step
    // runs.
    EXPECT_FALSE(hr);
    w.Step(kStep);
    // Still the two entries from Destroy: the later step neither updates the component nor
    // destroys it a second time.
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Lifecycle, OnDestroyOnlyForComponentsThatWoke) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&j, "a");
    w.Destroy(go);
    // Awake had not run on the inactive object, so there is no OnDisable or OnDestroy to pair with
    // it.
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DestroyingAnObjectFromItsOwnUpdateIsSafe) {
    struct SelfDestroyer : Component {
        void Update() override { GetWorld().Destroy(&GetGameObject()); }
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* a = w.CreateGameObject("a");
    // Must be added before the recorder. Updates run in creation order, so this one destroys the
    // object while the recorder's turn in the same phase is still to come.
    a->AddComponent<SelfDestroyer>();
    a->AddComponent<Recorder>(&j, "a");
    w.Step(kStep);
    EXPECT_EQ(Only(j, ":Update"), Journal{});  // destroyed before its turn
    EXPECT_EQ(Only(j, ":OnDestroy").size(), 1u);
    w.Step(kStep);
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponentsOnly) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.CreateGameObject("on")->AddComponent<Recorder>(&j, "on");
    GameObject* off = w.CreateGameObject("off");
    off->AddComponent<Recorder>(&j, "off");
    off->SetActive(false);
    j.clear();
    w.SetApplicationPause(true);
    w.SetApplicationPause(false);
    EXPECT_EQ(j, (Journal{"on:Pause", "on:Resume"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* hidden = w.CreateGameObject("hidden");
    hidden->SetActive(false);
    GameObject* go = w.CreateGameObject("a");
    go->AddComponent<Recorder>(&j, "a");
    j.clear();
    go->transform.SetParent(&hidden->transform);
    EXPECT_EQ(j, Journal{"a:OnDisable"});
    // Its own switch stayed on all along, so leaving the inactive parent is enough to enable it
    // again.
    go->transform.SetParent(nullptr);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnEnable"}));
}

TEST(PhaseHooks, AHookAddedWhileHooksRunStartsWithTheNextPassOfItsPhase) {
    World w;
    std::vector<std::string> ran;
    w.AddPhaseHook(Phase::Physics, [&] {
        ran.push_back("first");
        // True in the first pass alone. In the second, "added" has already run by this point and
        // the size is 2, so the hook is not added twice.
        if (ran.size() == 1)
            w.AddPhaseHook(
                Phase::Physics, [&] { ran.push_back("added"); }, -5);
    });
    w.AddPhaseHook(
        Phase::Physics, [&] { ran.push_back("second"); }, 1);
    w.Step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    ran.clear();
    w.Step(1.0 / 60);
    // Lower order values run earlier: -5, then the default of "first", then 1. In the pass above,
    // the new hook had to wait even though its order puts it ahead of the running one.
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "first", "second"}));
}
