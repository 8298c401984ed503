// The object pool: set-up one pool a frame, first free instance, growth, RecycleAll, returning.
#include "ModelsFixture.h"
#include "gameplay/models/AutoRecycleObjectZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/tween/TweenManager.h"

namespace hideout::test {
namespace {

// Counts how often its object was switched on and off.
struct Probe : Component {
    int Enables = 0, Disables = 0;
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

// A pool's id is the position of its setting in the list given to the manager, so a test that
// passes one ProbeSetting works with pool 0.
class Pool : public ModelsFixture {
protected:
    // A pooled template with a Probe and a child object.
    PoolObjectSetting ProbeSetting(int initNum, float recycleSeconds = -1.f) {
        GameObject* t = world.CreateTemplate("Probe");
        // A time of 0 or more picks the component that returns itself; the default of -1 picks the
        // plain one. Both are held by their common base type, which is what the setting takes.
        PoolableObjectControllerZuro* pooled = recycleSeconds >= 0.f
                                                   ? t->AddComponent<AutoRecycleObjectZuro>(recycleSeconds)
                                                   : t->AddComponent<PoolableObjectControllerZuro>();
        t->AddComponent<Probe>();
        // Gives each copy a part below its root, so the tween test can check that a return reaches
        // children too.
        world.CreateGameObject("Child", &t->transform);
        PoolObjectSetting s;
        s.Prefab = pooled;
        s.InitNum = initNum;
        return s;
    }
    static Probe& ProbeOf(PoolableObjectControllerZuro* p) { return *p->GetGameObject().GetComponent<Probe>(); }
};

TEST_F(Pool, BuildsOnePoolAFrameAfterWaitingOneFrame) {
    GameObject* go = world.CreateGameObject("Pools");
    // Off while the component is added, so the set-up begins at SetActive(true) below and the
    // frames can be counted from there.
    go->SetActive(false);
    auto* manager = go->AddComponent<PoolManagerZuro>(
        std::vector<PoolObjectSetting>{ProbeSetting(2), ProbeSetting(0), ProbeSetting(3)});
    go->SetActive(true);
    EXPECT_EQ(PoolManagerZuro::Ins, manager);
    EXPECT_EQ(manager->BuiltPools(), 0);
    // Each setting takes a frame, also the middle one with no copies to make: after frame 2 the
    // count is 2, though pool 1 is empty.
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(manager->BuiltPools(), frame);
    }
    EXPECT_EQ(manager->Instances(0).size(), 2u);
    EXPECT_EQ(manager->Instances(2).size(), 3u);
    for (const auto& instance : manager->Instances(2)) {
        EXPECT_TRUE(instance->IsFree());
        EXPECT_EQ(instance->GetTransform().Parent(), &go->transform);
        EXPECT_EQ(ProbeOf(instance.Get()).Disables, 1);  // made, then returned at once
    }
    Frames(1);
    EXPECT_TRUE(manager->IsSetupDone());
}

TEST_F(Pool, WithNoCopiesMadeInAdvanceTheFirstRequestsGrowThePool) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(0)});
    PoolableObjectControllerZuro* first = pool.GetPoolObject(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsFree());
    EXPECT_EQ(ProbeOf(first).Disables, 0);  // a new copy starts as the template is, in use
    PoolableObjectControllerZuro* second = pool.GetPoolObject(0);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.Instances(0).size(), 2u);
    first->TurnOffObject();
    // The pool grows only when nothing is free: the returned copy is given again and the size
    // stays 2.
    EXPECT_EQ(pool.GetPoolObject(0), first);
    EXPECT_EQ(pool.Instances(0).size(), 2u);
}

TEST_F(Pool, HandsOutTheFirstFreeInstanceInCreationOrder) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(3)});
    PoolableObjectControllerZuro* a = pool.GetPoolObject(0);
    pool.GetPoolObject(0);
    PoolableObjectControllerZuro* c = pool.GetPoolObject(0);
    // c goes back before a, so a pool that gave out the longest-free copy would give c next. The
    // order of creation decides instead, and the middle copy, still in use, is passed over.
    c->TurnOffObject();
    a->TurnOffObject();
    EXPECT_EQ(pool.GetPoolObject(0), a);
    EXPECT_EQ(pool.GetPoolObject(0), c);
    EXPECT_EQ(pool.InUseCount(0), 3);
}

TEST_F(Pool, ReturnPutsTheObjectUnderTheManagerAtTheOrigin) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(1)});
    GameObject* owner = world.CreateGameObject("Owner");
    owner->transform.SetPosition({4.f, 0.f, 9.f});
    PoolableObjectControllerZuro* p = pool.GetPoolObject(0);
    p->GetTransform().SetParent(&owner->transform, false);
    // If the return changed the parent but kept the local values, (1, 2, 3) would be left; the
    // zero checked below needs a reset.
    p->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    p->TurnOffObject();
    EXPECT_TRUE(p->IsFree());
    EXPECT_EQ(p->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(p->GetTransform().LocalPosition(), Vector3{0.f});
}

