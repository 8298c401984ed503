// The screens reach a mode's match controller through the registry: by mode, the latest
// registration wins, only the registered controller takes itself off, and a destroyed one reads
// as none.
#include <gtest/gtest.h>

#include "data/MatchControllers.h"
#include "platform/core/GameObject.h"

using namespace hideout;

namespace {
struct FakeMatch : Component, IMatchController {
    int Leaves = 0;
    void OnPauseGame(bool) override {}
    void OnLeaveGame() override { ++Leaves; }
    void Revival() override {}
    void AddTime(int) override {}
};
}  // namespace

TEST(MatchControllers, EachModeHasItsLatestLiveController) {
    World world;
    auto& registry = world.Service<MatchControllers>();
    EXPECT_EQ(registry.For(GameMode::Hunt), nullptr);

    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    auto* hunt = a->AddComponent<FakeMatch>();
    auto* survival = b->AddComponent<FakeMatch>();
    registry.Register(GameMode::Hunt, *hunt);
    registry.Register(GameMode::Survival, *survival);
    EXPECT_EQ(registry.For(GameMode::Hunt), hunt);
    EXPECT_EQ(registry.For(GameMode::Survival), survival);

    registry.Unregister(GameMode::Hunt, *survival);  // not the registered one: nothing happens
    EXPECT_EQ(registry.For(GameMode::Hunt), hunt);
    registry.Register(GameMode::Hunt, *survival);  // a later registration replaces the earlier
    EXPECT_EQ(registry.For(GameMode::Hunt), survival);

    world.Destroy(b);
    world.Step(1.0 / 60);
    EXPECT_EQ(registry.For(GameMode::Hunt), nullptr);
    EXPECT_EQ(registry.For(GameMode::Survival), nullptr);
}
