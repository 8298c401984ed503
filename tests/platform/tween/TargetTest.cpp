// Targets: destroyed targets end their tweens untouched; KillTweensOf for pooled objects.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Something a UI toolkit would fade: a component with an alpha behind a getter and a setter.
struct Fader : Component {
    float Alpha = 1.f;
};

// The members are initialized in order and each needs the one before: the object comes from the
// fixture's world and the fader is added to that object.
struct Targets : TweenFixture {
    GameObject* go = world.CreateGameObject("hider");
    Fader* fader = go->AddComponent<Fader>();
    int sets = 0, completes = 0, kills = 0;

    // The setter writes into the component: after the component is freed, a call would be a
    // use after free, so the count must stop moving.
    TweenHandle FadeOut() {
        // A local copy lets both lambdas hold the component pointer itself, so the getter needs
        // nothing from the fixture.
        Fader* f = fader;
        return tweens.Fade([f] { return f->Alpha; }, [this, f](float a) { f->Alpha = a, ++sets; }, 0.f, 1.f)
            .SetTarget(*f)
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
};

TEST_F(Targets, DestroyedObjectKillsItsTweensWithoutTouchingIt) {
    auto fade = FadeOut();
    // No SetTarget here: a transform tween has to end with its object without being told.
    auto move = tweens.Move(go->transform, {5, 0, 0}, 1.f).OnComplete([this] { ++completes; });
    Seconds(0.25);
    const int before = sets;
    world.Destroy(go);  // its memory goes at the end of this frame
    // Twice the length of the tweens, so one that had survived would have written values and
    // completed by now.
    Seconds(2.0);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);
    // Only the fade has an OnKill callback, so two ended tweens give a count of one.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Targets, DestroyedComponentKillsTweensTargetingIt) {
    auto fade = FadeOut();
    Seconds(0.25);
    const int before = sets;
    // Only the component goes and the object stays, so the tween must be tied to the component
    // given to SetTarget.
    world.Destroy(fader);
    Seconds(1.0);
    EXPECT_EQ(sets, before);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(Targets, TargetDestroyedByAnEarlierTweenInTheSamePassIsNotTouched) {
    int calls = 0;
    // The object is destroyed from inside a tween callback, while the manager is working through
    // its tweens.
    tweens.To([] { return 0.f; }, [](float) {}, 1.f, 0.1f).OnComplete([this] { world.Destroy(go); });
    tweens.To([] { return 0.f; }, [&calls](float) { ++calls; }, 1.f, 1.f).SetTarget(*go);
    Seconds(0.1);
    const int before = calls;
    Frames(1);
    EXPECT_EQ(calls, before);
}

TEST_F(Targets, DeactivatedTargetKeepsAnimating) {
    auto h = FadeOut();
    go->SetActive(false);
    Seconds(1.0);
    // Being inactive is not being destroyed: the tween runs its full second, writes its end value
    // and completes as usual.
    EXPECT_EQ(fader->Alpha, 0.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

// Three generations under root, plus a stranger outside the tree that shows when a kill reaches
// too far.
struct Tree : TweenFixture {
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", &root->transform);
    GameObject* grandchild = world.CreateGameObject("grandchild", &child->transform);
    GameObject* stranger = world.CreateGameObject("stranger");
    Fader* childFader = child->AddComponent<Fader>();

    // The tests index the result, so the order matters: 0 moves root, 1 fades the component on
    // child, 2 scales grandchild, 3 moves stranger.
    std::vector<TweenHandle> Animate() {
        Fader* f = childFader;
        return {tweens.Move(root->transform, {1, 0, 0}, 1.f),
                tweens.To([f] { return f->Alpha; }, [f](float a) { f->Alpha = a; }, 0.f, 1.f).SetTarget(*f),
                tweens.Scale(grandchild->transform, 2.f, 1.f), tweens.Move(stranger->transform, {1, 0, 0}, 1.f)};
    }
};

TEST_F(Tree, KillTweensOfTakesTheWholeSubtree) {
    auto h = Animate();
    Frames(1);
    // The return value is the number of tweens killed: root, the fader and grandchild, but not
    // stranger.
    EXPECT_EQ(tweens.KillTweensOf(*root), 3);
    EXPECT_FALSE(h[0].IsActive());
    EXPECT_FALSE(h[1].IsActive());  // a component on a child
    EXPECT_FALSE(h[2].IsActive());
    EXPECT_TRUE(h[3].IsActive());
}

TEST_F(Tree, KillTweensOfCanSpareTheChildren) {
    auto h = Animate();
    // The second argument asks for completion before the kill, the third for the children to be
    // included. No frame has run yet, so tweens that have not started are found too.
    EXPECT_EQ(tweens.KillTweensOf(*root, false, false), 1);
    EXPECT_FALSE(h[0].IsActive());
    EXPECT_TRUE(h[1].IsActive());
    EXPECT_TRUE(h[2].IsActive());
}

TEST_F(Tree, KillTweensOfWithCompleteLeavesEndValues) {
    Animate();
    Frames(1);
    // After one frame of a one second tween the values have barely moved, so the end values below
    // can come only from the completion.
    tweens.KillTweensOf(*root, true);
    EXPECT_EQ(root->transform.Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(childFader->Alpha, 0.f);
    EXPECT_EQ(grandchild->transform.LocalScale(), Vector3{2});
}

TEST_F(Tree, KillTweensOfReachesIntoSequencesWhichPlayOn) {
    auto seq = tweens.CreateSequence();
    auto pooled = tweens.Move(child->transform, {0, 3, 0}, 0.5f);
    auto other = tweens.Move(stranger->transform, {0, 3, 0}, 0.5f);
    seq.Append(pooled).Join(other);
    Seconds(0.25);
    // Halfway through the 0.5 s move; the position has to stay exactly here once the tween is
    // killed.
    const Vector3 held = child->transform.Position();
    // The joined tween has another target, so the count is one and the sequence carries it on to
    // its end.
    EXPECT_EQ(tweens.KillTweensOf(*child), 1);
    Seconds(0.5);
    EXPECT_FALSE(pooled.IsActive());
    EXPECT_EQ(child->transform.Position(), held);  // no longer touched
    EXPECT_EQ(stranger->transform.Position(), (Vector3{0, 3, 0}));
}

}  // namespace
