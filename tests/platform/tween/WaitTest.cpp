// Routines waiting for tweens. Routines run before tweens in a frame, so a routine waiting on a
// tween resumes in the frame after the one in which the tween finished.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/WaitForTween.h"

using namespace hideout;
using namespace hideout::test;

namespace {

struct Waiter : Component {
    int64_t ResumedAt = -1;
    Routine Wait(TweenHandle h) {
        co_await WaitForTween(h);
        ResumedAt = GetWorld().GetTime().FrameCount();
    }
    Routine WaitSequence(SequenceHandle h) {
        co_await WaitForTween(h);
        ResumedAt = GetWorld().GetTime().FrameCount();
    }
};

struct Waiting : TweenFixture {
    Waiter* waiter = world.CreateGameObject("director")->AddComponent<Waiter>();
    Value x;
    int64_t completedAt = -1;
};

TEST_F(Waiting, ResumesTheFrameAfterTheTweenCompletes) {
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 0.5f).OnComplete([this] { completedAt = Frame(); });
    waiter->StartCoroutine(waiter->Wait(h));
    Seconds(0.5);
    ASSERT_EQ(completedAt, 30);
    EXPECT_EQ(waiter->ResumedAt, -1);
    Frames(1);
    EXPECT_EQ(waiter->ResumedAt, 31);
}

TEST_F(Waiting, ResumesWhenTheTweenIsKilled) {
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 10.f);
    waiter->StartCoroutine(waiter->Wait(h));
    Frames(10);
    h.Kill();
    Frames(1);
    EXPECT_EQ(waiter->ResumedAt, 11);
}

TEST_F(Waiting, DoesNotWaitForAnInactiveTween) {
    waiter->StartCoroutine(waiter->Wait(TweenHandle{}));
    EXPECT_EQ(waiter->ResumedAt, 0);  // inside StartCoroutine, before any frame
}

TEST_F(Waiting, AFinishedTweenKeptForReuseCountsAsDone) {
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.To(x.Get(), x.Set(), 1.f, 0.5f)).SetAutoKill(false);
    waiter->StartCoroutine(waiter->WaitSequence(seq));
    Seconds(0.5);
    Frames(1);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(waiter->ResumedAt, 31);
}

}  // namespace
