// Pause, play, restart, complete and kill; weak handles; what may happen inside a pass.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Control = TweenFixture;

TEST_F(Control, PauseHoldsTheValueAndPlayGoesOn) {
    Value x;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetEase(Ease::Linear);
    Seconds(0.25);
    h.Pause();
    // Time spent paused does not count: 0.25 s before and 0.5 s after give 0.75 of the linear way,
    // though 1.25 s have passed.
    Seconds(0.5);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_NEAR(x.V, 0.25f, 1e-4f);
    EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-4f);
    h.Play();
    Seconds(0.5);
    EXPECT_NEAR(x.V, 0.75f, 1e-4f);
}

TEST_F(Control, KillStopsWhereItIsWithoutCompleting) {
    Value x;
    int completes = 0, kills = 0;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Seconds(0.5);
    h.Kill();
    // Long enough to reach the end if the tween were still running, so a value of 0.5 shows that
    // it stopped.
    Seconds(1.0);
    EXPECT_NEAR(x.V, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Control, KillWithCompleteJumpsToTheEndAndCompletesFirst) {
    Value x;
    std::vector<std::string> order;
    auto h =
        tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetLoops(3).OnComplete([&] { order.push_back("complete"); }).OnKill([&] {
            order.push_back("kill");
        });
    Seconds(0.5);
    // Killed in the first of three loops, the tween still jumps to its final value and does not
    // finish just this loop.
    h.Kill(true);
    EXPECT_EQ(x.V, 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(Control, CompleteBeforeTheDelayEndsStillStartsFirst) {
    Value x{3.f};
    std::vector<std::string> order;
    auto h =
        tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetDelay(5.f).OnStart([&] { order.push_back("start"); }).OnComplete([&] {
            order.push_back("complete");
        });
    // One frame is far short of the 5 s delay, so OnStart has not run yet. Complete must call it
    // before OnComplete, so that code relying on the pair sees both.
    Frames(1);
    h.Complete();
    EXPECT_EQ(x.V, 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Control, CompleteOnAnInfiniteTweenEndsTheCurrentLoop) {
    Value x;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    Seconds(1.5);  // on the way back
    // An infinite tween has no last loop, so the current one decides. The second yoyo loop runs
    // from 1 back to 0 and therefore ends at 0.
    h.Complete();
    EXPECT_EQ(x.V, 0.f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Control, WithoutAutoKillAFinishedTweenCanBeRestarted) {
    Value x;
    int completes = 0;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Seconds(1.0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    x.V = 7.f;  // not read again: the start stays the one read the first time
    h.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_EQ(x.V, 0.f);
    Seconds(0.5);
    EXPECT_EQ(x.V, 1.f);
    EXPECT_EQ(completes, 2);
    // With auto-kill off the tween stays until it is killed by hand.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Control, DeadAndEmptyHandlesAreSafeNoOps) {
    LogCapture log;
    Value x;
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 0.1f);
    Seconds(0.5);
    ASSERT_FALSE(h.IsActive());
    TweenHandle empty;
    // One handle points to a tween that finished and was removed, the other never had one. Both
    // must accept the whole chain of calls; the FAIL in OnComplete would show a callback that was
    // still attached and run.
    for (TweenHandle* t : {&h, &empty}) {
        t->SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); });
        t->Pause().Play().Restart();
        t->Complete();
        t->Kill(true);
        EXPECT_FALSE(t->IsPlaying());
        EXPECT_FALSE(t->IsComplete());
        EXPECT_EQ(t->Elapsed(), 0.f);
    }
    Seconds(0.5);
    EXPECT_EQ(x.V, 1.f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Control, TweensUpdateInCreationOrder) {
    std::vector<int> order;
    Value x;
    for (int i = 0; i < 3; ++i) tweens.To(x.Get(), x.Set(), 1.f, 1.f).OnUpdate([&order, i] { order.push_back(i); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

// A tween added while the manager walks its list must wait, or it would get a step of time that
// passed before it existed.
TEST_F(Control, TweensBuiltDuringThePassStartNextFrame) {
    Value a, b;
    int64_t completedAt = 0;
    tweens.To(a.Get(), a.Set(), 1.f, 0.5f).OnComplete([&] {
        completedAt = Frame();
        tweens.To(b.Get(), b.Set(), 1.f, 1.f).SetEase(Ease::Linear);
    });
    Seconds(0.5);
    // Makes sure the callback ran in the very last frame. Otherwise b could already have had a
    // frame of its own and the check for no sets would mean nothing.
    ASSERT_EQ(completedAt, Frame());
    EXPECT_EQ(b.Sets, 0);
    Frames(1);
    EXPECT_NEAR(b.V, 1.f / 60.f, 1e-4f);
}

TEST_F(Control, KillingFromACallbackDuringThePassIsSafe) {
    Value a, b;
    TweenHandle self, later;
    int frames = 0;
    // The first tween kills the one after it on its fifth frame, then itself.
    self = tweens.To(a.Get(), a.Set(), 1.f, 1.f).OnUpdate([&] {
        if (++frames == 5) {
            later.Kill();
            self.Kill();
        }
    });
    later = tweens.To(b.Get(), b.Set(), 1.f, 1.f);
    Frames(10);
    // Tweens run in creation order, so on the fifth frame b is killed before its turn and keeps 4
    // sets. The first tween has already written its value when OnUpdate runs, which gives 5.
    EXPECT_EQ(b.Sets, 4);
    EXPECT_EQ(a.Sets, 5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Control, KillAllAndKillByIdReturnHowManyTheyKilled) {
    Value x;
    tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetId(7);
    tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetId(7);
    tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetId("door");
    auto other = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetId(8);
    EXPECT_EQ(tweens.KillById(7), 2);
    // The second argument completes the tween before killing it, as Kill(true) does on a handle.
    // Ids may be numbers or text.
    EXPECT_EQ(tweens.KillById("door", true), 1);
    EXPECT_EQ(x.V, 1.f);  // completed on the way out
    EXPECT_TRUE(other.IsActive());
    // Only the tween with id 8 is left by now.
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Control, HandlesOutliveTheirWorldSafely) {
    TweenHandle h;
    int kills = 0;
    {
        World other;
        // Destroyed before `other`, so a tween that was completed or called back during teardown
        // would reach for a value that is gone.
        Value x;
        h = TweenManager::Of(other).To(x.Get(), x.Set(), 1.f, 1.f).OnKill([&] { ++kills; });
        other.Step(kStep);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill();
    EXPECT_EQ(kills, 0);  // no callbacks while a world is torn down
}

}  // namespace
