// The animator on small hand-made controllers: triggers, self transitions, layers, speed,
// events, interruptions, crossfades and misuse.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "AnimFixture.h"
#include "platform/anim/AnimationEventListener.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Drives small controllers frame by frame and reads back the state, the part's height and the
// events that were raised. Go makes the usual transition, fired by the trigger "Go", and TwoStates
// puts such transitions between two looping states whose heights differ, so the height on screen
// tells which state shows or how far a blend has come. Build, from the fixture, must run before a
// test touches the animator. Frames are 1/64 s long, which makes times such as 0.25 s whole
// numbers of frames and lets the tests name the exact frame. The table tests vary one setting over
// a shared scenario.
AnimatorTransition Go(std::string from, std::string to, float duration = 0.f,
                      SelfTransition self = SelfTransition::Ignore) {
    AnimatorTransition t;
    t.From = std::move(from);
    t.To = std::move(to);
    t.Conditions = {AnimatorCondition::Trigger("Go")};
    t.Duration = duration;
    t.Self = self;
    return t;
}

// States A (part at 0) and B (part at 1), both 1 s loops; transitions added by the caller.
std::shared_ptr<AnimatorController> TwoStates(const std::vector<AnimatorTransition>& transitions) {
    auto c = AnimatorController::Create("two");
    c->AddParameter("Go", ParameterType::Trigger);
    const int l = c->AddLayer("Base");
    // A is added first and is where the animator starts; the tests that never fire a trigger rely
    // on that.
    c->AddState(l, "A", Hold("A", 0.f));
    c->AddState(l, "B", Hold("B", 1.f));
    for (const auto& t : transitions) c->AddTransition(l, t);
    return c;
}

// --- triggers --------------------------------------------------------------------------------

struct SelfCase {
    const char* Name;
    SelfTransition Mode;
    // Only Ignore leaves the trigger set. Consume uses it up without touching playback, and
    // Restart uses it up and plays B from its start.
    bool StillSet;         // the second trigger is left latched
    float NormalizedTime;  // of B after the second trigger's frame
};
void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.Name; }

