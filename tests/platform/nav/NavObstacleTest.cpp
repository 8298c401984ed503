// Obstacles carving the mesh, and bots switching between agent and obstacle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavFixture.h"

namespace hideout::test {
namespace {

using NavObstacles = NavFixture;

TEST_F(NavObstacles, ObstacleInTheDoorCutsThePathAndRemovingItRestoresIt) {
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::WestSpot(), NavTestMap::EastSpot(), NavArea::AllAreas, path));
    ASSERT_EQ(path.Status, NavMeshPathStatus::Complete);

    NavMeshObstacle* door = MakeObstacle(NavTestMap::DoorCenter(), 1.2f, "crate");
    EXPECT_TRUE(door->IsCarving());
    EXPECT_EQ(nav.Counts().PendingUpdates, 1);
    // No frame needed: the query carves first.
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::WestSpot(), NavTestMap::EastSpot(), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.Corners.back().x, 0.f);
    EXPECT_EQ(nav.Counts().PendingUpdates, 0);
    EXPECT_EQ(nav.Counts().Obstacles, 1);

    door->GetGameObject().SetActive(false);
    EXPECT_FALSE(door->IsCarving());
    ASSERT_TRUE(nav.CalculatePath(NavTestMap::WestSpot(), NavTestMap::EastSpot(), NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    EXPECT_EQ(nav.Counts().Obstacles, 0);
}

TEST_F(NavObstacles, CarvedHoleIsTheRadiusPlusTheAgentRadius) {
    const Vector3 at = NavTestMap::EastSpot();
    MakeObstacle(at, 0.6f, "hider");  // a hider bot standing on its spot
    NavMeshHit edge;
    ASSERT_TRUE(nav.FindClosestEdge(at + Vector3{2.f, 0.f, 0.f}, NavArea::AllAreas, edge));
    EXPECT_NEAR(Dist2D(edge.Position, at), 1.1f, 0.12f);
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition(at, 0.9f, NavArea::AllAreas, hit));
    EXPECT_TRUE(nav.SamplePosition(at, 1.3f, NavArea::AllAreas, hit));
}

// Each case switches a standing bot to an obstacle and back a frame later, in one order or the other.
struct SwitchCase {
    const char* Name;
    bool AgentOnFirst;  // on the way back: enable the agent before disabling the obstacle
};

TEST_F(NavObstacles, BotSwitchedToAnObstacleAndBackDoesNotSnap) {
    const SwitchCase cases[] = {{"obstacle off, then agent on", false}, {"agent on, then obstacle off", true}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NavMeshAgent* agent = MakeAgent(NavTestMap::EastSpot() + Vector3{-3.f, 0.f, 1.f});
        auto* obstacle = agent->GetGameObject().AddComponent<NavMeshObstacle>();
        obstacle->Radius = 0.6f;
        obstacle->Center = {0, 1, 0};
        EXPECT_FALSE(obstacle->IsCarving());  // never with its agent on
        ASSERT_TRUE(agent->SetDestination(NavTestMap::EastSpot()));
        ASSERT_TRUE(RunUntil([&] { return agent->HasPath() && agent->Velocity() == Vector3(0.f); }, 5.0));
        const Vector3 stood = agent->GetTransform().Position();

        // Dies: stops, the agent goes, the obstacle carves.
        agent->SetDestination(stood);
        agent->SetEnabled(false);
        EXPECT_TRUE(obstacle->IsCarving());
        Frames(1);
        EXPECT_FALSE(OnMesh(stood, 0.9f));

        if (c.AgentOnFirst) {
            agent->SetEnabled(true);
            EXPECT_FALSE(obstacle->IsCarving());
            obstacle->SetEnabled(false);
        } else {
            obstacle->SetEnabled(false);
            agent->SetEnabled(true);
        }
        EXPECT_LT(math::Distance(agent->NextPosition(), stood), 0.03f);
        Frames(2);
        EXPECT_LT(math::Distance(agent->GetTransform().Position(), stood), 0.03f);
        EXPECT_EQ(agent->Velocity(), Vector3(0.f));
        world.Destroy(&agent->GetGameObject());
    }
}

