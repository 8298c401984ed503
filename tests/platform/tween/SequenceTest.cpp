// Sequences: where each child lands on the timeline, loops of the whole, ownership and misuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Builds timelines out of small tweens and compares the game time at which the parts start with
// the time their place in the sequence calls for. Child and Mark write into one map by name, and
// ExpectStartedAt turns seconds into the first frame that can have reached them. Further tests
// read animated values in loops and hand-overs, or check handles and counts to show that a
// sequence owns its children. A sequence is laid out before frames are stepped, since it takes no
// more children once started.
struct Sequences : TweenFixture {
    std::map<std::string, double> startedAt;  // game time of each child's OnStart / callback
    // Shared by all tweens made with Child, so tests that overlap such children look at start
    // times and not at this value.
    Value x;

    // The name is captured by value because OnStart runs in a later frame, when the argument is
    // gone.
    TweenHandle Child(const std::string& name, float duration) {
        return tweens.To(x.Get(), x.Set(), 1.f, duration).OnStart([this, name] { Mark(name); });
    }
    // A second call with the same name overwrites the earlier time.
    void Mark(const std::string& name) { startedAt[name] = world.GetTime().TimeD(); }
    // Started in the first frame that reached `seconds`.
    void ExpectStartedAt(const std::string& name, double seconds) {
        // Without this check the lookup below would insert a time of 0 for a missing name. A
        // failed assert leaves only this helper; the calling test goes on.
        ASSERT_TRUE(startedAt.count(name)) << name << " never started";
        // 0.25 s is frame 15. The small subtraction keeps a quotient such as 15.0000001 from
        // rounding up to 16, and the lower limit of 1 is there because a start at 0 s is first
        // seen in frame 1.
        const double frameTime = std::max(1.0, std::ceil(seconds / kStep - 1e-6)) * kStep;
        EXPECT_NEAR(startedAt[name], frameTime, 1e-5) << name;
    }
};

