#pragma once
// The game's main scene (MainScene: the pool, the camera, the player, the Hunt match controller)
// with the shipped catalogues and a progress store in a fresh folder, stepped by hand. A match is
// started as the tools start one (StartMatch with a role) and driven through its road.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/MainScene.h"
#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout::test {

class MatchFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;

    MatchFixture() {
        Log::Reset();
        GameLayers::Name();
        dir =
            std::filesystem::temp_directory_path() / ("hideout-match-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        world.GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world.Service<RenderSystem>();
        EXPECT_TRUE(world.Service<PlayerPrefs>().Open(dir));
    }
    ~MatchFixture() override {
        world.Service<PlayerPrefs>().Store().Close();
        std::filesystem::remove_all(dir);
    }

    void SetUp() override {
        GameObject* data = world.CreateGameObject("GameData");
        data->SetActive(false);
        data->AddComponent<StaticDataManagerZuro>();
        progress = data->AddComponent<DynamicDataManagerZuro>();
        data->SetActive(true);
        parts = MainScene::Build(world);
        gm = parts.Manager;
        player = parts.Player;
        for (int i = 0; i < 120 && !GameManagerHuntZuro::IsReadyToPlay(); ++i) Frames(1);
        ASSERT_TRUE(GameManagerHuntZuro::IsReadyToPlay());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Long stretches of game time in frames of the longest step the clock takes (0.1 s).
    void FastSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 10.0 + 0.5); ++i) world.Step(0.1);
    }
    // Steps until the condition holds; false after `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
    // A match with the player in `role`, stepped until the hunt begins.
    void PlayUntilTheHunt(TeamZuro role) {
        gm->StartMatch(role);
        ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 40));
    }
    // The seeker bots stop (a hider player's match can then run out undisturbed).
    void StillSeekers() {
        for (SeekerBotControllerZuro* s : gm->Seekers()) s->EndGame(false);
    }
    int InUse(int pool) const { return PoolManagerZuro::Ins->InUseCount(pool); }
    const AnalyticsRecorder& Analytics() { return world.Service<AnalyticsLogHub>().Recorder(); }

    std::filesystem::path dir;
    World world{WorldOptions{11}};
    DynamicDataManagerZuro* progress = nullptr;
    HuntMainScene::Parts parts;
    GameManagerHuntZuro* gm = nullptr;
    PlayerControllerHuntZuro* player = nullptr;
};

}  // namespace hideout::test
