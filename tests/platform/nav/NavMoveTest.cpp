// Move(): the player's displacement along the surface.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Log.h"

namespace hideout::test {
namespace {

using NavMove = NavFixture;

TEST_F(NavMove, DisplacesAtOnceWithoutLag) {
    NavMeshAgent* player = MakeAgent(NavTestMap::EastSpot(), 9.f, "player");
    player->Move({0.15f, 0.f, 0.f});
    // Written before any frame runs: no acceleration.
    EXPECT_NEAR(player->GetTransform().Position().x, NavTestMap::EastSpot().x + 0.15f, 1e-3f);
    for (int i = 0; i < 30; ++i) {
        // 9 m/s over one step is 0.15 m, so 30 frames add up to the 4.5 m expected below.
        player->Move(Vector3{0.f, 0.f, 9.f} * static_cast<float>(kStep));
        world.Step(kStep);
    }
    EXPECT_NEAR(player->GetTransform().Position().z, NavTestMap::EastSpot().z + 4.5f, 0.01f);
    // Displacement through Move does not count as the agent's own velocity, which stays zero even
    // right after moving.
    EXPECT_EQ(player->Velocity(), Vector3(0.f));
    // Stopping pushing stops it dead.
    const Vector3 held = player->GetTransform().Position();
    Frames(10);
    EXPECT_EQ(player->GetTransform().Position(), held);
}

// Push is a velocity: the test multiplies it by the step length, so 12 means 0.2 m per frame.
struct WallCase {
    const char* Name;
    Vector3 Start, Push;
    float Limit;  // the coordinate the push must not pass
    bool AlongX;
};

TEST_F(NavMove, WallsStopIt) {
    const WallCase cases[] = {
        {"east wall", {10.f, 0.f, -1.f}, {12.f, 0.f, 0.f}, 11.4f, true},
        {"dividing wall", {-2.f, 0.f, -4.f}, {12.f, 0.f, 0.f}, -0.6f, true},
        {"huge step into the wall", {-2.f, 0.f, -4.f}, {600.f, 0.f, 0.f}, -0.6f, true},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NavMeshAgent* player = MakeAgent(c.Start, 12.f, "player");
        for (int i = 0; i < 60; ++i) {
            player->Move(c.Push * static_cast<float>(kStep));
            world.Step(kStep);
            const Vector3 p = player->GetTransform().Position();
            // Checked in each frame, so passing through the wall and coming back would be noticed
            // too.
            ASSERT_LE(c.AlongX ? p.x : p.z, c.Limit) << "frame " << i << " at " << p.x << "," << p.z;
        }
        // Without this, a player that did not move at all would pass the limit check.
        EXPECT_GT(player->GetTransform().Position().x, c.Limit - 0.2f);  // it did get there
        world.Destroy(&player->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavMove, BotsGiveWayToThePlayer) {
    NavMeshAgent* player = MakeAgent(NavTestMap::EastSpot(), 9.f, "player");
    // The lower number has the right of way: the bot with 50 has to go round the player with 1.
    player->AvoidancePriority = 1;
    NavMeshAgent* bot = MakeAgent(NavTestMap::EastSpot() + Vector3{-4.f, 0.f, 0.f});
    bot->AvoidancePriority = 50;
    // Start and goal lie 4 m either side of the player, so the bot's straight line runs right
    // through it.
    const Vector3 goal = NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f};
    ASSERT_TRUE(bot->SetDestination(goal));
    float closest = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A zero Move in each frame is a player who stands still while under the game's
            // control.
            player->Move(Vector3{0.f});
            closest = std::min(closest, Dist2D(bot->GetTransform().Position(), player->GetTransform().Position()));
            return Dist2D(bot->GetTransform().Position(), goal) < 0.1f;
        },
        10.0));
    // Closest distance between the two centres over the whole walk, not just at its end.
    EXPECT_GT(closest, 0.85f);
    EXPECT_LT(Dist2D(player->GetTransform().Position(), NavTestMap::EastSpot()), 1e-3f);  // never pushed
}

TEST_F(NavMove, MoveWithoutAMeshIsRefused) {
    NavMeshAgent* player = MakeAgent(NavTestMap::EastSpot(), 9.f, "player");
    // Disabling takes the agent off the mesh, which leaves Move no surface to slide along.
    player->SetEnabled(false);
    LogCapture log;
    player->Move({1.f, 0.f, 0.f});
    EXPECT_TRUE(log.ContainsError("Move needs an agent walking on a mesh"));
    // Refused means no movement at all: the 1 m is not written to the transform directly.
    EXPECT_EQ(player->GetTransform().Position(), NavTestMap::EastSpot());
}

}  // namespace
}  // namespace hideout::test
