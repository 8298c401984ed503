#pragma once
// The game's screens as the game runs them: a 720 x 1280 portrait screen, input, the screens'
// canvas with every screen's controller, the shipped templates and catalogues, a progress store
// in a fresh folder, and a sound manager with silent clips for every effect id. A test adds the
// main scene with its Hunt match (BuildMatch) or the Survival one (BuildSurvival) and the ad service over the stand-in
// network (StartAds) when it needs them; without the ad service every video counts as watched. Time goes by in 1/60 s
// frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/TempDir.h"
#include "app/MainScene.h"
#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/GameScreens.h"
#include "ui/UIAutomation.h"

namespace hideout::test {

class GameScreensFixture : public ::testing::Test {
protected:
    static constexpr int SfxCount = 31;

    void SetUp() override {
        GameLayers::Name();
        world = std::make_unique<World>(WorldOptions{11});
        world->GetResources().SetRoot(HIDEOUT_TEST_ASSETS);
        world->Service<Screen>().SetSize(720, 1280);
        world->Service<InputSystem>();
        world->Service<RenderSystem>();
        ASSERT_TRUE(world->Service<PlayerPrefs>().Open(dir.Path()));
        GameObject* s = world->CreateGameObject("Sound");
        s->SetActive(false);
        sound = s->AddComponent<SoundManager>();
        auto& audio = world->Service<AudioSystem>();
        for (int i = 0; i < SfxCount; ++i)
            sound->SfxClips.push_back(
                audio.CreateClip("sfx" + std::to_string(i), std::vector<int16_t>(2 * 44100, 0), 44100));
        s->SetActive(true);
        GameScreens::RegisterControllers();
        canvas = world->CreateGameObject("Canvas")->AddComponent<CanvasManager>();
        GameObject* data = world->CreateGameObject("GameData");
        data->SetActive(false);
        data->AddComponent<StaticDataManagerZuro>();
        store = data->AddComponent<DynamicDataManagerZuro>();
        data->SetActive(true);
        for (int i = 0; i < 120 && !store->IsDataLoaded; ++i) Frames(1);
        ASSERT_TRUE(store->IsDataLoaded);
    }
    void TearDown() override {
        if (world)
            if (auto* sdks = world->FindService<Sdks>()) sdks->Flush();
        world.reset();
    }

    // The main scene with its Hunt match controller, ready to play.
    void BuildMatch() {
        gm = MainScene::Build(*world).Manager;
        ASSERT_TRUE(Until([] { return GameManagerHuntZuro::IsReadyToPlay(); }, 5));
    }
    // The Survival pieces of the main scene (its match controller, player, cameras, scenes 1 to 5).
    void BuildSurvival() {
        survival = SurvivalMainScene::Build(*world);
        ASSERT_TRUE(Until([] { return SurvivalMainScene::IsReady(); }, 5));
    }
    // The ad service over the stand-in network, with a video loaded. `showSeconds`: how long an
    // ad takes to come up once asked for (the game runs on meanwhile).
    void StartAds(double showSeconds = 0) {
        SdksOptions o = SdksOptions::Instant();
        o.DataDir = dir.Path();
        o.Ads->LocalNetwork.ShowSeconds = showSeconds;
        world->Service<Sdks>().Start(o);
        world->CreateGameObject("Ads")->AddComponent<AdManager>();
        ASSERT_TRUE(Until([] { return AdManager::Ins && AdManager::Ins->IsRewardVideoAvailable(); }, 5));
    }
    // How the stand-in network ends its next ad.
    void NextAd(AdOutcome outcome) { world->Service<Sdks>().Ads().ForceNextOutcome(outcome); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Long stretches in the clock's longest steps (0.1 s).
    void FastSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) world->Step(0.1);
    }
    bool Until(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }

    BaseUIMenu* Open(const std::string& name, const InitParams& params = std::nullopt) {
        return canvas->OpenUI(name, params, 99);
    }
    template <class T>
    T* Loaded(const std::string& name) const {
        return dynamic_cast<T*>(canvas->GetLoaded(name));
    }
    bool Shown(const std::string& name) const {
        for (const BaseUIMenu* s : canvas->VisibleScreens())
            if (s->UIID == name) return true;
        return false;
    }
    // The press lands in the next frame's input phase.
    TapStatus Tap(const std::string& path) { return UIAutomation::Tap(*world, path).Status; }
    // The element at `path` ("WinUI/Panel/Card/coinPlusText"), or null.
    GameObject* At(const std::string& path) const {
        const size_t slash = path.find('/');
        BaseUIMenu* screen = canvas->GetLoaded(path.substr(0, slash));
        if (!screen) return nullptr;
        if (slash == std::string::npos) return &screen->GetGameObject();
        Transform* t = screen->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->GetGameObject() : nullptr;
    }
    std::string Text(const std::string& path) const {
        GameObject* go = At(path);
        const UIText* t = go ? go->GetComponent<UIText>() : nullptr;
        return t ? t->Text : "<no text at " + path + ">";
    }
    bool Visible(const std::string& path) const {
        GameObject* go = At(path);
        return go && go->ActiveInHierarchy();
    }
    int Saved(const char* key) { return world->Service<PlayerPrefs>().Store().GetInt(key, -1); }
    // Sources of the sound manager playing effect `id` now.
    int Playing(int id) {
        int n = 0;
        for (const auto& src : sound->SourcePool())
            if (src && src->IsPlaying() && src->Clip == sound->SfxClips[static_cast<size_t>(id)]) ++n;
        return n;
    }
    int Events(const std::string& name) {
        int n = 0;
        for (const AnalyticsEvent& e : world->Service<AnalyticsLogHub>().Recorder().Events()) n += e.Name == name;
        return n;
    }

    TempDir dir;
    std::unique_ptr<World> world;
    SoundManager* sound = nullptr;
    CanvasManager* canvas = nullptr;
    DynamicDataManagerZuro* store = nullptr;
    GameManagerHuntZuro* gm = nullptr;
    GameManagerSurvivorZuro* survival = nullptr;
};

}  // namespace hideout::test
