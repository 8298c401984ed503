// Long frames: the step is clamped and split, so agents neither cross walls nor scatter.
#include <gtest/gtest.h>

#include "NavFixture.h"

namespace hideout::test {
namespace {

using NavTime = NavFixture;

// Crossing the dividing wall (x = 0) is only allowed through the door.
bool CrossedThroughWall(const Vector3& before, const Vector3& after) {
    // Points on the same side return here, which also keeps the division below from ever having a
    // zero divisor. x = 0 counts as the east side.
    if ((before.x < 0.f) == (after.x < 0.f)) return false;
    // Fraction of the move at which x reaches 0: from x = -1 to x = 3 it is 0.25, and z is read at
    // that same fraction.
    const float t = -before.x / (after.x - before.x);
    const float z = before.z + (after.z - before.z) * t;
    return std::abs(z) > NavTestMap::DoorHalfWidth();
}

struct LongFrameCase {
    const char* Name;
    double FrameSeconds;  // what the window loop reports
    bool Direct;          // Simulate called directly instead of through a world frame
};

TEST_F(NavTime, LongFramesNeitherTunnelNorScatter) {
    const LongFrameCase cases[] = {
        {"0.1 s frames", 0.1, false},
        {"a 30 s hitch, clamped by the clock", 30.0, false},
        {"Simulate with a huge step", 1e6, true},
    };
    for (const LongFrameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<NavMeshAgent*> crowd;
        for (int i = 0; i < 6; ++i) {
            NavMeshAgent* a = MakeAgent({-3.f + 0.3f * static_cast<float>(i % 2), 0.f, -4.5f + 1.1f * i}, 12.f);
            // The goals mirror the starting z order, agent 0 going from -4.5 to 1.0 and agent 5
            // from 1.0 to -4.5, so the routes tangle at the door.
            a->SetDestination({3.f, 0.f, -4.5f + 1.1f * (5 - i)});  // across the wall, through the door
            crowd.push_back(a);
        }
        for (int frame = 0; frame < 80; ++frame) {
            std::vector<Vector3> before;
            for (NavMeshAgent* a : crowd) before.push_back(a->GetTransform().Position());
            if (c.Direct)
                nav.Simulate(static_cast<float>(c.FrameSeconds));
            else
                world.Step(c.FrameSeconds);
            for (size_t i = 0; i < crowd.size(); ++i) {
                const Vector3 p = crowd[i]->GetTransform().Position();
                ASSERT_FALSE(CrossedThroughWall(before[i], p)) << "agent " << i << " frame " << frame;
                // Speed 12 for at most 0.1 s gives 1.2 m, plus 0.3 m of slack, so no case may move
                // an agent over 1.5 m a frame, whatever step it asks for.
                ASSERT_LE(Dist2D(before[i], p), 12.f * 0.1f + 0.3f) << "agent " << i << " frame " << frame;
                ASSERT_TRUE(OnMesh(p)) << "agent " << i << " frame " << frame;
            }
        }
        int across = 0;
        for (NavMeshAgent* a : crowd) across += a->GetTransform().Position().x > 0.f;
        EXPECT_EQ(across, 6);
        // All cases share one world, so this crowd must go before the next one is made on the same
        // spots.
        for (NavMeshAgent* a : crowd) world.Destroy(&a->GetGameObject());
        world.Step(kStep);
    }
}

TEST_F(NavTime, PausedGameTimeHoldsAgents) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    a->SetDestination(NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f});
    // The agent has to be under way before the pause, or holding its position would prove nothing.
    Frames(10);
    world.GetTime().SetTimeScale(0.f);
    const Vector3 held = a->GetTransform().Position();
    Frames(30);
    EXPECT_EQ(a->GetTransform().Position(), held);
    world.GetTime().SetTimeScale(1.f);
    Frames(10);
    // No new destination is given: the agent must carry on with the one it had before the pause.
    EXPECT_GT(a->GetTransform().Position().x, held.x);
}

}  // namespace
}  // namespace hideout::test
