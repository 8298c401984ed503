#pragma once
// A world with the shipped catalogues and object pool (the Hunt's templates included), stepped by
// hand at 60 frames a second, and helpers to build the shipped Hunt house or a variant of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/HuntMapLoader.h"
#include "gameplay/hunt/HuntMapReader.h"
#include "gameplay/hunt/HuntPrefabs.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/ModelPrefabs.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Json.h"

namespace hideout::test {

inline constexpr double kFrame = 1.0 / 60;

// A character standing in for the bots and the player: takes items when it is a hider, and is no
// strike target when it is a seeker.
class TestCharacter : public BaseObjectControllerZuro {
public:
    TestCharacter() = default;
    TestCharacter(const TestCharacter& other) = default;
    bool Seeker = false;
    int Taken = 0;
    bool CollectItem() override {
        if (Seeker) return false;
        ++Taken;
        return true;
    }
    bool CountsAsSeeker() const override { return Seeker; }
};

class HuntFixture : public ::testing::Test {
public:
    HuntFixture() {
        Log::Reset();
        GameLayers::Name();
        world.GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world.Service<RenderSystem>();
    }

    void SetUp() override {
        GameObject* go = world.CreateGameObject("Data");
        data = go->AddComponent<StaticDataManagerZuro>();
        auto& registry = PrefabRegistry::Of(world);
        HuntPrefabs::RegisterAll(registry);
        std::vector<std::string> errors, missing;
        auto table = PoolTable::Load(world.GetResources(), errors);
        ASSERT_TRUE(table.has_value());
        GameObject* pools = world.CreateGameObject("Pools");
        pools->SetActive(false);
        pool = pools->AddComponent<PoolManagerZuro>(registry.BuildSettings(*table, &missing));
        pools->SetActive(true);
        for (int i = 0; i < 60 && !(data->IsDataLoaded && pool->IsSetupDone()); ++i) Frames(1);
        ASSERT_TRUE(data->IsDataLoaded);
        ASSERT_TRUE(pool->IsSetupDone());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The shipped house's file as JSON, to be changed by a test.
    OrderedJson ShippedJson() {
        std::string error;
        const auto text = world.GetResources().LoadText("maps/6");
        EXPECT_TRUE(text.has_value());
        auto doc = ParseJson(text ? *text : std::string(), error, "maps/6.json");
        EXPECT_TRUE(doc.has_value()) << error;
        return doc ? *doc : OrderedJson{};
    }

    // Builds a house from its JSON; the problems found (reading or checking) go to `problems`.
    MapControllerHuntZuro* BuildHouse(const OrderedJson& doc, std::vector<std::string>& problems) {
        auto map = HuntMapReader::Parse(doc.dump(), "maps/6.json", &problems);
        if (!map) return nullptr;
        return HuntMapLoader::Build(world, *map, &problems);
    }

    // The shipped house, built, checked and registered.
    MapControllerHuntZuro* ShippedHouse() {
        std::vector<std::string> problems;
        auto map = HuntMapReader::Read(world, HuntMapLoader::MapName, &problems);
        EXPECT_TRUE(map.has_value());
        if (!map) return nullptr;
        MapControllerHuntZuro* house = HuntMapLoader::Build(world, *map, &problems);
        for (const std::string& p : problems) ADD_FAILURE() << p;
        Frames(2);
        EXPECT_TRUE(house && house->IsRegistered());
        return house;
    }

    // A character with a capsule like a bot's (radius 0.55, height 3.2) at `at`, in no room yet.
    TestCharacter* Character(const Vector3& at, bool seeker = false) {
        GameObject* go = world.CreateGameObject(seeker ? "Seeker" : "Hider");
        go->SetLayer(seeker ? GameLayers::Seeker : GameLayers::Collector);
        go->transform.SetPosition(at);
        go->AddComponent<CapsuleCollider>(Vector3{0.f, 1.6f, 0.f}, 0.55f, 3.2f);
        auto* c = go->AddComponent<TestCharacter>();
        c->Seeker = seeker;
        return c;
    }

    World world{WorldOptions{7}};
    StaticDataManagerZuro* data = nullptr;
    PoolManagerZuro* pool = nullptr;
};

}  // namespace hideout::test
