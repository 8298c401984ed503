// Twenty bots wandering the test map for ten minutes of game time as the sandbox runs them: a
// short pause, a random reachable point, jumps over the ledge's link. None may stall (no progress
// for 10 s while it has somewhere to go) or stand off the mesh, and the link must get used.
#include <gtest/gtest.h>

#include <vector>

#include "GameplayFixture.h"
#include "gameplay/common/WanderBot.h"

namespace hideout::test {
namespace {

constexpr int kBots = 20;
constexpr double kMinutes = 10.0;
constexpr float kStallSeconds = 10.f;
constexpr float kArrived = 0.3f;  // metres left: as good as there

struct Watch {
    BotMoveControllerZuro* Mover = nullptr;
    WanderBot* Brain = nullptr;
    float BestRemaining = 1e9f;
    float SinceProgress = 0.f;
};

using BotWanderSim = SandboxFixture;

TEST_F(BotWanderSim, TwentyBotsTenMinutesNoneStuckNoneOffTheMesh) {
    std::vector<Watch> bots(kBots);
    const std::vector<MapPoint>& spawns = map->Points("BotSpawns");
    for (int i = 0; i < kBots; ++i) {
        GameObject* go = world.CreateGameObject("bot" + std::to_string(i));
        go->transform.SetPosition(spawns[static_cast<size_t>(i)].Position);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->Speed = world.GetRandom().Range(5.f, 8.f);
        agent->Acceleration = 12.f;
        agent->AvoidancePriority = WanderBot::AvoidancePriorityForSlot(i);
        bots[static_cast<size_t>(i)].Mover = go->AddComponent<BotMoveControllerZuro>();
        bots[static_cast<size_t>(i)].Mover->WalkRadius = 12.f;
        bots[static_cast<size_t>(i)].Brain = go->AddComponent<WanderBot>();
    }
    const int frames = static_cast<int>(kMinutes * 60.0 / kStep);
    for (int f = 0; f < frames; ++f) {
        world.Step(kStep);
        for (size_t i = 0; i < bots.size(); ++i) {
            Watch& w = bots[i];
            NavMeshAgent* a = w.Mover->NavMeshAgent.Get();
            if (w.Mover->IsJumping()) {
                w.BestRemaining = 1e9f;
                w.SinceProgress = 0.f;
                continue;
            }
            const Vector3 p = w.Mover->GetTransform().Position();
            ASSERT_TRUE(OnMesh(p, 0.3f)) << "bot " << i << " at " << p.x << "," << p.y << "," << p.z;
            // Somewhere to go: a path not yet walked to its end, or a destination still wanted.
            const float remaining = a->HasPath() ? a->RemainingDistance() : 0.f;
            if (remaining < kArrived && !w.Mover->IsRetryingRandom()) {
                w.BestRemaining = 1e9f;
                w.SinceProgress = 0.f;
                continue;
            }
            if (remaining < w.BestRemaining - 0.1f) {
                w.BestRemaining = remaining;
                w.SinceProgress = 0.f;
            } else {
                w.SinceProgress += static_cast<float>(kStep);
            }
            ASSERT_LT(w.SinceProgress, kStallSeconds) << "bot " << i << " stuck at " << p.x << "," << p.z;
        }
    }
    int walks = 0, jumps = 0;
    for (const Watch& w : bots) {
        walks += w.Brain->Walks();
        jumps += w.Brain->Jumps();
        EXPECT_GT(w.Brain->Walks(), 20) << w.Mover->GetGameObject().Name() << " hardly wandered";
    }
    EXPECT_GT(jumps, 0);
    RecordProperty("walks", walks);
    RecordProperty("jumps", jumps);
}

}  // namespace
}  // namespace hideout::test
