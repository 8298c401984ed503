#pragma once
// A world with the shipped asset folder, stepped by hand at 60 frames a second, and helpers to
// set up a pool manager, load the shipped catalogues and take dressed models.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueJson.h"
#include "data/Catalogues.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/PrefabRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout::test {

inline constexpr double kFrame = 1.0 / 60;

class ModelsFixture : public ::testing::Test {
public:
    ModelsFixture() {
        Log::Reset();
        world.GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world.Service<RenderSystem>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Steps until `seconds` of game time have passed since the call.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A manager with these pools, stepped until every pool is built.
    PoolManagerZuro& MakePool(std::vector<PoolObjectSetting> settings) {
        GameObject* go = world.CreateGameObject("Pool");
        go->SetActive(false);
        auto* manager = go->AddComponent<PoolManagerZuro>(std::move(settings));
        go->SetActive(true);
        Frames(static_cast<int>(manager->PoolObjectPrefabs().size()) + 1);
        return *manager;
    }

    // Pools at the given ids (the others empty): {id, registry name, InitNum}.
    struct PoolEntry {
        int Id;
        std::string Prefab;
        int InitNum;
    };
    PoolManagerZuro& MakePool(std::initializer_list<PoolEntry> pools) {
        std::vector<PoolObjectSetting> settings;
        for (const PoolEntry& p : pools) {
            if (static_cast<int>(settings.size()) <= p.Id) settings.resize(static_cast<size_t>(p.Id) + 1);
            settings[static_cast<size_t>(p.Id)] = Setting(p.Prefab, p.InitNum);
        }
        return MakePool(std::move(settings));
    }

    // The shipped pools.json, with the templates of the registry (the ones later code brings
    // are left empty).
    PoolManagerZuro& MakeShippedPool() {
        std::vector<std::string> errors, missing;
        auto table = PoolTable::Load(world.GetResources(), errors);
        EXPECT_TRUE(table.has_value());
        return MakePool(PrefabRegistry::Of(world).BuildSettings(*table, &missing));
    }

    // One setting of a registered template.
    PoolObjectSetting Setting(const std::string& prefab, int initNum) {
        PoolObjectSetting s;
        GameObject* t = PrefabRegistry::Of(world).Template(prefab);
        s.Prefab = t ? t->GetComponent<PoolableObjectControllerZuro>() : nullptr;
        s.InitNum = initNum;
        s.PrefabName = prefab;
        return s;
    }

    Catalogues ShippedCatalogues() {
        Catalogues c;
        std::vector<std::string> errors;
        auto read = [&](const char* name, auto reader, auto& into) {
            std::string parseError;
            auto text = world.GetResources().LoadText(std::string("data/") + name);
            ASSERT_TRUE(text.has_value()) << name;
            auto doc = ParseJson(*text, parseError, name);
            ASSERT_TRUE(doc.has_value()) << parseError;
            auto db = reader(*doc, name, errors);
            ASSERT_TRUE(db.has_value()) << name;
            into = std::make_shared<std::remove_cvref_t<decltype(*db)>>(std::move(*db));
        };
        read("SkinDatabase", &ReadSkinDatabase, c.SkinData);
        read("BoxDatabase", &ReadBoxDatabase, c.BoxData);
        read("ObjectDatabase", &ReadBoxDatabase, c.ObjectData);
        read("ModeDatabase", &ReadModeDatabase, c.ModeData);
        read("GunDatabase", &ReadGunDatabase, c.GunData);
        read("SeekerSkinDatabase", &ReadSeekerSkinDatabase, c.SeekerData);
        return c;
    }

    MaterialTable& Materials() { return MaterialTable::Of(world); }

    // Collects the events a model forwards. Declared before the world, so it outlives the
    // models: an end event still pending is delivered when the world shuts down.
    std::vector<std::string> events;
    template <class Model>
    void Listen(Model& m) {
        m.OnEvent = [this](const std::string& e) { events.push_back(e); };
    }
    bool Heard(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

    World world;
};

}  // namespace hideout::test
