// Twenty bots wandering the test map for ten minutes of game time, as the bot mover drives them:
// a random reachable point on arrival, the jump over a link completed at once. None may stall
// (no progress for 10 s while it has somewhere to go) or leave the mesh.
#include <gtest/gtest.h>

#include <vector>

#include "NavFixture.h"

namespace hideout::test {
namespace {

using NavWanderSim = NavFixture;

constexpr int kBots = 20;
constexpr double kMinutes = 10.0;
constexpr float kStallSeconds = 10.f;

// Progress of one bot towards its current destination. BestRemaining is the shortest distance seen
// so far; the huge start value makes the first real reading count as progress.
struct Wanderer {
    NavMeshAgent* Agent = nullptr;
    float BestRemaining = 1e9f;
    float SinceProgress = 0.f;
};

TEST_F(NavWanderSim, TwentyBotsTenMinutesNoneStuckNoneOffTheMesh) {
    Random& random = world.GetRandom();
    // Tries up to 20 random points within 10 m and returns the mesh position found, not the raw
    // point. If all miss, the bot gets the place it asked from.
    auto pick = [&](const Vector3& around) {
        NavMeshHit hit;
        for (int tries = 0; tries < 20; ++tries) {
            const Vector3 p = around + random.InsideUnitSphere() * 10.f;
            if (nav.SamplePosition(p, 10.f, kWalkable, hit)) return hit.Position;
        }
        return around;
    };
    std::vector<Wanderer> bots(kBots);
    for (int i = 0; i < kBots; ++i) {
        const Vector3 start = pick(i % 2 ? NavTestMap::EastSpot() : NavTestMap::WestSpot());
        bots[i].Agent = MakeAgent(start, random.Range(4.f, 8.f), "bot" + std::to_string(i));
        // Gives each bot its own priority, from 2 for the first to 59 for the last.
        bots[i].Agent->AvoidancePriority = 3 * i + 2;
        bots[i].Agent->Acceleration = 12.f;
        bots[i].Agent->SetDestination(pick(start));
    }
    const int frames = static_cast<int>(kMinutes * 60.0 / kStep);
    int arrivals = 0, jumps = 0;
    for (int f = 0; f < frames; ++f) {
        world.Step(kStep);
        for (size_t i = 0; i < bots.size(); ++i) {
            Wanderer& w = bots[i];
            NavMeshAgent* a = w.Agent;
            // Handled before the mesh check, so a bot on a link is not required to be on the mesh.
            // The best distance starts over after the jump.
            if (a->IsOnOffMeshLink()) {
                a->CompleteOffMeshLink();
                ++jumps;
                w.BestRemaining = 1e9f;
                continue;
            }
            const Vector3 p = a->GetTransform().Position();
            ASSERT_TRUE(OnMesh(p, 0.3f)) << "bot " << i << " at " << p.x << "," << p.y << "," << p.z;
            // The stall timer stands still while a path is being planned.
            if (a->PathPending()) continue;
            // Holding a path at exactly zero velocity is what counts as arrival.
            if (a->HasPath() && a->Velocity() == Vector3(0.f)) {
                ++arrivals;
                a->SetDestination(pick(p));
                w.BestRemaining = 1e9f;
                w.SinceProgress = 0.f;
                continue;
            }
            const float remaining = a->RemainingDistance();
            // A gain must beat the best by over 0.1 m, so jitter cannot hide a stall: with a best
            // of 5.0, 4.95 keeps the timer running and 4.89 resets it.
            if (remaining < w.BestRemaining - 0.1f) {
                w.BestRemaining = remaining;
                w.SinceProgress = 0.f;
            } else {
                w.SinceProgress += static_cast<float>(kStep);
            }
            ASSERT_LT(w.SinceProgress, kStallSeconds) << "bot " << i << " stuck at " << p.x << "," << p.z;
        }
    }
    // A total over all bots: more than 400, or on average one arrival per bot every 30 s.
    EXPECT_GT(arrivals, kBots * 20);
    RecordProperty("arrivals", arrivals);
    RecordProperty("jumps", jumps);
}

}  // namespace
}  // namespace hideout::test
