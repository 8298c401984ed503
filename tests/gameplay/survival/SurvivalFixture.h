#pragma once
// A world with the shipped catalogues, a progress store in a fresh folder, the object pool and the
// Survival pieces of the main scene (SurvivalMainScene: the match controller, the player, the
// cameras, scenes 1 to 5), stepped by hand at 60 frames a second.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout::test {

inline constexpr double kFrame = 1.0 / 60;

class SurvivalFixture : public ::testing::Test {
public:
    SurvivalFixture() {
        Log::Reset();
        GameLayers::Name();
        folder = std::filesystem::temp_directory_path() /
                 ("hideout-survival-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        world.GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world.Service<RenderSystem>();
    }
    ~SurvivalFixture() override {
        UserInputZuro::UpdateMove.Reset();
        std::filesystem::remove_all(folder);
    }

    void SetUp() override {
        UserInputZuro::UpdateMove.Reset();
        ASSERT_TRUE(world.Service<PlayerPrefs>().Open(folder));
        GameObject* go = world.CreateGameObject("Data");
        go->SetActive(false);
        data = go->AddComponent<StaticDataManagerZuro>();
        progress = go->AddComponent<DynamicDataManagerZuro>();
        go->SetActive(true);
        match = SurvivalMainScene::Build(world);
        pool = PoolManagerZuro::Ins;
        ASSERT_TRUE(RunUntil([] { return SurvivalMainScene::IsReady(); }, 5.0));
        // Past the tutorial unless a test says otherwise.
        progress->SetTutorialStep(5);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            if (done()) return true;
            world.Step(kFrame);
        }
        return done();
    }

    // Starts a match of mode row `mode` and runs until it reaches `phase`.
    bool Play(int mode, SurvivalPhase phase = SurvivalPhase::Countdown, double within = 30.0) {
        match->TurnOnOffMode(true);
        match->OnPlayButtonClick(mode);
        return RunUntil([this, phase] { return match->Phase() == phase; }, within);
    }

    PlayerControllerSurvivalZuro& Player() { return *match->player.Get(); }
    MapControllerZuro& Map() { return *match->CurMap(); }
    const ModeDataZuro& Mode(int row) { return data->ModeData->Data[static_cast<size_t>(row)]; }

    // From now on the monsters roam but never hunt (each frame, before anyone's Update): for tests
    // of the match's flow in which nobody must be caught.
    void HoldMonsters() {
        world.AddPhaseHook(
            Phase::Update,
            [this] {
                for (const auto& h : match->SeekerBots())
                    if (BotSeekerControllerZuro* m = h.Get()) m->EndGame();
            },
            -1000);
    }

    // Puts the player there at once (its agent warped) and lets the physics see it.
    void PutPlayer(const Vector3& at) {
        Player().GetTransform().SetPosition(at);
        if (NavMeshAgent* agent = Player().GetComponent<NavMeshAgent>()) agent->Warp(at);
        Frames(2);
    }

    World world{WorldOptions{7}};
    std::filesystem::path folder;
    StaticDataManagerZuro* data = nullptr;
    DynamicDataManagerZuro* progress = nullptr;
    PoolManagerZuro* pool = nullptr;
    GameManagerSurvivorZuro* match = nullptr;

private:
    static inline int counter = 0;
};

}  // namespace hideout::test
