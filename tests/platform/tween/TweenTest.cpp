// Values, start capture, relative and From, update modes and the callbacks of a single tween.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using Tweens = TweenFixture;

TEST_F(Tweens, FloatGoesFromCurrentToEndOverItsDuration) {
    Value x{2.f};
    auto h = tweens.To(x.Get(), x.Set(), 4.f, 1.f).SetEase(Ease::Linear);
    Seconds(0.25);
    // A quarter of the way from 2 to 4 is 2.5.
    EXPECT_NEAR(x.V, 2.5f, 1e-4f);
    Seconds(0.75);
    // Compared exactly: the last frame has to leave the end value itself, not an interpolated one
    // close to it.
    EXPECT_EQ(x.V, 4.f);
    EXPECT_FALSE(h.IsActive());  // finished and auto-killed
}

TEST_F(Tweens, EveryValueTypeReachesItsEnd) {
    // The lambdas hold these locals by reference, so they have to outlive the tweens, which are
    // all finished after half a second.
    int i = 0;
    Vector2 v2{0};
    Vector3 v3{0};
    Color c = Color::Black();
    Quaternion q = math::Identity;
    tweens.To([&] { return i; }, [&](int v) { i = v; }, 7, 0.5f);
    tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{1, 2}, 0.5f);
    tweens.To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{1, 2, 3}, 0.5f);
    tweens.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.25f, 0.f}, 0.5f);
    tweens.To([&] { return q; }, [&](Quaternion v) { q = v; }, math::Euler(0, 90, 0), 0.5f);
    Seconds(0.5);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v2, (Vector2{1, 2}));
    EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 0.f}));
    // Rotations are compared by the angle between them, since a quaternion and its negative are
    // the same rotation and the parts carry rounding.
    EXPECT_LT(math::Angle(q, math::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, IntsRoundAndOnlySetWhenTheNumberChanges) {
    std::vector<int> seen;
    int n = 0;
    tweens.To([&] { return n; }, [&](int v) { n = v, seen.push_back(v); }, 7, 1.f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(n, 4);  // 3.5 rounds away from zero
    Seconds(0.5);
    // Sixty frames but eight calls. The first frame gives 7/60, which rounds to 0 and is written
    // although n was 0 already; after that a call comes only with a new number.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Tweens, CounterCountsFromItsOwnStart) {
    std::vector<int> seen;
    tweens.Counter(10, 100, 1.f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(1.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 12);  // its first frame is already 1/60 s in: 10 + 1.5, rounded
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());  // no repeats
}

TEST_F(Tweens, FadeAndFillStayWithinZeroAndOne) {
    Value alpha{0.5f}, fill{0.5f};
    float highest = 0.f, lowest = 1.f;
    // OutBack runs past its end before it settles. Going from 0.5 to 1 it would go over 1, and the
    // fill from 0.5 to 0 would go under 0, if the values were not clamped.
    tweens.Fade(alpha.Get(), alpha.Set(), 1.f, 1.f).SetEase(Ease::OutBack).OnUpdate([&] {
        highest = std::max(highest, alpha.V);
    });
    tweens.Fill(fill.Get(), fill.Set(), 0.f, 1.f).SetEase(Ease::OutBack).OnUpdate([&] {
        lowest = std::min(lowest, fill.V);
    });
    Seconds(1.0);
    // Exactly 1 shows both that the limit was reached and that no frame went over it.
    EXPECT_EQ(highest, 1.f);
    EXPECT_EQ(lowest, 0.f);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    Value x{0.f};
    tweens.To(x.Get(), x.Set(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_EQ(x.Sets, 0);  // nothing touched during the delay
    x.V = 5.f;             // something else moves it meanwhile
    Seconds(0.75);
    // One second in all: 0.5 of delay and half of the duration, so 5 + (10 - 5) / 2.
    EXPECT_NEAR(x.V, 7.5f, 1e-3f);  // halfway from 5, not from 0
    Seconds(0.5);
    EXPECT_EQ(x.V, 10.f);
}

TEST_F(Tweens, RelativeEndIsAddedToTheStart) {
    GameObject* go = world.CreateGameObject("crate");
    go->transform.SetPosition({2, 0, 0});
    // SetRelative follows the call that made the tween, which works because the start is not read
    // before the first update. The end becomes (2, 0, 0) + (1, 1, 0).
    tweens.Move(go->transform, {1, 1, 0}, 0.5f).SetRelative();
    Seconds(0.5);
    EXPECT_EQ(go->transform.Position(), (Vector3{3, 1, 0}));
}

TEST_F(Tweens, FromStartsAtTheGivenValueAndReturnsToTheCurrentOne) {
    GameObject* go = world.CreateGameObject("banner");
    go->transform.SetLocalPosition({0, 1, 0});
    std::vector<float> ys;
    // From turns the ends round: 5 becomes the start and the current height of 1 becomes the end.
    tweens.LocalMoveY(go->transform, 5.f, 1.f).From().SetEase(Ease::Linear).OnUpdate([&] {
        ys.push_back(go->transform.LocalPosition().y);
    });
    Seconds(1.0);
    ASSERT_FALSE(ys.empty());
    // The first update is already one frame in, at 5 - 4/60 or about 4.93, hence the wide
    // tolerance.
    EXPECT_NEAR(ys.front(), 5.f, 0.1f);
    EXPECT_EQ(go->transform.LocalPosition().y, 1.f);
}

TEST_F(Tweens, OneAxisMoveLeavesTheOtherAxesToOthers) {
    GameObject* go = world.CreateGameObject("ball");
    // Both tweens write to the same position during the first half second. If either wrote the
    // whole vector from its own start, it would undo the other's axis.
    tweens.MoveX(go->transform, 4.f, 1.f);
    tweens.MoveY(go->transform, 2.f, 0.5f);
    Seconds(1.0);
    EXPECT_EQ(go->transform.Position(), (Vector3{4, 2, 0}));
}

TEST_F(Tweens, WorldMoveOfAChildFollowsWorldSpace) {
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", &parent->transform);
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetLocalScale(Vector3{2});
    tweens.Move(child->transform, {12, 0, 0}, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(child->transform.Position(), (Vector3{12, 0, 0}));
    // The parent stands at 10 with a scale of 2, so world 12 is local (12 - 10) / 2 = 1.
    EXPECT_EQ(child->transform.LocalPosition(), (Vector3{1, 0, 0}));
}

TEST_F(Tweens, ScaleUniformAndPerAxis) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    tweens.Scale(a->transform, 2.f, 0.5f);
    tweens.Scale(b->transform, Vector3{1, 3, 0.5f}, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(a->transform.LocalScale(), Vector3{2});
    EXPECT_EQ(b->transform.LocalScale(), (Vector3{1, 3, 0.5f}));
}

TEST_F(Tweens, PunchScaleSwingsAndComesBackToRest) {
    GameObject* go = world.CreateGameObject("coin");
    // Starting at the rest scale means a punch that only shrank the coin would fail the check for
    // 1.2.
    float highest = 1.f;
    tweens.PunchScale(go->transform, Vector3{0.5f}, 0.5f).OnUpdate([&] {
        highest = std::max(highest, go->transform.LocalScale().x);
    });
    Seconds(0.5);
    EXPECT_GT(highest, 1.2f);
    // The scale must come back to exactly 1, or repeated punches would slowly change the object's
    // size.
    EXPECT_EQ(go->transform.LocalScale(), Vector3{1});
}

TEST_F(Tweens, GameTimeStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
    Value game, real;
    tweens.To(game.Get(), game.Set(), 1.f, 1.f).SetEase(Ease::Linear);
    tweens.To(real.Get(), real.Set(), 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.25);
    // Both values stand at 0.25 here. The next half second brings only the real time tween
    // forward, to 0.75.
    world.GetTime().SetTimeScale(0.f);
    const int gameSets = game.Sets;
    Seconds(0.5);
    EXPECT_NEAR(game.V, 0.25f, 1e-4f);
    EXPECT_EQ(game.Sets, gameSets);  // not even rewritten
    EXPECT_NEAR(real.V, 0.75f, 1e-4f);
    world.GetTime().SetTimeScale(2.f);
    Seconds(0.25);
    // At double speed a quarter second gives 0.5 of game time, from 0.25 to 0.75, while the other
    // tween gains its last 0.25 at normal speed.
    EXPECT_NEAR(game.V, 0.75f, 1e-4f);
    EXPECT_EQ(real.V, 1.f);
}

TEST_F(Tweens, CallbacksRunAsOftenAsTheyShould) {
    Value x;
    int starts = 0, updates = 0, completes = 0, kills = 0;
    std::vector<std::string> order;
    tweens.To(x.Get(), x.Set(), 1.f, 0.5f)
        .SetDelay(0.25f)
        .OnStart([&] { ++starts, order.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes, order.push_back("complete"); })
        .OnKill([&] { ++kills, order.push_back("kill"); });
    // Twelve frames, three short of the end of the delay.
    Seconds(0.2);
    EXPECT_EQ(starts, 0);
    Seconds(2.0);
    EXPECT_EQ(starts, 1);
    // One the frame the delay ends (at the start value), then one per frame of the half second.
    EXPECT_EQ(updates, 31);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // Completing a tween also kills it by default, and the kill callback comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
    Value x;
    int completes = 0;
    tweens.To(x.Get(), x.Set(), 3.f, 0.f).OnComplete([&] { ++completes; });
    EXPECT_EQ(x.V, 0.f);  // nothing happens inside the call
    Frames(1);
    // One frame is enough, and the end value is written even though there is no time to
    // interpolate over.
    EXPECT_EQ(x.V, 3.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, BadArgumentsAreRefusedWithAnErrorLine) {
    LogCapture log;
    Value x;
    // An empty function cannot be called, so no tween is made and the handle that comes back is
    // inactive.
    auto noSetter = tweens.To(x.Get(), std::function<void(float)>{}, 1.f, 1.f);
    EXPECT_FALSE(noSetter.IsActive());
    auto negative = tweens.To(x.Get(), x.Set(), 1.f, -2.f);
    // A negative duration is logged but the tween is still made, with a duration of 0.
    EXPECT_EQ(negative.Duration(), 0.f);
    auto h = tweens.To(x.Get(), x.Set(), 1.f, 1.f).SetLoops(0);
    // The refused loop count leaves the tween with its single pass of 1 s.
    EXPECT_EQ(h.Duration(true), 1.f);
    Frames(1);
    h.SetDelay(1.f);  // too late: it has started
    // One line each for the missing setter, the negative duration, the zero loops and the late
    // delay.
    EXPECT_EQ(log.Errors().size(), 4u);
}

}  // namespace