TEST_F(Sequences, ChildrenStartWhereAppendJoinAndInsertPutThem) {
    auto seq = tweens.CreateSequence();
    // a fills 0 to 1 and b 1 to 1.5; c joins b at 1, and d sits at 0.25 without moving the end.
    // The interval stretches the end to 2, where the appended callback lands.
    seq.Append(Child("a", 1.f))
        .Append(Child("b", 0.5f))
        .Join(Child("c", 0.25f))
        .Insert(0.25f, Child("d", 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([this] { Mark("end"); })
        .InsertCallback(0.6f, [this] { Mark("cue"); })
        .OnComplete([this] { Mark("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
    Seconds(3.0);
    ExpectStartedAt("a", 0.0);
    ExpectStartedAt("d", 0.25);
    ExpectStartedAt("cue", 0.6);
    ExpectStartedAt("b", 1.0);
    ExpectStartedAt("c", 1.0);
    ExpectStartedAt("end", 2.0);
    ExpectStartedAt("complete", 2.0);
}

TEST_F(Sequences, PrependIntervalAndDelayPushEverythingLater) {
    auto seq = tweens.CreateSequence();
    seq.Append(Child("a", 0.5f)).PrependInterval(0.5f).SetDelay(0.25f).OnStart([this] { Mark("seq"); });
    // The interval counts towards the length, 0.5 + 0.5, but the delay of 0.25 does not.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Seconds(2.0);
    ExpectStartedAt("seq", 0.25);
    // The delay of 0.25 and the prepended 0.5 add up for the child, while the sequence's own
    // OnStart waits for the delay alone.
    ExpectStartedAt("a", 0.75);
}

TEST_F(Sequences, NestedTweensBelongToTheSequence) {
    auto seq = tweens.CreateSequence();
    auto nested = tweens.To(x.Get(), x.Set(), 1.f, 0.5f);
    seq.Append(nested).SetDelay(1.f);
    // The nested tween is no longer counted by itself; the one active entry is the sequence.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Seconds(0.5);
    // Left to itself the 0.5 s tween would have finished by now, but its sequence is still inside
    // the 1 s delay.
    EXPECT_EQ(x.Sets, 0);  // it does not run on its own
    EXPECT_TRUE(nested.IsActive());
    seq.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(Sequences, ChildrenOnOnePropertyHandOverCleanly) {
    GameObject* go = world.CreateGameObject("guard");
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.MoveX(go->transform, 1.f, 1.f).SetEase(Ease::Linear))
        .Append(tweens.MoveX(go->transform, 3.f, 1.f).SetEase(Ease::Linear));
    Seconds(1.5);
    // Halfway from 1 to 3 is 2. Had the second move read its start when it was created, at 0, it
    // would stand at 1.5 here.
    EXPECT_NEAR(go->transform.Position().x, 2.f, 1e-3f);  // the second starts from where the first ended
    Seconds(0.5);
    EXPECT_EQ(go->transform.Position().x, 3.f);
}

struct SequenceLoopCase {
    const char* Name;
    LoopType Type;
    // Seconds since the sequence began; two loops of 2 s make 4 s in all.
    double At;
    float Expected;
};

class SequenceLoops : public Sequences, public ::testing::WithParamInterface<SequenceLoopCase> {};

// Two linear moves, 0 -> 1 then 1 -> 3, one second each, looped twice.
TEST_P(SequenceLoops, ReplayTheirChildren) {
    const SequenceLoopCase c = GetParam();
    int steps = 0, firstCompletes = 0;
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++firstCompletes; }))
        .Append(tweens.To(x.Get(), x.Set(), 3.f, 1.f).SetEase(Ease::Linear))
        .SetLoops(2, c.Type)
        .OnStepComplete([&] { ++steps; });
    Seconds(c.At);
    // At 2.5 s Restart is 0.5 s into its first move again, giving 0.5. Yoyo has run 0.5 s back
    // from the end, halfway between 3 and 1, giving 2.
    EXPECT_NEAR(x.V, c.Expected, 1e-3f);
    // Runs past the 4 s end in each case, so the counts below are final.
    Seconds(5.0);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
    // Nested callbacks run each time the timeline plays forward through them.
    EXPECT_EQ(firstCompletes, c.Type == LoopType::Restart ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{"RestartSecondLoop", LoopType::Restart, 2.5, 0.5f},
                                           SequenceLoopCase{"RestartSecondHalf", LoopType::Restart, 3.5, 2.f},
                                           SequenceLoopCase{"YoyoBackThroughSecond", LoopType::Yoyo, 2.5, 2.f},
                                           SequenceLoopCase{"YoyoBackThroughFirst", LoopType::Yoyo, 3.5, 0.5f},
                                           SequenceLoopCase{"YoyoEnd", LoopType::Yoyo, 4.0, 0.f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Sequences, CallbacksRunOnEveryLoop) {
    int atStart = 0, atEnd = 0;
    // The callbacks sit exactly on the seams between loops, at 0 and at 0.5 s, where one could
    // easily be skipped or run twice. Three loops take 1.5 s.
    tweens.CreateSequence()
        .InsertCallback(0.f, [&] { ++atStart; })
        .Append(Child("a", 0.5f))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3);
    Seconds(2.0);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
}

TEST_F(Sequences, SequencesNest) {
    auto inner = tweens.CreateSequence();
    inner.Append(Child("a", 0.5f)).Append(Child("b", 0.5f));
    auto outer = tweens.CreateSequence();
    outer.AppendInterval(0.25f).Append(inner).Append(Child("c", 0.5f));
    // 0.25 of interval, 1 s of the inner sequence and 0.5 for c. The inner children keep their own
    // offsets, shifted by 0.25.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Seconds(2.0);
    ExpectStartedAt("a", 0.25);
    ExpectStartedAt("b", 0.75);
    ExpectStartedAt("c", 1.25);
}

TEST_F(Sequences, RealTimeSequenceCarriesItsChildrenThroughAPause) {
    auto seq = tweens.CreateSequence();
    // Only the sequence is set to real time. The child keeps its default and still has to reach
    // its end with the time scale at 0.
    seq.Append(tweens.To(x.Get(), x.Set(), 1.f, 0.5f)).SetUpdate(true);
    world.GetTime().SetTimeScale(0.f);
    Seconds(0.5);
    EXPECT_EQ(x.V, 1.f);
}

TEST_F(Sequences, MisuseIsRefusedWithAnErrorLine) {
    LogCapture log;
    auto seq = tweens.CreateSequence();
    auto running = tweens.To(x.Get(), x.Set(), 1.f, 1.f);
    auto nested = tweens.To(x.Get(), x.Set(), 1.f, 1.f);
    auto inner = tweens.CreateSequence();
    seq.Append(nested).Append(inner);
    // This frame starts the outer sequence and the running tween, which the refusals below depend
    // on. The tweens made after it have not started, so each is refused for the one reason noted
    // beside its call.
    Frames(1);
    auto forever = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetLoops(-1);
    auto late = tweens.To(x.Get(), x.Set(), 1.f, 1.f);
    auto fresh = tweens.CreateSequence();
    fresh.Append(running);      // already started
    fresh.Append(forever);      // infinite loops
    fresh.Append(nested);       // already in a sequence
    fresh.Append(fresh);        // itself
    seq.Append(late);           // the sequence has started
    inner.AppendInterval(1.f);  // already laid out inside the outer sequence
    nested.Pause();             // controlled by its sequence
    // One error line for each of the seven refused calls above.
    EXPECT_EQ(log.Errors().size(), 7u);
    // None of the four refused appends left any length behind.
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.f);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_TRUE(late.IsActive());
    // The tween called nested and the inner sequence are not counted, as they belong to the outer
    // one.
    EXPECT_EQ(tweens.ActiveCount(), 5u);  // both sequences and the three refused top-level tweens
}

}  // namespace
