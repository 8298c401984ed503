/*
 * Drives a World by hand to pin down when scene changes take effect. A builder is registered under
 * a build index, a load or unload is requested, and the result shows up in the next Step, which is
 * also when the returned operation reports done. Refused requests return null at once and log an
 * error. The other tests follow a static instance pointer that is claimed in Awake and given back
 * in OnDestroy, so it has to be null again once its owner or the whole World is gone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

using namespace hideout;
using test::Journal;
using test::Recorder;

namespace {
constexpr double kStep = 1.0 / 60.0;

// A map scene: two objects; the second looks the first up when it wakes.
struct Finder : Component {
    bool FoundSibling = false;
    void Awake() override { FoundSibling = GetWorld().Find("Floor") != nullptr; }
};

void BuildMap(World& w, Scene&) {
    w.CreateGameObject("Floor");
    w.CreateGameObject("Spawner")->AddComponent<Finder>();
}

// The first one to wake becomes Ins and its object ends up in the persistent scene; a later one
// has its claim refused and its object destroyed. OnDestroy passes this along, so that a loser
// going away can be told from the owner.
struct Manager : Component {
    static inline Manager* Ins = nullptr;
    int Id = 0;
    void Awake() override {
        if (!ClaimInstance(Ins, this, true)) return;
    }
    void OnDestroy() override { ReleaseInstance(Ins, this); }
};
}  // namespace

TEST(Scenes, AdditiveLoadCompletesOnALaterFrameAndWakesTheWholeSceneTogether) {
    World w;
    w.GetScenes().Register(3, "Map3", BuildMap);
    auto op = w.GetScenes().LoadSceneAsync(3);
    ASSERT_TRUE(op);
    bool completed = false;
    op->Completed.Add([&] { completed = true; });
    EXPECT_FALSE(op->IsDone);
    EXPECT_FALSE(w.GetScenes().IsLoaded(3));
    w.Step(kStep);
    EXPECT_TRUE(op->IsDone);
    EXPECT_TRUE(completed);
    Scene* s = w.GetScenes().GetSceneByBuildIndex(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Roots.size(), 2u);
    GameObject* spawner = w.Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->GetComponent<Finder>()->FoundSibling);
    EXPECT_EQ(spawner->GetScene(), s);
    // The main scene is still there.
    EXPECT_TRUE(w.GetScenes().IsLoaded(0));
}

TEST(Scenes, UnloadIsAsynchronousAndSparesPersistentObjects) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.GetScenes().Register(6, "Hunt", [&](World& world, Scene&) {
        world.CreateGameObject("prop")->AddComponent<Recorder>(&j, "prop");
        GameObject* keeper = world.CreateGameObject("keeper");
        keeper->AddComponent<Recorder>(&j, "keeper");
        world.DontDestroyOnLoad(keeper);
    });
    w.GetScenes().LoadSceneAsync(6);
    w.Step(kStep);
    // Drops what loading wrote, so an empty journal after the request shows that UnloadSceneAsync
    // destroyed nothing by itself.
    j.clear();
    auto op = w.GetScenes().UnloadSceneAsync(6);
    ASSERT_TRUE(op);
    EXPECT_TRUE(j.empty());
    w.Step(kStep);
    EXPECT_TRUE(op->IsDone);
    EXPECT_FALSE(w.GetScenes().IsLoaded(6));
    EXPECT_EQ(test::Only(j, ":OnDestroy"), Journal{"prop:OnDestroy"});
    EXPECT_NE(w.Find("keeper"), nullptr);
}

TEST(Scenes, BadRequestsAreRefusedWithAnErrorLine) {
    World w;
    LogCapture log;
    // 42 was never registered and 5 is not loaded; with scene 0 that makes the three error lines
    // counted below.
    EXPECT_EQ(w.GetScenes().LoadSceneAsync(42), nullptr);
    EXPECT_EQ(w.GetScenes().UnloadSceneAsync(5), nullptr);
    EXPECT_EQ(w.GetScenes().UnloadSceneAsync(0), nullptr);  // the last loaded scene stays
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(w.GetScenes().IsLoaded(0));
}

TEST(Scenes, ALaterDuplicateManagerDestroysItself) {
    World w;
    GameObject* first = w.CreateGameObject("SoundManager");
    first->AddComponent<Manager>()->Id = 1;
    GameObject* second = w.CreateGameObject("SoundManager");
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins->Id, 1);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(first->GetScene(), &w.GetScenes().PersistentScene());
    // No Step follows, so OnDestroy has to run before Destroy returns for the pointer to be null
    // on the next line.
    w.Destroy(first);
    EXPECT_EQ(Manager::Ins, nullptr);
}

// The pointer is static and outlives the World. Without OnDestroy during teardown, the next World
// would find it claimed by a dead object.
TEST(Scenes, AFreshWorldGetsFreshInstances) {
    {
        World w;
        w.CreateGameObject("m")->AddComponent<Manager>();
        EXPECT_NE(Manager::Ins, nullptr);
    }
    EXPECT_EQ(Manager::Ins, nullptr);
}
