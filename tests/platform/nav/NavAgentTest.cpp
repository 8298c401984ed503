// Agents: walking to a destination, coming to rest, warps, stopping, the path state, switches.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Log.h"

namespace hideout::test {
namespace {

using NavAgents = NavFixture;

// Counts start and stop reports the way the bot mover makes them (speed above 0.05).
struct MoveReports {
    bool Moving = false;
    int Starts = 0, Stops = 0;
    // Counts changes between two successive calls, so it has to run once per frame; a brief drop
    // below 0.05 would add a stop and then another start.
    void Observe(const NavMeshAgent& a) {
        const bool now = glm::length(a.Velocity()) > 0.05f;
        if (now && !Moving) ++Starts;
        if (!now && Moving) ++Stops;
        Moving = now;
    }
};

TEST_F(NavAgents, ReachesItsDestinationAndRestsAtExactlyZero) {
    NavMeshAgent* a = MakeAgent(NavTestMap::WestSpot());
    ASSERT_TRUE(a->SetDestination(NavTestMap::EastOfFreeWall()));
    MoveReports reports;
    const bool arrived = RunUntil(
        [&] {
            reports.Observe(*a);
            // Without the Starts check, a frame before the agent gets going would already pass as
            // an arrival.
            return reports.Starts > 0 && !reports.Moving;
        },
        10.0);
    ASSERT_TRUE(arrived);
    EXPECT_LT(Dist2D(a->GetTransform().Position(), NavTestMap::EastOfFreeWall()), 0.1f);
    // Five seconds standing: the velocity stays exactly zero, no report flaps.
    for (int i = 0; i < 300; ++i) {
        world.Step(kStep);
        reports.Observe(*a);
        ASSERT_EQ(a->Velocity(), Vector3(0.f)) << "frame " << i;
    }
    // One start and one stop over the walk and the five seconds after it also rule out a halt on
    // the way.
    EXPECT_EQ(reports.Starts, 1);
    EXPECT_EQ(reports.Stops, 1);
    // Arriving does not drop the path: it stays until something such as ResetPath or Warp clears
    // it.
    EXPECT_TRUE(a->HasPath());
    EXPECT_LT(a->RemainingDistance(), 0.1f);
    EXPECT_EQ(a->GetTransform().Position(), a->NextPosition());
}

TEST_F(NavAgents, PathStateFromRequestToArrival) {
    NavMeshAgent* a = MakeAgent(NavTestMap::WestSpot());
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->RemainingDistance(), 0.f);
    ASSERT_TRUE(a->SetDestination(NavTestMap::EastOfFreeWall()));
    EXPECT_TRUE(a->PathPending());
    // SetDestination only files the request. Until a world step has found the path the length is
    // unknown, which reads as infinity rather than the 0 of an agent without a destination.
    EXPECT_TRUE(std::isinf(a->RemainingDistance()));
    Frames(1);
    EXPECT_FALSE(a->PathPending());
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::Complete);
    NavMeshPath path;
    // A separate query from where the agent stands after one frame gives the length to compare
    // with; the 0.3 absorbs small differences between the two.
    ASSERT_TRUE(nav.CalculatePath(a->GetTransform().Position(), NavTestMap::EastOfFreeWall(), NavArea::AllAreas, path));
    EXPECT_NEAR(a->RemainingDistance(), path.Length(), 0.3f);
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    // The path goes at once, but the speed gained in the first frame still has to be braked away,
    // so the zero is checked half a second later.
    Frames(30);
    EXPECT_EQ(a->Velocity(), Vector3(0.f));
}

TEST_F(NavAgents, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    // The booth's floor is beyond the east wall: snapped there, walked as near as the house allows.
    ASSERT_TRUE(a->SetDestination(NavTestMap::BoothCenter() + Vector3{-1.5f, 0.f, 0.f}));
    Frames(1);
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::Partial);
    ASSERT_TRUE(RunUntil([&] { return a->Velocity() == Vector3(0.f); }, 10.0));
    // Arriving here means standing in the strip before the east wall: 10.5 shows it crossed the
    // room, 11.5 that it did not get through to the booth.
    EXPECT_GT(a->GetTransform().Position().x, 10.5f);
    EXPECT_LT(a->GetTransform().Position().x, 11.5f);
}

