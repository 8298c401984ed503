// hideout --sandbox without the program around it: the scene builds the map, the player, the
// camera and twenty bots; the movement stick walks the player; the state tree reports it all.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "app/Sandbox.h"
#include "gameplay/common/StickWalker.h"
#include "gameplay/common/WanderBot.h"
#include "platform/automation/StateTree.h"
#include "platform/input/InputSystem.h"

namespace hideout::test {
namespace {

using SandboxScene = WorldFixture;

TEST_F(SandboxScene, BuildsThePlayerAndTwentyWanderingBotsAndTheStickWalksThePlayer) {
    Sandbox::Build(world);
    Frames(2);
    ASSERT_TRUE(world.GetScenes().IsLoaded(Sandbox::SceneIndex));
    EXPECT_EQ(world.FindObjectsOfType<WanderBot>().size(), static_cast<size_t>(Sandbox::BotCount));
    StickWalker* player = world.FindObjectOfType<StickWalker>();
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->GetTransform().Position();

    world.Service<InputSystem>().SetStickOverride(Vector2{0, 1});
    Frames(30);
    world.Service<InputSystem>().SetStickOverride(std::nullopt);
    Frames(60);
    EXPECT_GT(math::Distance(player->GetTransform().Position(), start), 3.f);

    const auto entry = world.Service<StateTree>().Build("sandbox");
    ASSERT_TRUE(entry);
    const auto& state = *entry;
    EXPECT_EQ(state["bots"]["count"], Sandbox::BotCount);
    EXPECT_GT(state["bots"]["walks"].get<int>(), 0);
    EXPECT_FLOAT_EQ(state["player"]["position"][2].get<float>(), player->GetTransform().Position().z);
}

}  // namespace
}  // namespace hideout::test