class SelfTransitions : public AnimFixture, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(SelfTransitions, ARepeatedTriggerIgnoresConsumesOrReenters) {
    const SelfCase& c = GetParam();
    // A transition from AnyState also applies while B is already playing, and that is what makes
    // the second trigger a self transition.
    Build(TwoStates({Go(AnimatorController::AnyState, "B", 0.f, c.Mode)}));
    animator->SetTrigger("Go");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("B"));
    EXPECT_FALSE(animator->IsTriggerSet("Go")) << "the first trigger is consumed by the move to B";
    // The frame that enters B already advances it, so 1 + 31 frames put it at 32/64. The second
    // trigger's frame makes that 33/64, or 1/64 if B starts over.
    Frames(31);  // B at 0.5
    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_EQ(animator->IsTriggerSet("Go"), c.StillSet);
    EXPECT_NEAR(animator->NormalizedTime(), c.NormalizedTime, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfTransitions,
                         ::testing::Values(SelfCase{"Ignore", SelfTransition::Ignore, true, 33.f / 64},
                                           SelfCase{"Consume", SelfTransition::Consume, false, 33.f / 64},
                                           SelfCase{"Restart", SelfTransition::Restart, false, 1.f / 64}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimFixture, ATriggerStaysSetUntilATransitionUsesIt) {
    // A plays once (0.5 s) and moves on to B by itself; only B reacts to "Go".
    auto c = AnimatorController::Create("latch");
    c->AddParameter("Go", ParameterType::Trigger);
    const int l = c->AddLayer("Base");
    c->AddState(l, "A", Hold("A", 0.f, 0.5f, false));
    c->AddState(l, "B", Hold("B", 1.f));
    c->AddState(l, "C", Hold("C", 2.f));
    AnimatorTransition end;
    end.From = "A";
    end.To = "B";
    // With no conditions and an exit time, this transition is taken by itself when A has played to
    // its end.
    end.HasExitTime = true;
    end.Duration = 0.f;
    c->AddTransition(l, end);
    c->AddTransition(l, Go("B", "C"));
    Build(c);

    // Set while in A, which has no transition for it, so it has to wait through the rest of A and
    // the move to B.
    animator->SetTrigger("Go");
    Frames(20);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    Frames(13);  // A ends at frame 32; B is entered the frame after
    EXPECT_TRUE(animator->IsInState("B"));
    // B uses the waiting trigger one frame after it was entered: the animator doesn't go through
    // A, B and C in a single frame.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("C"));
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    EXPECT_FLOAT_EQ(PartY(), 2.f);
}

TEST_F(AnimFixture, ResetTriggerTakesBackAnUnusedTrigger) {
    Build(TwoStates({Go("A", "B")}));
    animator->SetTrigger("Go");
    // Both calls come before any frame, so the animator never gets to act on the trigger.
    animator->ResetTrigger("Go");
    Frames(5);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

// --- layers, speed, time ---------------------------------------------------------------------

TEST_F(AnimFixture, LayerWeightBlendsTheMaskedOverride) {
    auto base = Hold("Base", 0.f);
    base->Move("Other", 0, {0, 2, 0});
    auto top = Hold("Top", 1.f);
    top->Move("Other", 0, {0, 5, 0});  // outside the layer's mask: never shows
    auto c = AnimatorController::Create("layers");
    c->AddState(c->AddLayer("Base"), "Base", base);
    // The layer starts at weight 0 and its mask lets it drive "Part" only, which is why "Other"
    // must stay at the base layer's 2 at every weight.
    c->AddState(c->AddLayer("Top", 0.f, {"Part"}), "Top", top);
    Build(c);
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Top"), 1);

    // The base holds the part at 0 and the top layer at 1, so the blended height equals the
    // weight: 0.25 gives 0.25.
    for (float w : {0.f, 0.25f, 1.f}) {
        animator->SetLayerWeight(1, w);
        Frames(1);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), w);
        EXPECT_NEAR(PartY(), w, 1e-5f) << "weight " << w;
        EXPECT_FLOAT_EQ(other->transform.LocalPosition().y, 2.f);
    }
    // Weights are limited to at most 1, so 3 is stored as 1.
    animator->SetLayerWeight(1, 3.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
}

struct SpeedCase {
    const char* Name;
    float Speed;
    float TimeScale;
    bool Unscaled;
    // This is 0.5 s times the speed, with negative speeds taken as 0, times the time scale unless
    // real time is used. Slow motion gives 0.5 × 0.5 = 0.25. At double speed the value is 1, not
    // 0: normalized time runs on past a loop's end instead of wrapping.
    float Expected;  // normalized time after 32 frames (half a second) of a 1 s loop
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.Name; }

class Speeds : public AnimFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, PlaybackFollowsSpeedAndGameTime) {
    const SpeedCase& c = GetParam();
    Build(TwoStates({}));
    animator->Speed = c.Speed;
    animator->UnscaledTime = c.Unscaled;
    world.GetTime().SetTimeScale(c.TimeScale);
    Frames(32);
    EXPECT_NEAR(animator->NormalizedTime(), c.Expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Speeds,
                         ::testing::Values(SpeedCase{"Normal", 1.f, 1.f, false, 0.5f},
                                           SpeedCase{"ZeroFreezes", 0.f, 1.f, false, 0.f},
                                           SpeedCase{"TwoDoubles", 2.f, 1.f, false, 1.f},
                                           SpeedCase{"NegativeCountsAsZero", -1.f, 1.f, false, 0.f},
                                           SpeedCase{"PausedGameFreezes", 1.f, 0.f, false, 0.f},
                                           SpeedCase{"SlowMotion", 1.f, 0.5f, false, 0.25f},
                                           SpeedCase{"RealTimeIgnoresThePause", 1.f, 0.f, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- events ----------------------------------------------------------------------------------

TEST_F(AnimFixture, EventsFireAtTheirTimesOncePerLoop) {
    auto clip = Hold("Loop", 0.f, 0.5f, true);
    // At 1/64 s a frame, 0.25 s is 16 frames and the whole loop 32, so both events fall exactly on
    // a frame.
    clip->Event(0.f, "start").Event(0.25f, "mid");
    auto c = AnimatorController::Create("events");
    c->AddState(c->AddLayer("Base"), "Loop", clip);
    Build(c);
    std::vector<int> startFrames, midFrames;
    for (int frame = 1; frame <= 80; ++frame) {
        const int s = Count("start"), m = Count("mid");
        Frames(1);
        if (Count("start") != s) startFrames.push_back(frame);
        if (Count("mid") != m) midFrames.push_back(frame);
        // The end of one loop and the start of the next are the same moment, so a careless wrap
        // could raise "start" twice in the frame that reaches it.
        EXPECT_LE(Count("start") - s, 1);
    }
    // Loops start at 0, 0.5 and 1.0 s (frames 1, 32, 64); the middles are at 0.25, 0.75, 1.25 s.
    EXPECT_EQ(startFrames, (std::vector<int>{1, 32, 64}));
    EXPECT_EQ(midFrames, (std::vector<int>{16, 48, 80}));
}

TEST_F(AnimFixture, AFastLoopStillRaisesEveryPassOfAnEvent) {
    auto clip = Hold("Loop", 0.f, 0.1f, true);
    // The event sits in the middle of the loop. The last tick is due at 0.95 s of clip time and
    // the run ends at 1 s, so rounding can't push a tick over the edge and change the count.
    clip->Event(0.05f, "tick");
    auto c = AnimatorController::Create("fast");
    c->AddState(c->AddLayer("Base"), "Loop", clip);
    Build(c);
    animator->Speed = 4.f;  // 0.0625 s of clip a frame: most frames wrap the 0.1 s loop
    Frames(16);             // 1 s of clip = 10 loops
    EXPECT_EQ(Count("tick"), 10);
}

// Being a component on the animator's own object is enough to be heard; the tests never register
// it. With DestroyOnFirst it destroys that object from inside the callback, while the animator is
// still giving out events.
struct RecordingListener : Component, AnimationEventListener {
    std::vector<std::string> Heard;
    bool DestroyOnFirst = false;
    void OnAnimationEvent(const std::string& name) override {
        Heard.push_back(name);
        if (DestroyOnFirst) GetWorld().Destroy(&GetGameObject());
    }
};

TEST_F(AnimFixture, ListenersOnTheModelHearEveryEventAndMayDestroyIt) {
    auto clip = Hold("Once", 0.f, 1.f, false);
    clip->Event(0.f, "a").Event(0.f, "b");
    auto c = AnimatorController::Create("listen");
    c->AddState(c->AddLayer("Base"), "Once", clip);
    Build(c);
    // Added after the animator was built, and still told of events from the first frame on.
    auto* listener = model->AddComponent<RecordingListener>();
    Frames(1);
    EXPECT_EQ(listener->Heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));

    GameObject* second = world.CreateGameObject("Second");
    // A Handle, not a plain pointer, because the object dies during the test: the handle then
    // tests as empty, where a pointer would dangle. The controller is shared with the first model,
    // and each animator keeps its own playback.
    Handle<Animator> a2 = second->AddComponent<Animator>(c);
    auto* l2 = second->AddComponent<RecordingListener>();
    l2->DestroyOnFirst = true;
    std::vector<std::string> heard;
    a2->Events.Add([&heard](const std::string& e) { heard.push_back(e); });
    Frames(1);
    // Both events are due in the same frame. "a" still reaches the Events callback, but the
    // destruction it sets off stops "b". After this point l2 must not be used.
    EXPECT_EQ(heard, (std::vector<std::string>{"a"})) << "nothing is delivered after the model is destroyed";
    EXPECT_FALSE(a2);
    Frames(1);
}

// An attack that a state change, a restart or switching the model off cuts short.
struct InterruptCase {
    const char* Name;
    // Gets the fixture as well as the animator, because leaving or restarting a state takes a
    // frame to happen, while disabling, deactivating and resetting act at once.
    std::function<void(AnimFixture&, Animator&)> Interrupt;
    // Compared with the total a further second later, so a restart expects 2: one for the swing
    // that was cut short and one for the new swing, which plays to its end.
    int EndAttacks;  // delivered at the interruption
};
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.Name; }

class Interruptions : public AnimFixture, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(Interruptions, AnInterruptedAttackStillDeliversItsEndEvents) {
    auto idle = Hold("Idle", 0.f);
    auto attack = Hold("Attack", 1.f, 0.5f, false);
    // The last argument marks events that must be delivered even if the clip is cut short. The
    // blow itself is not marked, so an interruption doesn't cause a hit that hadn't happened yet.
    attack->Event(0.1f, "Attack").Event(0.4f, "EndEffect", true).Event(0.45f, "EndAttack", true);
    auto c = AnimatorController::Create("attack");
    c->AddParameter("Go", ParameterType::Trigger);
    c->AddParameter("Stop", ParameterType::Trigger);
    const int l = c->AddLayer("Base");
    c->AddState(l, "Idle", idle);
    c->AddState(l, "Attack", attack);
    c->AddTransition(l, Go(AnimatorController::AnyState, "Attack", 0.1f, SelfTransition::Restart));
    AnimatorTransition stop = Go("Attack", "Idle", 0.1f);
    // Replaces the trigger that Go put in, so that "Stop" and not "Go" leads back to Idle.
    stop.Conditions = {AnimatorCondition::Trigger("Stop")};
    c->AddTransition(l, stop);
    Build(c);

    animator->SetTrigger("Go");
    // 10 frames are about 0.156 s, after the event at 0.1 s and before the marked ones at 0.4 and
    // 0.45 s.
    Frames(10);  // past the blow (0.1 s), before the end events
    ASSERT_EQ(Count("Attack"), 1);
    ASSERT_EQ(Count("EndAttack"), 0);
    GetParam().Interrupt(*this, *animator);
    // Checked before any more frames run: the end events must arrive with the interruption and not
    // some time later.
    EXPECT_EQ(Count("EndAttack"), 1);
    EXPECT_EQ(Count("EndEffect"), 1);
    const auto at = std::find(events.begin(), events.end(), "EndEffect");
    EXPECT_EQ(*(at + 1), "EndAttack") << "pending events come in clip order";
    // One second is twice the length of the swing, time enough for a restarted one to finish and
    // for a wrongly repeated event to show up.
    Frames(64);
    EXPECT_EQ(Count("EndAttack"), GetParam().EndAttacks) << "and never twice for one swing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Interruptions,
    ::testing::Values(InterruptCase{"LeavingTheState",
                                    [](AnimFixture& f, Animator& a) {
                                        a.SetTrigger("Stop");
                                        f.Frames(1);
                                    },
                                    1},
                      InterruptCase{"RestartingTheSwing",
                                    [](AnimFixture& f, Animator& a) {
                                        // In Attack, "Go" takes the AnyState transition back into
                                        // the same state. Since that one is set to Restart, the
                                        // old swing counts as cut short.
                                        a.SetTrigger("Go");
                                        f.Frames(1);
                                    },
                                    2},
                      InterruptCase{"DisablingTheAnimator", [](AnimFixture&, Animator& a) { a.SetEnabled(false); }, 1},
                      InterruptCase{"DeactivatingTheModel",
                                    [](AnimFixture&, Animator& a) { a.GetGameObject().SetActive(false); }, 1},
                      InterruptCase{"ResettingTheAnimator", [](AnimFixture&, Animator& a) { a.ResetState(); }, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- crossfades ------------------------------------------------------------------------------

TEST_F(AnimFixture, ACrossfadeBlendsFromThePoseOnScreen) {
    Build(TwoStates({Go("A", "B", 0.25f)}));  // 16 frames
    Frames(2);
    EXPECT_FLOAT_EQ(PartY(), 0.f);
    animator->SetTrigger("Go");
    // The frame that uses the trigger is already the first of the blend, so after 8 of 16 frames
    // it is exactly half way.
    Frames(8);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(PartY(), 0.5f, 1e-4f) << "smooth step at half time is half way";
    // At 12 of 16 frames the blend is past the middle but not done, so the height is only bounded
    // on both sides.
    Frames(4);
    EXPECT_GT(PartY(), 0.5f);
    EXPECT_LT(PartY(), 1.f);
    Frames(4);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(PartY(), 1.f);
}

TEST_F(AnimFixture, PartsStartFromTheirRestPose) {
    // Built by hand instead of with Build, because the part must be moved to its rest position
    // before the animator is added and takes that position as its base.
    model = world.CreateGameObject("Model");
    part = world.CreateGameObject("Part", &model->transform);
    part->transform.SetLocalPosition({0.5f, 3.f, 0.f});
    animator = model->AddComponent<Animator>(TwoStates({}));
    Frames(1);
    // The clip holds an offset of 0 from where the part was when the animator found it.
    EXPECT_EQ(part->transform.LocalPosition(), (Vector3{0.5f, 3.f, 0.f}));
    // Only parts that the clips animate are bound. "Part" is the one name they use, and it exists
    // in this model, so nothing is missing.
    EXPECT_EQ(animator->BoundParts(), 1);
    EXPECT_TRUE(animator->MissingParts().empty());
}

// --- misuse ----------------------------------------------------------------------------------

TEST_F(AnimFixture, MisuseIsReportedAndChangesNothing) {
    Build(TwoStates({Go("A", "B")}));
    LogCapture log;
    // The four calls below each make one error: an unknown trigger, a trigger written as an
    // integer, a layer that doesn't exist and an unknown integer, which reads as 0.
    animator->SetTrigger("Jump");
    animator->SetInteger("Go", 3);
    animator->SetLayerWeight(4, 1.f);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.ContainsError("no such parameter"));
    EXPECT_TRUE(log.ContainsError("another type"));
    EXPECT_TRUE(log.ContainsError("no layer 4"));
    Frames(2);
    // Had the wrongly typed write to "Go" set the trigger, the animator would now be in B.
    EXPECT_TRUE(animator->IsInState("A"));

    auto broken = AnimatorController::Create("broken");
    const int l = broken->AddLayer("Base");
    broken->AddState(l, "A", Hold("A", 0.f));
    broken->AddTransition(l, Go("A", "Nowhere"));
    broken->Compile();
    EXPECT_TRUE(log.ContainsError("unknown state"));
    // Compile has fixed the controller, so a parameter added from here on is reported as an error.
    broken->AddParameter("Late", ParameterType::Bool);
    EXPECT_TRUE(log.ContainsError("after it was first used"));
}

}  // namespace