TEST_F(NavAgents, WarpTeleportsAndForgetsThePath) {
    NavMeshAgent* a = MakeAgent(NavTestMap::WestSpot());
    a->SetDestination(NavTestMap::EastOfFreeWall());
    Frames(20);
    // Makes sure there is real speed for the warp to discard; otherwise the zero velocity below
    // would prove nothing.
    ASSERT_GT(glm::length(a->Velocity()), 1.f);
    // The target hangs half a metre above the floor. The 0.05 limit is a 3D distance, so it passes
    // only if the warp lands the agent on the mesh.
    ASSERT_TRUE(a->Warp(NavTestMap::EastSpot() + Vector3{0.f, 0.5f, 0.f}));
    EXPECT_LT(math::Distance(a->GetTransform().Position(), NavTestMap::EastSpot()), 0.05f);
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->Velocity(), Vector3(0.f));
    // Half a second of steps shows that no leftover target or speed carries it off again.
    Frames(30);
    EXPECT_LT(math::Distance(a->GetTransform().Position(), NavTestMap::EastSpot()), 0.05f);
    LogCapture log;
    EXPECT_FALSE(a->Warp({100.f, 0.f, 100.f}));
    EXPECT_TRUE(log.ContainsError("no navigation mesh near"));
}

struct StopCase {
    const char* Name;
    float StoppingDistance;
    bool AutoBraking;
};

TEST_F(NavAgents, StopsWithinTheStoppingDistance) {
    const StopCase cases[] = {{"braking, no distance", 0.f, true},
                              {"braking, 2 m", 2.f, true},
                              {"no braking", 0.f, false},
                              {"no braking, 1 m", 1.f, false}};
    const Vector3 goal = NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f};
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts 7 m west of the goal, leaving room to reach speed before the largest stopping
        // distance of 2 m begins.
        NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot() + Vector3{-3.f, 0.f, 0.f});
        a->StoppingDistance = c.StoppingDistance;
        a->AutoBraking = c.AutoBraking;
        ASSERT_TRUE(a->SetDestination(goal));
        MoveReports reports;
        ASSERT_TRUE(RunUntil(
            [&] {
                reports.Observe(*a);
                return reports.Starts > 0 && a->Velocity() == Vector3(0.f);
            },
            10.0));
        const float left = Dist2D(a->GetTransform().Position(), goal);
        // A stopping distance of 0 falls back to ArrivalTolerance. With 2 m the agent must end
        // between 1.5 m and 2.01 m from the goal; with 0 the lower bound below is negative and
        // cannot fail.
        EXPECT_LE(left, std::max(c.StoppingDistance, NavMeshAgent::ArrivalTolerance) + 0.01f);
        EXPECT_GT(left, c.StoppingDistance - 0.5f);
        EXPECT_EQ(reports.Stops, 1);
        // The goal is the same in each case, so a finished agent left standing there would block
        // the next one.
        world.Destroy(&a->GetGameObject());
        Frames(1);
    }
}

TEST_F(NavAgents, StoppedAgentBrakesToRestAndResumes) {
    NavMeshAgent* a = MakeAgent(NavTestMap::WestSpot());
    // Gentler than the fixture's 20, so braking spreads over many frames: 40 frames at 8 give at
    // most about 5.3 m/s, which takes about as long again to lose.
    a->Acceleration = 8.f;
    a->SetDestination(NavTestMap::EastOfFreeWall());
    Frames(40);
    ASSERT_GT(glm::length(a->Velocity()), 2.f);
    a->SetStopped(true);
    EXPECT_TRUE(a->IsStopped());
    float last = glm::length(a->Velocity());
    ASSERT_TRUE(RunUntil(
        [&] {
            const float now = glm::length(a->Velocity());
            EXPECT_LE(now, last + 1e-4f);  // slows steadily, no bounce
            last = now;
            // Compares with exact zero, so a speed that merely fades towards it runs into the 3
            // second limit.
            return now == 0.f;
        },
        3.0));
    const Vector3 held = a->GetTransform().Position();
    Frames(60);
    EXPECT_EQ(a->GetTransform().Position(), held);
    // No new SetDestination follows: the path has to outlive the stop for the agent to reach the
    // goal.
    a->SetStopped(false);
    ASSERT_TRUE(
        RunUntil([&] { return Dist2D(a->GetTransform().Position(), NavTestMap::EastOfFreeWall()) < 0.1f; }, 10.0));
}

TEST_F(NavAgents, WritesPositionWithBaseOffsetAndFacesItsVelocity) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot() + Vector3{-3.f, 1.f, 0.f});
    a->BaseOffset = 1.f;
    // Warp takes a point on the floor, and the offset is added when the transform is written:
    // floor height 0 plus 1 gives y = 1.
    ASSERT_TRUE(a->Warp(NavTestMap::EastSpot() + Vector3{-3.f, 0.f, 0.f}));
    EXPECT_NEAR(a->GetTransform().Position().y, 1.f, 0.05f);
    a->SetDestination(NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f});  // due east (+x)
    Frames(40);
    EXPECT_NEAR(a->GetTransform().Position().y, 1.f, 0.05f);
    // A dot product above 0.95 means facing within about 18 degrees of east.
    EXPECT_GT(glm::dot(a->GetTransform().Forward(), math::Right), 0.95f);
}

