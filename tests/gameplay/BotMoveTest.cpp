// The bot mover: jumps over links, start and stop reports, the speed that waits for the agent,
// landing where the mesh is gone, random destinations that always come, switching to an obstacle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/common/MapReader.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshObstacle.h"

namespace hideout::test {
namespace {

using BotJump = SandboxFixture;

// Runs once with the pivot on the mesh and once half a metre above it, because the link's points
// lie on the mesh while the jump moves the pivot.
TEST_F(BotJump, CrossesALinkInAFiveMetreParabolaOverOneSecondAndLandsAtItsEnd) {
    for (float baseOffset : {0.f, 0.5f}) {
        SCOPED_TRACE(baseOffset);
        BotMoveControllerZuro* bot = MakeBot({14, 0, 6});
        NavMeshAgent* agent = bot->NavMeshAgent.Get();
        agent->BaseOffset = baseOffset;
        bot->Setup();
        bot->SetDestination(Point("LedgeTop"));
        ASSERT_TRUE(RunUntil([&] { return bot->IsJumping(); }, 5.0));
        const OffMeshLinkData link = agent->CurrentOffMeshLinkData();
        ASSERT_TRUE(link.Valid);
        const Vector3 start = bot->GetTransform().Position();
        // The landing point is lifted by the same offset as the pivot: with 0.5, an end at height
        // 1.5 gives a target of 2.0.
        const Vector3 end = link.EndPos + Vector3{0, baseOffset, 0};
        EXPECT_LT(Dist2D(start, link.StartPos), 0.15f);
        int frames = 0;
        float peak = -1e9f;
        // The cap of 200 frames makes a jump that does not end fail the checks below instead of
        // hanging the test.
        while (bot->IsJumping() && frames < 200) {
            const Vector3 p = bot->GetTransform().Position();
            const Vector3 run{end.x - start.x, 0, end.z - start.z};
            // Projects the ground position onto the line from start to end, giving 0 at the start
            // and 1 at the end. With a run of 4 m along x, a bot 1 m in gets 4 / 16 = 0.25.
            const float along = glm::dot(Vector3{p.x - start.x, 0, p.z - start.z}, run) / glm::dot(run, run);
            // Height is measured from the straight line between the two ends, so the climb to the
            // ledge does not count as part of the arc.
            peak = std::max(peak, p.y - math::Lerp(start.y, end.y, along));
            world.Step(kStep);
            ++frames;
        }
        EXPECT_GE(frames, 60);
        EXPECT_LE(frames, 62);
        // Frames may miss the exact top by up to half a step. For a 5 m arc over 60 steps that
        // loses about 4 * 5 * (1/120)^2 = 0.0014 m, well inside the tolerance.
        EXPECT_NEAR(peak, BotMoveControllerZuro::JumpHeight, 0.01f);
        EXPECT_LT(math::Distance(bot->GetTransform().Position(), end), 0.05f) << "lands at the link's end";
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->IsOnOffMeshLink());
        // The destination given before the jump must survive it: no new one is set, yet the bot
        // has to walk the rest of the way.
        ASSERT_TRUE(RunUntil([&] { return Dist2D(bot->GetTransform().Position(), Point("LedgeTop")) < 0.1f; }, 5.0));
        EXPECT_NEAR(bot->GetTransform().Position().y, 1.5f + baseOffset, 0.1f);
        world.Destroy(&bot->GetGameObject());
    }
}

TEST_F(BotJump, ATeleportOrADeathInTheAirEndsTheJump) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; the bot comes in
        // as the argument.
        void (*End)(BotMoveControllerZuro&);
        bool AgentOn;
    };
    const Case cases[] = {
        {"teleport",
         [](BotMoveControllerZuro& b) {
             b.Teleport({0, 0, -10});
         },
         true},
        {"death", [](BotMoveControllerZuro& b) { b.OnDie(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BotMoveControllerZuro* bot = MakeBot({14, 0, 6});
        bot->SetDestination(Point("LedgeTop"));
        ASSERT_TRUE(RunUntil([&] { return bot->IsJumping(); }, 5.0));
        // Stops about a third of the way into the 60-frame arc, while the bot is clearly in the
        // air.
        Frames(20);
        c.End(*bot);
        EXPECT_FALSE(bot->IsJumping());
        // Read after the jump was ended, so the teleport's own move is not counted as drift.
        const Vector3 after = bot->GetTransform().Position();
        // Longer than the 40 or so frames the arc had left, so a jump still running would have
        // moved the bot by then.
        Frames(70);
        EXPECT_LT(math::Distance(bot->GetTransform().Position(), after), 0.01f) << "the arc does not go on";
        EXPECT_EQ(bot->NavMeshAgent->Enabled(), c.AgentOn);
        world.Destroy(&bot->GetGameObject());
    }
}

using BotReports = SandboxFixture;

TEST_F(BotReports, EveryChangeAcrossTheThresholdIsReportedExactlyOnce) {
    struct Case {
        const char* Name;
        void (*Act)(BotReports&, BotMoveControllerZuro&);
        // Expected totals for the whole case, counted from just before Act until the bot has come
        // to rest.
        int Starts, Stops;
    };
    const Case cases[] = {
        {"a standing bot reports nothing", [](BotReports&, BotMoveControllerZuro&) {}, 0, 0},
        {"a walk to a point: one start, then one stop",
         [](BotReports&, BotMoveControllerZuro& b) {
             b.SetDestination({6, 0, -6});
         },
         1, 1},
        {"a route over a link stops before the jump and starts again after it",
         [](BotReports& f, BotMoveControllerZuro& b) { b.SetDestination(f.Point("LedgeTop")); }, 2, 2},
        {"stopped half way and sent on",
         [](BotReports& f, BotMoveControllerZuro& b) {
             b.SetDestination({6, 0, -6});
             f.Frames(30);
             // The 60 frames after this let the bot slow below the threshold and report a stop.
             // Releasing it must then give a second start without a new destination.
             b.NavMeshAgent->SetStopped(true);
             f.Frames(60);
             b.NavMeshAgent->SetStopped(false);
         },
         2, 2},
        {"told it was moving while standing: one stop",
         [](BotReports&, BotMoveControllerZuro& b) { b.OverrideIsMoving(true); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BotMoveControllerZuro* bot = MakeBot({14, 0, 6});
        int starts = 0, stops = 0;
        bot->OnStartMove = [&] { ++starts; };
        bot->OnStopMove = [&] { ++stops; };
        // Lets the bot settle first, so that a report caused by its creation would show up in the
        // standing case.
        Frames(2);
        c.Act(*this, *bot);
        Frames(600);
        EXPECT_EQ(starts, c.Starts);
        EXPECT_EQ(stops, c.Stops);
        EXPECT_FALSE(bot->IsMoving());
        // The callbacks refer to this pass's local counters, so the bot must be gone before the
        // next pass makes new ones.
        world.Destroy(&bot->GetGameObject());
    }
}

using BotSpeed = WorldFixture;

// Speeds given before the agent exists are held back. Of several, the last one counts, and it is
// applied on a frame after the agent has been added and the object is active.
TEST_F(BotSpeed, UpdateSpeedWaitsForTheAgentAndTheLastCallWins) {
    LogCapture log;
    struct Case {
        const char* Name;
        bool Inactive;
        std::vector<float> Calls;
    };
    for (const Case& c : {Case{"agent added later", false, {8.f}}, Case{"two calls before it", false, {6.f, 9.f}},
                          Case{"object inactive meanwhile", true, {7.f}}}) {
        SCOPED_TRACE(c.Name);
        GameObject* go = world.CreateGameObject("bot");
        if (c.Inactive) go->SetActive(false);
        auto* mover = go->AddComponent<BotMoveControllerZuro>();
        for (float s : c.Calls) mover->UpdateSpeed(s);
        Frames(3);
        auto* agent = go->AddComponent<NavMeshAgent>();
        // The agent's own default, which an inactive object must still have a frame later.
        const float before = agent->Speed;
        Frames(1);
        EXPECT_EQ(agent->Speed, c.Inactive ? before : c.Calls.back()) << "inactive: nothing runs yet";
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(agent->Speed, c.Calls.back());
        mover->UpdateSpeed(3.f);  // the agent exists: at once
        EXPECT_EQ(agent->Speed, 3.f);
        world.Destroy(go);
    }
    // Waiting for an agent is a normal state and must not log an error on any frame.
    EXPECT_TRUE(log.Errors().empty());
}

// A yard with a stool whose top is reached by a one-way jump. While the bot is in the air an
// obstacle is enabled over the stool and cuts its whole top out of the mesh.
constexpr const char* kStoolMap = R"({
  "name": "Stool yard",
  "floors": [{"center": [0, 0, 0], "size": [24, 24]}],
  "boxes": [{"name": "Stool", "base": [0, 0, 4], "size": [SIZE, 1.0, SIZE], "nav": "walkable"}],
  "links": [{"start": [0, 0, START], "end": [0, 1, 4], "bidirectional": false}]
})";

using BotLanding = WorldFixture;

// The two cases differ in how far the remaining mesh lies from the landing spot. Both must end on
// the floor outside the stool, with the agent working again.
TEST_F(BotLanding, AJumpComingDownWhereTheMeshIsGoneFallsOntoTheNearestMeshAndWalksOn) {
    struct Case {
        const char* Name;
        float StoolSize, CutRadius;
        bool FallsStraightFirst;  // nothing within reach at the landing
    };
    for (Case c : {Case{"the floor beside the stool is in reach: it drifts down onto it", 2.6f, 1.f, false},
                   Case{"nothing in reach: it falls straight down until the floor is", 4.8f, 2.3f, true}}) {
        SCOPED_TRACE(c.Name);
        std::string text = kStoolMap;
        auto put = [&](const std::string& key, float v) {
            // Replaces the first occurrence of the key. A key missing from the text would make
            // replace throw, because find then returns npos.
            text.replace(text.find(key), key.size(), std::to_string(v));
        };
        // SIZE stands in the map twice, for width and depth, and each call fills the first one
        // left.
        put("SIZE", c.StoolSize);
        put("SIZE", c.StoolSize);
        // Puts the take-off 0.8 m in front of the stool's near edge. For a size of 2.6 that is 4 -
        // 1.3 - 0.8 = 1.9, for 4.8 it is 0.8.
        put("START", 4.f - c.StoolSize * 0.5f - 0.8f);
        // Each case builds its own map, so it gets a world of its own instead of the fixture's.
        World w;
        const auto desc = MapReader::Parse(text, "stool.json");
        ASSERT_TRUE(desc);
        ASSERT_NE(MapLoader::Build(w, *desc), nullptr);
        GameObject* go = w.CreateGameObject("bot");
        go->transform.SetPosition({0, 0, -6});
        go->AddComponent<NavMeshAgent>()->Speed = 6.f;
        auto* bot = go->AddComponent<BotMoveControllerZuro>();
        bot->Setup();
        bot->SetDestination({0, 1, 4});
        auto step = [&] { w.Step(kStep); };
        for (int i = 0; i < 600 && !bot->IsJumping(); ++i) step();
        ASSERT_TRUE(bot->IsJumping());
        GameObject* cut = w.CreateGameObject("cut");
        cut->transform.SetPosition({0, 0, 4});
        // Held inactive until its shape is set, so the mesh is cut once with the final radius and
        // height. Centred at 1.5 with height 3, it spans 0 to 3 and takes in the stool's top at 1.
        cut->SetActive(false);
        auto* obstacle = cut->AddComponent<NavMeshObstacle>();
        obstacle->Radius = c.CutRadius;
        obstacle->Height = 3.f;
        obstacle->Center = {0, 1.5f, 0};
        cut->SetActive(true);
        NavMeshHit hit;
        // Makes sure the setup is right: with mesh still in LandingReach of the link's end, the
        // bot would have a place to land and the fall would not be tested.
        ASSERT_FALSE(
            NavWorld::Of(w).SamplePosition({0, 1, 4}, BotMoveControllerZuro::LandingReach, NavArea::AllAreas, hit));
        for (int i = 0; i < 120 && bot->IsJumping() && !bot->IsFalling(); ++i) step();
        ASSERT_TRUE(bot->IsFalling());
        const Vector3 landing = go->transform.Position();
        EXPECT_NEAR(landing.y, 1.f, 0.05f) << "it comes down from the link's end";
        std::vector<Vector3> fall;
        for (int i = 0; i < 300 && bot->IsJumping(); ++i) {
            step();
            fall.push_back(go->transform.Position());
        }
        ASSERT_FALSE(bot->IsJumping());
        ASSERT_GE(fall.size(), 4u) << "it falls over several frames, it is not snapped down";
        // Heights may not rise from one frame to the next. The last sample is left out because it
        // belongs to the frame on which the jump ended.
        for (size_t i = 1; i + 1 < fall.size(); ++i) EXPECT_LE(fall[i].y, fall[i - 1].y + 1e-4f);
        if (c.FallsStraightFirst)
            EXPECT_LT(Dist2D(fall[2], landing), 1e-4f) << "straight down while nothing is in reach";
        const Vector3 p = go->transform.Position();
        EXPECT_NEAR(p.y, 0.f, 0.05f);
        // The stool's half width is the least distance that can be outside it, so a bot that came
        // down through the stool would fail here.
        EXPECT_GT(Dist2D(p, {0, 0, 4}), c.StoolSize * 0.5f);
        EXPECT_TRUE(NavWorld::Of(w).SamplePosition(p, 0.2f, NavArea::AllAreas, hit)) << "on the mesh";
        EXPECT_TRUE(bot->NavMeshAgent->IsOnNavMesh());
        // Follows the bot for another 120 frames, so that one put down next to the mesh and then
        // lost would be noticed.
        for (int i = 0; i < 120; ++i) {
            step();
            ASSERT_TRUE(NavWorld::Of(w).SamplePosition(go->transform.Position(), 0.2f, NavArea::AllAreas, hit));
        }
    }
}

using BotRandom = SandboxFixture;

TEST_F(BotRandom, AFailedRandomPointIsRetriedFromTheBotsOwnMeshPointWithHalfTheRadius) {
    // The bot's pivot floats 2.5 m over the mesh: a point within 1 m of it never finds the mesh
    // within 1 m, the bot's own mesh point does.
    BotMoveControllerZuro* bot = MakeBot({0, 0, -10});
    NavMeshAgent* agent = bot->NavMeshAgent.Get();
    agent->BaseOffset = 2.5f;
    // Even a point straight below the pivot is still 2.5 - 1 = 1.5 m above the mesh, out of the 1
    // m search, so each first try has to fail.
    bot->WalkRadius = 1.f;
    bot->Setup();
    Frames(1);
    ASSERT_NEAR(bot->GetTransform().Position().y, 2.5f, 0.01f);
    // The points are random, so the call is repeated to keep one lucky draw from deciding the
    // result.
    for (int i = 0; i < 20; ++i) {
        bot->MoveToRandomPosition();
        // The second try has to succeed within the same call, leaving nothing to be retried on
        // later frames.
        EXPECT_FALSE(bot->IsRetryingRandom());
        EXPECT_TRUE(agent->HasPath() || agent->PathPending());
        EXPECT_LE(Dist2D(agent->Destination(), {0, 0, -10}), 1.f);
        Frames(30);
    }
}

using BotRandomNoMesh = WorldFixture;

TEST_F(BotRandomNoMesh, WithNoPointAnywhereTheBotStaysPutAndTriesEveryFrameUntilOneComes) {
    LogCapture log;
    GameObject* go = world.CreateGameObject("bot");
    go->transform.SetPosition({0, 0, -10});
    go->AddComponent<NavMeshAgent>();
    auto* bot = go->AddComponent<BotMoveControllerZuro>();
    bot->Setup();
    bot->MoveToRandomPosition();
    // With no mesh built, every sample fails and the wish for a destination stays pending.
    EXPECT_TRUE(bot->IsRetryingRandom());
    Frames(30);
    EXPECT_TRUE(bot->IsRetryingRandom());
    EXPECT_EQ(go->transform.Position(), Vector3(0, 0, -10));
    const auto map = MapLoader::Read(world, "sandbox");
    ASSERT_TRUE(map);
    // Builds just the mesh, with none of the map's objects, since a walkable point is all the
    // pending retry needs.
    ASSERT_TRUE(NavWorld::Of(world).Build(MapLoader::Navigation(*map), map->Navigation));
    Frames(2);
    EXPECT_FALSE(bot->IsRetryingRandom());
    EXPECT_TRUE(RunUntil([&] { return bot->IsMoving(); }, 1.0));
    // The streamed text is evaluated just when the check fails, and then the list has an entry, so
    // front() is valid.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

using BotSwitch = SandboxFixture;

TEST_F(BotSwitch, SwitchedOffTheBotStandsAsAnObstacleAndSwitchedOnItWalksFromWhereItStood) {
    BotMoveControllerZuro* bot = MakeBot({0, 0, -10});
    auto* obstacle = bot->GetGameObject().AddComponent<NavMeshObstacle>();
    obstacle->Radius = 0.6f;
    // Assigned before Setup, which has to switch it off: a carving obstacle would cut away the
    // mesh its own agent stands on. From then on, one of the two is enabled at a time.
    bot->NavMeshObstacle = obstacle;
    bot->Setup();
    EXPECT_FALSE(obstacle->Enabled());
    bot->SetDestination({6, 0, -10});
    Frames(20);
    struct Case {
        const char* Name;
        void (*Off)(BotMoveControllerZuro&);
    };
    // Both ways of switching off must leave the same state. The same bot serves both cases, so the
    // second also shows that the first switched it back on properly.
    for (Case c : {Case{"OnDie", [](BotMoveControllerZuro& b) { b.OnDie(); }},
                   Case{"TurnOnOffMover(false)", [](BotMoveControllerZuro& b) { b.TurnOnOffMover(false); }}}) {
        SCOPED_TRACE(c.Name);
        c.Off(*bot);
        const Vector3 stood = bot->GetTransform().Position();
        EXPECT_FALSE(bot->NavMeshAgent->Enabled());
        EXPECT_TRUE(obstacle->Enabled());
        EXPECT_TRUE(obstacle->IsCarving());
        Frames(30);
        // The hole has a radius of 0.6 and the search reaches 0.3 from its centre, so no mesh can
        // be found while the obstacle carves.
        EXPECT_FALSE(OnMesh(stood, 0.3f)) << "its place is cut out of the mesh";
        bot->TurnOnOffMover(true);
        EXPECT_TRUE(bot->NavMeshAgent->Enabled());
        EXPECT_FALSE(obstacle->Enabled());
        // The agent comes back where its own obstacle had just cut the mesh, and must not be moved
        // to the rim of the hole.
        EXPECT_LT(Dist2D(bot->GetTransform().Position(), stood), 0.05f);
        bot->SetDestination({6, 0, -10});
        Frames(20);
    }
}

TEST_F(BotSwitch, GetReachablePositionFindsTheNearestWalkablePointWithinTheWalkRadius) {
    BotMoveControllerZuro* bot = MakeBot({0, 0, -10});
    bot->WalkRadius = 3.f;
    const auto near = bot->GetReachablePosition({0, 2, -10});
    ASSERT_TRUE(near);
    EXPECT_LT(math::Distance(*near, {0, 0, -10}), 0.05f);
    EXPECT_FALSE(bot->GetReachablePosition({0, 10, -10})) << "7 m over the floor is beyond 3 m";
    // The probe is 1 m above the ledge's top, at about 2.5. The floor's height is also within the
    // 3 m radius, so the nearer surface has to win.
    const auto top = bot->GetReachablePosition(Point("LedgeTop") + Vector3{0, 1, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 1.5f, 0.1f) << "the ledge's top, not the floor below it";
}

}  // namespace
}  // namespace hideout::test
