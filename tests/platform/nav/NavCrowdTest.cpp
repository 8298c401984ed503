// Crowds at one point: agents sent to the same goal settle (arrived at it, touching its volume, or
// blocked by neighbours that have arrived there), a resting agent that is pushed shows the push as
// its velocity, and an agent stopped short still reports how far it is from its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavFixture.h"

namespace hideout::test {
namespace {

using NavCrowds = NavFixture;

// `n` agents in two rows on the west side of the east room, facing the goal across it.
std::vector<NavMeshAgent*> Rows(NavFixture& f, int n) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        const Vector3 at{1.5f + static_cast<float>(i % 2), 0.f, -2.f + static_cast<float>(i / 2)};
        agents.push_back(f.MakeAgent(at, 8.f));
        agents.back()->Acceleration = 24.f;
    }
    return agents;
}

struct CrowdCase {
    const char* Name;
    int Agents;
    float GoalRadius;  // the goal's volume (0: the point itself)
};

TEST_F(NavCrowds, TenAgentsSentToOnePointAllSettleWithinAFewSeconds) {
    const CrowdCase cases[] = {{"ten to a point", 10, 0.f}, {"ten to a volume of 2 m", 10, 2.f}, {"six", 6, 0.f}};
    const Vector3 goal = NavTestMap::EastSpot() + Vector3{2.f, 0.f, 0.f};
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<NavMeshAgent*> agents = Rows(*this, c.Agents);
        for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(goal, c.GoalRadius));
        const bool settled = RunUntil(
            [&] {
                for (NavMeshAgent* a : agents)
                    if (!a->HasArrived()) return false;
                return true;
            },
            4.0);
        ASSERT_TRUE(settled);
        // Settled means still: nobody pushes anybody any more.
        std::vector<Vector3> at;
        for (NavMeshAgent* a : agents) at.push_back(a->GetTransform().Position());
        for (int frame = 0; frame < 120; ++frame) {
            world.Step(kStep);
            for (size_t i = 0; i < agents.size(); ++i)
                ASSERT_EQ(agents[i]->Velocity(), Vector3(0.f)) << "agent " << i << ", frame " << frame;
        }
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 p = agents[i]->GetTransform().Position();
            EXPECT_LT(math::Distance(p, at[i]), 0.01f) << "agent " << i;
            // A crowd of ten round a point, kept a little apart by the crowd's separation.
            EXPECT_LT(Dist2D(p, goal), c.GoalRadius + 4.5f) << "agent " << i << " settled far from the goal";
            // Stopped short of its end, it still says how far that is.
            EXPECT_NEAR(agents[i]->RemainingDistance(), math::Distance(p, goal), 0.15f) << "agent " << i;
        }
        for (NavMeshAgent* a : agents) world.Destroy(&a->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavCrowds, AnAgentArrivesWhenItTouchesTheGoalsVolume) {
    const struct {
        float GoalRadius;
        float Expected;  // how far from the goal it stops
    } rows[] = {{0.f, 0.f}, {1.f, 1.5f}, {3.f, 3.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.GoalRadius);
        NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot() + Vector3{-4.f, 0.f, -3.f});
        const Vector3 goal = NavTestMap::EastSpot() + Vector3{4.f, 0.f, -3.f};
        ASSERT_TRUE(a->SetDestination(goal, row.GoalRadius));
        ASSERT_TRUE(RunUntil([&] { return a->HasArrived(); }, 5.0));
        Frames(30);
        EXPECT_EQ(a->Velocity(), Vector3(0.f));
        EXPECT_NEAR(Dist2D(a->GetTransform().Position(), goal), row.Expected, 0.2f);
        world.Destroy(&a->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavCrowds, APushedRestingAgentShowsThePushAsItsWalk) {
    NavMeshAgent* still = MakeAgent(NavTestMap::EastSpot(), 6.f, "still");
    // A walker heads for a point right beside it: its last stretch is straight, so it shoves.
    NavMeshAgent* walker = MakeAgent(NavTestMap::EastSpot() + Vector3{-4.f, 0.f, 0.f}, 8.f, "walker");
    walker->AvoidancePriority = 0;
    ASSERT_TRUE(walker->SetDestination(NavTestMap::EastSpot() + Vector3{0.4f, 0.f, 0.f}));
    float shoved = 0.f;
    int framesShown = 0, framesHidden = 0;
    for (int i = 0; i < 120; ++i) {
        const Vector3 before = still->GetTransform().Position();
        world.Step(kStep);
        const float moved = math::Distance(still->GetTransform().Position(), before);
        shoved += moved;
        if (moved > 0.002f) {
            // Moved this frame: the velocity says so, near the speed it was moved at.
            if (glm::length(still->Velocity()) > 0.05f)
                ++framesShown;
            else
                ++framesHidden;
            EXPECT_NEAR(glm::length(still->Velocity()), moved / static_cast<float>(kStep), 0.05f) << "frame " << i;
        }
    }
    EXPECT_GT(shoved, 0.1f) << "the walker went round it: no push to show";
    EXPECT_GT(framesShown, 0);
    EXPECT_EQ(framesHidden, 0);
    Frames(30);
    EXPECT_EQ(still->Velocity(), Vector3(0.f)) << "at rest again once nobody pushes";
    EXPECT_FALSE(still->HasPath());
}

}  // namespace
}  // namespace hideout::test
