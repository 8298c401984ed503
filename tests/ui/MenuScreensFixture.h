#pragma once
// The widgets' world with the game's screen controllers registered and the progress loaded,
// for the tests of whole screens. Optionally the stand-in ad network and the ad manager, so
// that videos can be watched to the end, closed early or fail.
#include <gtest/gtest.h>

#include <string>

#include "WidgetsFixture.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/GameScreens.h"
#include "ui/UIAutomation.h"

namespace hideout::test {

class MenuScreensFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // The wall clock runs with the frames, from a fixed morning.
        world->GetWallClock().Simulate(DateTime::FromLocal(2026, 6, 1, 10, 0, 0));
        GameScreens::RegisterControllers();
    }
    void TearDown() override {
        WidgetsFixture::TearDown();
        GameScreens::UnregisterControllers();
    }
    // The ad manager over the stand-in network with no latency; true once a video is loaded.
    bool StartAds() {
        SdksOptions o = SdksOptions::Instant();
        o.DataDir = dir.Path();
        world->Service<Sdks>().Start(o);
        world->CreateGameObject("Ads")->AddComponent<AdManager>();
        for (int i = 0; i < 300 && !AdManager::Ins->IsRewardVideoAvailable(); ++i) Step();
        return AdManager::Ins->IsRewardVideoAvailable();
    }
    // How the next video ends: complete, close (early) or fail.
    void NextAd(AdOutcome outcome) { world->Service<Sdks>().Ads().ForceNextOutcome(outcome); }
    TapStatus Tap(const std::string& path) { return UIAutomation::Tap(*world, path).Status; }
    // Taps and lets the press land.
    void Press(const std::string& path) {
        ASSERT_EQ(Tap(path), TapStatus::Ok) << path << ": " << UIAutomation::Tap(*world, path).Message;
        Step();
    }
    template <class T>
    T* Open(const std::string& name, const InitParams& params = std::nullopt) {
        auto* screen = dynamic_cast<T*>(canvas->OpenUI(name, params));
        Seconds(0.7);  // slid in
        return screen;
    }
    bool Shown(const std::string& name) {
        BaseUIMenu* s = canvas->GetLoaded(name);
        return s && s->GetGameObject().ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        TapResult failure;
        GameObject* go = UIAutomation::Find(*world, path, failure);
        auto* t = go ? go->GetComponent<UIText>() : nullptr;
        return t ? t->Text : "<no text at " + path + ">";
    }
};

}  // namespace hideout::test
