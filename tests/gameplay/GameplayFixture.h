#pragma once
// Fixtures of the gameplay tests: a fresh world stepped by hand at 60 frames a second, with the
// test map (assets/maps/sandbox.json) when a test needs navigation, and the process-wide input
// callbacks cleared before and after every test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/LoadedMap.h"
#include "gameplay/common/MapLoader.h"
#include "gameplay/common/UserInputZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

inline float Dist2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct WorldFixture : ::testing::Test {
    World world;

    void SetUp() override {
        UserInputZuro::UpdateMove.Reset();
        UserInputZuro::UpdateRotate.Reset();
    }
    void TearDown() override {
        UserInputZuro::UpdateMove.Reset();
        UserInputZuro::UpdateRotate.Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Steps until `done` holds (checked after each frame) or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            world.Step(kStep);
            if (done()) return true;
        }
        return false;
    }
};

struct SandboxFixture : WorldFixture {
    NavWorld& nav = NavWorld::Of(world);
    GameObject* root = nullptr;
    LoadedMap* map = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        root = MapLoader::Load(world, "sandbox");
        ASSERT_NE(root, nullptr);
        map = root->GetComponent<LoadedMap>();
    }
    Vector3 Point(const std::string& list, size_t i = 0) { return map->Points(list).at(i).Position; }

    // A bot: agent and mover, set up where it stands.
    BotMoveControllerZuro* MakeBot(const Vector3& at, const std::string& name = "bot", float speed = 6.5f) {
        GameObject* go = world.CreateGameObject(name);
        go->transform.SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->Speed = speed;
        agent->Acceleration = 20.f;
        auto* mover = go->AddComponent<BotMoveControllerZuro>();
        mover->Setup();
        return mover;
    }
    bool OnMesh(const Vector3& p, float within = 0.3f) {
        NavMeshHit hit;
        return nav.SamplePosition(p, within, NavArea::AllAreas, hit);
    }
};

}  // namespace hideout::test
