/*
 * Gives each navigation test its own world with the mesh already built, so agents can be placed
 * and sent off at once. Time stands still between calls: it passes when Frames, RunUntil or a
 * test's own loop steps the world, which makes frame counts exact.
 */
#pragma once
// A fresh world with the test map's mesh, stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavTestMap.h"
#include "platform/nav/NavWorld.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWalkable = NavArea::Mask(NavArea::Walkable);

// Ignores height, so tests that care about the floor level check y separately.
inline float Dist2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct NavFixture : ::testing::Test {
    World world;
    // Must stay below world: members are initialised in the order they are declared.
    NavWorld& nav = NavWorld::Of(world);

    void SetUp() override { ASSERT_TRUE(nav.Build(NavTestMap::Geometry())); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Steps until `done` holds (checked after each frame) or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Rounds, since a quotient just under a whole number would otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            world.Step(kStep);
            if (done()) return true;
        }
        return false;
    }

    NavMeshAgent* MakeAgent(const Vector3& at, float speed = 6.f, const std::string& name = "bot") {
        GameObject* go = world.CreateGameObject(name);
        // Placed before the component is added, so the agent joins the mesh here and not at the
        // origin.
        go->transform.SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->Speed = speed;
        agent->Acceleration = 20.f;
        return agent;
    }

    NavMeshObstacle* MakeObstacle(const Vector3& at, float radius, const std::string& name = "obstacle") {
        GameObject* go = world.CreateGameObject(name);
        go->transform.SetPosition(at);
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->Radius = radius;
        obstacle->Height = 2.f;
        obstacle->Center = {0, 1, 0};
        return obstacle;
    }

    bool OnMesh(const Vector3& p, float within = 0.2f) {
        NavMeshHit hit;
        return nav.SamplePosition(p, within, NavArea::AllAreas, hit);
    }
};

}  // namespace hideout::test
