#pragma once
// A world with the shipped catalogues, a progress store in a fresh temporary folder and a
// simulated wall clock, for the data layer's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout::test {

inline std::filesystem::path ShippedAssets() { return HIDEOUT_TEST_ASSETS; }

class DataWorld {
public:
    explicit DataWorld(const std::filesystem::path& dataDir, const DateTime& now,
                       const std::filesystem::path& assets = ShippedAssets(), bool cheat = false) {
        world = std::make_unique<World>(WorldOptions{7});
        world->GetResources().SetRoot(assets);
        world->GetWallClock().Simulate(now);
        // A cheat run plays on an in-memory copy of the store, as the program does.
        auto& prefs = world->Service<PlayerPrefs>();
        EXPECT_TRUE(cheat ? prefs.OpenInMemoryCopy(dataDir) : prefs.Open(dataDir));
        GameObject* go = world->CreateGameObject("Data");
        go->SetActive(false);
        statics = go->AddComponent<StaticDataManagerZuro>();
        dynamic = go->AddComponent<DynamicDataManagerZuro>();
        dynamic->IsCheat = cheat;
        go->SetActive(true);
    }
    // Steps frames until the progress is loaded (or a limit passes).
    bool Load(int maxFrames = 100) {
        for (int i = 0; i < maxFrames && !dynamic->IsDataLoaded; ++i) world->Step(1.0 / 60);
        return dynamic->IsDataLoaded;
    }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world->Step(1.0 / 60);
    }
    KeyValueStore& Store() { return world->Service<PlayerPrefs>().Store(); }

    std::unique_ptr<World> world;
    StaticDataManagerZuro* statics = nullptr;
    DynamicDataManagerZuro* dynamic = nullptr;
};

class TempFolder {
public:
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("hideout-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;

private:
    static inline int counter = 0;
};

}  // namespace hideout::test