TEST_F(Pool, RecycleAllFreesEveryInstanceAndLeavesFreeOnesAlone) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(3)});
    PoolableObjectControllerZuro* a = pool.GetPoolObject(0);
    PoolableObjectControllerZuro* b = pool.GetPoolObject(0);
    // The two requests took copies 0 and 1 in creation order, so copy 2 is still free.
    PoolableObjectControllerZuro* idle = pool.Instances(0)[2].Get();
    idle->GetTransform().SetLocalPosition({5.f, 0.f, 0.f});  // moved while free: a second return would reset it
    const int idleDisables = ProbeOf(idle).Disables;
    a->GetTransform().SetLocalPosition({7.f, 0.f, 0.f});
    LogCapture log;
    pool.RecycleAll();
    pool.RecycleAll();
    for (PoolableObjectControllerZuro* p : {a, b, idle}) EXPECT_TRUE(p->IsFree());
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3{0.f});
    EXPECT_EQ(idle->GetTransform().LocalPosition(), (Vector3{5.f, 0.f, 0.f}));
    EXPECT_EQ(ProbeOf(idle).Disables, idleDisables);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(Pool, RecycleAllOverFreeModelsIsQuiet) {
    PoolManagerZuro& pool = MakePool({{3, "CharacterBean", 2}, {9, "BoxModel", 2}});
    auto* model = pool.GetPoolObject<PlayerModelControllerZuro>(3);
    ASSERT_NE(model, nullptr);
    model->OnDie({});
    LogCapture log;
    pool.RecycleAll();
    // Runs on well after the recycle, so that anything OnDie left pending has time to show up as
    // an error.
    Seconds(4.0);
    EXPECT_EQ(pool.InUseCount(3), 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(Pool, AnAutoRecycledObjectTakenAgainIsScheduledFromThatMoment) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(1, 1.f)});
    PoolableObjectControllerZuro* p = pool.GetPoolObject(0);
    Seconds(0.5);
    // Times from the first take: returned at 0.5 s, taken again at 0.6 s. A 1 s timer left over
    // from the first take would end at 1.0 s and the new one ends at 1.6 s, so the checks at 1.2 s
    // and 1.7 s tell them apart.
    p->TurnOffObject();
    Seconds(0.1);
    ASSERT_EQ(pool.GetPoolObject(0), p);
    Seconds(0.6);  // 1.2 s after the first take: the old schedule would have fired here
    EXPECT_FALSE(p->IsFree());
    Seconds(0.5);  // 1.1 s after the second take
    EXPECT_TRUE(p->IsFree());
}

TEST_F(Pool, AnAutoRecycledObjectReturnsItselfAfterItsTime) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(1, 0.3f)});
    Seconds(1.0);  // the copy made in advance was returned at once and stays free
    PoolableObjectControllerZuro* p = pool.GetPoolObject(0);
    Seconds(0.25);
    EXPECT_FALSE(p->IsFree());
    Seconds(0.1);
    EXPECT_TRUE(p->IsFree());
}

TEST_F(Pool, ABadRequestLogsAnErrorAndGivesNone) {
    struct Case {
        int Id;
        bool Built;
        const char* Error;
    };
    // With two settings, -1 and 2 lie just outside the valid ids, 1 has an empty Prefab, and 0 is
    // valid but asked for before a frame has run.
    for (const Case& c : {Case{-1, true, "pool -1 does not exist"}, Case{2, true, "pool 2 does not exist"},
                          Case{1, true, "pool 1 has no template"}, Case{0, false, "pool 0 is not built yet"}}) {
        World w;
        GameObject* go = w.CreateGameObject("Pools");
        go->SetActive(false);
        std::vector<PoolObjectSetting> settings(2);
        GameObject* t = w.CreateTemplate("T");
        settings[0].Prefab = t->AddComponent<PoolableObjectControllerZuro>();
        auto* manager = go->AddComponent<PoolManagerZuro>(std::move(settings));
        go->SetActive(true);
        if (c.Built)
            for (int i = 0; i < 3; ++i) w.Step(kFrame);
        // Opened after the set-up, so the single line expected below comes from the request alone.
        LogCapture log;
        EXPECT_EQ(manager->GetPoolObject(c.Id), nullptr) << c.Error;
        ASSERT_EQ(log.Errors().size(), 1u) << c.Error;
        EXPECT_NE(log.Errors()[0].find(c.Error), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(Pool, AnInstanceOfAnotherClassIsReturnedAndNoneGiven) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(1)});
    LogCapture log;
    // On a mismatch the caller gets null and so has no way to return the copy itself. It would
    // stay in use if the pool did not take it back, which the count of 0 below checks.
    EXPECT_EQ(pool.GetPoolObject<PlayerModelControllerZuro>(0), nullptr);
    EXPECT_TRUE(log.ContainsError("not the class the caller expects"));
    EXPECT_EQ(pool.InUseCount(0), 0);
}

TEST_F(Pool, ReturningKillsTheTweensAndCallsItOwnsButNotANestedPooledObjects) {
    PoolManagerZuro& pool = MakePool({ProbeSetting(2)});
    PoolableObjectControllerZuro* p = pool.GetPoolObject(0);
    PoolableObjectControllerZuro* nested = pool.GetPoolObject(0);
    // From here p's hierarchy holds a second pooled object, which a return of p must tell from p's
    // own children.
    nested->GetTransform().SetParent(&p->GetTransform(), false);
    auto& tweens = TweenManager::Of(world);
    TweenHandle own = tweens.Move(p->GetTransform(), {3.f, 0.f, 0.f}, 2.f);
    TweenHandle child = tweens.Move(p->GetTransform().Find("Child")->GetGameObject().transform, {1.f, 0.f, 0.f}, 2.f);
    TweenHandle other = tweens.Move(nested->GetTransform(), {0.f, 1.f, 0.f}, 2.f);
    bool called = false;
    ProbeOf(p).Invoke("Late", 1.f, [&] { called = true; });
    Frames(1);
    // Only one frame into tweens of 2 s, so an inactive handle below means killed, not finished.
    p->TurnOffObject();
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(other.IsActive());
    // Runs past the 1 s at which the call was due, so it was cancelled and not just late.
    Seconds(1.5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace hideout::test