TEST_F(NavAgents, SwitchedOffUpdatesLeaveTheTransformAlone) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    a->UpdatePosition = false;
    a->UpdateRotation = false;
    const Quaternion turned = math::Euler(0.f, 200.f, 0.f);
    a->GetTransform().SetRotation(turned);
    a->SetDestination(NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f});
    Frames(30);
    // Exact equality: not even a small correction onto the mesh may be written to the transform.
    EXPECT_EQ(a->GetTransform().Position(), NavTestMap::EastSpot());
    EXPECT_LT(math::Angle(a->GetTransform().Rotation(), turned), 0.01f);
    // The agent itself keeps walking while the transform stands still, and NextPosition is where
    // the game can read its place.
    EXPECT_GT(a->NextPosition().x, NavTestMap::EastSpot().x + 1.f);
}

TEST_F(NavAgents, MovingTheTransformMovesTheAgentAndKeepsItsPath) {
    NavMeshAgent* a = MakeAgent(NavTestMap::WestSpot());
    const Vector3 goal = NavTestMap::EastSpot() + Vector3{4.f, 0.f, 0.f};
    a->SetDestination(goal);
    Frames(10);
    // A write from outside is taken as the agent's new place at the next step; the path is then
    // followed from there.
    a->GetTransform().SetPosition(NavTestMap::EastSpot());
    Frames(1);
    // Allows for the stretch walked in that same step, at most 0.1 m at the fixture's speed of 6.
    EXPECT_LT(Dist2D(a->GetTransform().Position(), NavTestMap::EastSpot()), 0.3f);
    EXPECT_TRUE(RunUntil([&] { return Dist2D(a->GetTransform().Position(), goal) < 0.1f; }, 3.0));
}

TEST_F(NavAgents, DisablingLeavesTheCrowdAndEnablingReturnsAtTheNearestPoint) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    EXPECT_EQ(nav.Counts().Agents, 1);
    a->SetEnabled(false);
    EXPECT_EQ(nav.Counts().Agents, 0);
    EXPECT_FALSE(a->IsOnNavMesh());
    LogCapture log;
    EXPECT_FALSE(a->SetDestination(NavTestMap::WestSpot()));
    EXPECT_TRUE(log.ContainsError("SetDestination needs an agent on a mesh"));
    // Re-enabled half a metre above and inside the dividing wall: placed beside it.
    a->GetTransform().SetPosition({0.f, 0.5f, -4.f});
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_EQ(nav.Counts().Agents, 1);
    Frames(1);
    const Vector3 p = a->GetTransform().Position();
    // Either side of the wall will do, hence the absolute value: 0.53 to 0.77 m from the wall's
    // middle at x = 0.
    EXPECT_NEAR(std::abs(p.x), 0.65f, 0.12f);
    EXPECT_NEAR(p.y, 0.f, 0.05f);
}

TEST_F(NavAgents, AgentsWaitForTheMeshAndClonesGetTheirOwnSlots) {
    // The fixture's world already has its mesh, so a world of its own is needed to create agents
    // before any mesh exists.
    World w;
    NavWorld& n = NavWorld::Of(w);
    GameObject* templ = w.CreateTemplate("bot");
    templ->AddComponent<NavMeshAgent>();
    GameObject* first = w.Instantiate(*templ, NavTestMap::WestSpot(), math::Identity);
    GameObject* second = w.Instantiate(*templ, NavTestMap::EastSpot(), math::Identity);
    EXPECT_FALSE(first->GetComponent<NavMeshAgent>()->IsOnNavMesh());
    ASSERT_TRUE(n.Build(NavTestMap::Geometry()));
    // Build itself takes in the two waiting agents, with no step between; the template's own
    // component is not counted.
    EXPECT_EQ(n.Counts().Agents, 2);
    ASSERT_TRUE(second->GetComponent<NavMeshAgent>()->SetDestination(NavTestMap::EastSpot() + Vector3{3, 0, 0}));
    for (int i = 0; i < 60; ++i) w.Step(kStep);
    // Only the second clone was sent off. The first staying put shows that the two share no slot
    // or path.
    EXPECT_LT(Dist2D(first->transform.Position(), NavTestMap::WestSpot()), 0.01f);
    EXPECT_GT(second->transform.Position().x, NavTestMap::EastSpot().x + 2.f);
}

}  // namespace
}  // namespace hideout::test
