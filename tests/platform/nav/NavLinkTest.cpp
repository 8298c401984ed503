// Off-mesh links: the agent stops on the link, the game crosses it, CompleteOffMeshLink lands it.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Log.h"

namespace hideout::test {
namespace {

using NavLinks = NavFixture;

struct LinkCase {
    const char* Name;
    Vector3 From, To;
    Vector3 LinkFrom, LinkTo;  // the link's ends in the direction of travel
};

TEST_F(NavLinks, AgentWaitsOnTheLinkUntilCompletedThenGoesOnFromItsEnd) {
    const Vector3 floor = NavTestMap::EastSpot();
    const Vector3 top = NavTestMap::LedgeTop();
    // The same link in both directions: going down, its ends swap roles, and the link data must
    // follow the direction of travel.
    const LinkCase cases[] = {
        {"up onto the ledge", floor, top, NavTestMap::LinkStart(), NavTestMap::LinkEnd()},
        {"down from the ledge", top, floor, NavTestMap::LinkEnd(), NavTestMap::LinkStart()},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NavMeshAgent* a = MakeAgent(c.From);
        ASSERT_TRUE(a->SetDestination(c.To));
        ASSERT_TRUE(RunUntil([&] { return a->IsOnOffMeshLink(); }, 10.0));
        const Vector3 reached = a->GetTransform().Position();
        // The agent halts within LinkReach of the link's near end rather than exactly on it.
        EXPECT_LT(Dist2D(reached, c.LinkFrom), NavMeshAgent::LinkReach + 0.01f);
        const OffMeshLinkData link = a->CurrentOffMeshLinkData();
        ASSERT_TRUE(link.Valid);
        EXPECT_LT(math::Distance(link.StartPos, c.LinkFrom), 0.05f);
        EXPECT_LT(math::Distance(link.EndPos, c.LinkTo), 0.05f);
        EXPECT_EQ(a->Velocity(), Vector3(0.f));
        // The path is kept while waiting, because the rest of the way is still to be walked after
        // the link.
        EXPECT_TRUE(a->HasPath());

        // The game animates its own jump; the agent neither moves nor fights it.
        for (int i = 0; i < 60; ++i) {
            const float t = static_cast<float>(i) / 60.f;
            // A straight line plus a hop of 20 * (t - t * t), which peaks at 5 m when t is 0.5.
            // Off a link, such writes would move the agent along the mesh; here they must not
            // disturb its state.
            a->GetTransform().SetPosition(math::Lerp(reached, link.EndPos, t) + Vector3{0, 5.f * 4.f * (t - t * t), 0});
            world.Step(kStep);
            ASSERT_TRUE(a->IsOnOffMeshLink());
        }
        // The last frame, at t = 59/60, left the transform about 0.33 m too high. The 0.15 limit
        // below therefore shows that this call itself puts the agent on the link's end, before any
        // step.
        a->CompleteOffMeshLink();
        EXPECT_FALSE(a->IsOnOffMeshLink());
        EXPECT_LT(math::Distance(a->GetTransform().Position(), c.LinkTo), 0.15f);
        // No destination is set again: the agent carries on along the path it had before the link.
        ASSERT_TRUE(RunUntil([&] { return Dist2D(a->GetTransform().Position(), c.To) < 0.1f; }, 10.0));
        EXPECT_NEAR(a->GetTransform().Position().y, c.To.y, 0.1f);
        world.Destroy(&a->GetGameObject());
    }
}

TEST_F(NavLinks, AutoTraverseCrossesWithoutHelp) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    a->AutoTraverseOffMeshLink = true;
    ASSERT_TRUE(a->SetDestination(NavTestMap::LedgeTop()));
    bool sawLink = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Gathered over the frames, since the agent is on the link only for part of the way.
            sawLink |= a->IsOnOffMeshLink();
            return Dist2D(a->GetTransform().Position(), NavTestMap::LedgeTop()) < 0.1f;
        },
        10.0));
    EXPECT_TRUE(sawLink);
    // The arrival test above ignores height and would also accept a spot beneath the ledge, so the
    // height is checked here.
    EXPECT_NEAR(a->GetTransform().Position().y, NavTestMap::LedgeHeight(), 0.1f);
}

TEST_F(NavLinks, WalkableOnlyAgentStopsAtTheFootOfTheLedge) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    // Set before the destination, so that the path is planned without the link.
    a->AreaMask = kWalkable;
    ASSERT_TRUE(a->SetDestination(NavTestMap::LedgeTop() + Vector3{0.f, 0.f, -1.f}));
    // Standing still is also the state of an agent without a path, so HasPath is part of the
    // condition.
    ASSERT_TRUE(RunUntil([&] { return a->HasPath() && a->Velocity() == Vector3(0.f); }, 10.0));
    EXPECT_FALSE(a->IsOnOffMeshLink());
    EXPECT_LT(a->GetTransform().Position().y, 0.1f);
}

TEST_F(NavLinks, DestinationChangedOnTheLinkIsTakenUpAtItsEnd) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    ASSERT_TRUE(a->SetDestination(NavTestMap::LedgeTop()));
    ASSERT_TRUE(RunUntil([&] { return a->IsOnOffMeshLink(); }, 10.0));
    const Vector3 other = NavTestMap::LedgeTop() + Vector3{2.f, 0.f, 0.f};
    ASSERT_TRUE(a->SetDestination(other));
    // The new destination is accepted during these frames but does not pull the agent off the
    // link.
    Frames(10);
    EXPECT_TRUE(a->IsOnOffMeshLink());
    a->CompleteOffMeshLink();
    // The goal set on the link, 2 m from the first one, is the one walked to after landing.
    EXPECT_TRUE(RunUntil([&] { return Dist2D(a->GetTransform().Position(), other) < 0.1f; }, 10.0));
}

TEST_F(NavLinks, CompletingWithoutALinkIsRefused) {
    NavMeshAgent* a = MakeAgent(NavTestMap::EastSpot());
    LogCapture log;
    a->CompleteOffMeshLink();
    EXPECT_TRUE(log.ContainsError("CompleteOffMeshLink while not on a link"));
    // The refused call must not move the agent either.
    EXPECT_LT(Dist2D(a->GetTransform().Position(), NavTestMap::EastSpot()), 0.01f);
}

}  // namespace
}  // namespace hideout::test