TEST_F(NavObstacles, MovingObstacleCarvesWhereItStands) {
    NavMeshObstacle* o = MakeObstacle(NavTestMap::EastSpot(), 0.7f, "prop");
    o->CarveOnlyStationary = false;
    const Vector3 next = NavTestMap::EastSpot() + Vector3{0.f, 0.f, -2.f};
    o->GetTransform().SetPosition(next);
    Frames(1);
    EXPECT_TRUE(OnMesh(NavTestMap::EastSpot()));
    EXPECT_FALSE(OnMesh(next, 0.5f));
}

TEST_F(NavObstacles, StationaryOnlyObstacleStopsCarvingWhileItMoves) {
    NavMeshObstacle* o = MakeObstacle(NavTestMap::EastSpot(), 0.7f, "prop");
    ASSERT_TRUE(o->IsCarving());
    Vector3 p = NavTestMap::EastSpot();
    for (int i = 0; i < 20; ++i) {  // 3 m/s for a third of a second
        p.z -= 0.05f;
        o->GetTransform().SetPosition(p);
        world.Step(kStep);
        EXPECT_FALSE(o->IsCarving());
    }
    ASSERT_TRUE(RunUntil([&] { return o->IsCarving(); }, 1.0));
    EXPECT_NEAR(static_cast<float>(world.GetTime().FrameCount()), 20.f + 0.5f * 60.f, 2.f);
    EXPECT_FALSE(OnMesh(p, 0.5f));
    EXPECT_TRUE(OnMesh(NavTestMap::EastSpot()));
}

TEST_F(NavObstacles, NonCarvingObstacleIsWalkedRoundNotThrough) {
    const Vector3 at = NavTestMap::EastSpot();
    NavMeshObstacle* o = MakeObstacle(at, 0.6f, "pillar");
    o->Carving = false;
    Frames(1);  // settings are read each frame
    EXPECT_FALSE(o->IsCarving());
    EXPECT_EQ(nav.Counts().Obstacles, 1);
    EXPECT_TRUE(OnMesh(at));  // paths ignore it
    NavMeshAgent* a = MakeAgent(at + Vector3{-4.f, 0.f, 0.f});
    const Vector3 goal = at + Vector3{4.f, 0.f, 0.f};
    ASSERT_TRUE(a->SetDestination(goal));
    float closest = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            closest = std::min(closest, Dist2D(a->GetTransform().Position(), at));
            return Dist2D(a->GetTransform().Position(), goal) < 0.1f;
        },
        10.0));
    EXPECT_GT(closest, 1.09f);  // radii 0.5 + 0.6
}

// A crowd heads through the door while a gate's carving posts slide out of it: the crowd gives up
// some of the requests it was planning over the tiles carved meanwhile. Each agent asks again, so
// every one gets through instead of standing without a path for ever.
TEST_F(NavObstacles, RequestsSpoiledByAGateCarvingOpenAreMadeAgain) {
    for (int delay : {0, 2}) {
        SCOPED_TRACE(delay);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 12; ++i)
            agents.push_back(MakeAgent(
                {-10.f + static_cast<float>(i % 4) * 1.2f, 0.f, -4.f + static_cast<float>(i / 4) * 1.2f}, 8.f));
        std::vector<NavMeshObstacle*> posts;
        for (int k = 0; k < 3; ++k) {
            posts.push_back(MakeObstacle(NavTestMap::DoorCenter() + Vector3{0.f, 0.f, -1.f + static_cast<float>(k)},
                                         0.45f, "gate post"));
            posts.back()->CarveOnlyStationary = false;
        }
        Frames(3);
        for (int frame = 0; frame < 30; ++frame) {
            if (frame == delay)
                for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(NavTestMap::EastSpot()));
            if (frame >= delay)
                for (NavMeshObstacle* post : posts)
                    post->GetTransform().SetPosition(post->GetTransform().Position() + Vector3{0.12f, 0.f, 0.f});
            world.Step(kStep);
        }
        EXPECT_TRUE(RunUntil(
            [&] { return std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->HasArrived(); }); },
            10.0));
        for (size_t i = 0; i < agents.size(); ++i)
            EXPECT_TRUE(agents[i]->HasArrived()) << "agent " << i << " at " << agents[i]->GetTransform().Position().x
                                                 << ", " << agents[i]->GetTransform().Position().z;
        for (NavMeshAgent* a : agents) world.Destroy(&a->GetGameObject());
        for (NavMeshObstacle* post : posts) world.Destroy(&post->GetGameObject());
        Frames(2);
    }
}

}  // namespace
}  // namespace hideout::test
