#pragma once
// One run of the game's services: a world with a store in a folder, the SDK stand-ins with no
// latency (or a hand-driven ad network), a simulated wall clock, and the service managers on one
// object, woken together in start-up order. Frames are stepped by hand at 60 per second.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/TempDir.h"
#include "data/PlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/AlarmManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesSettings.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

// An ad network the test drives by hand: it records what it is asked and raises nothing by
// itself; the test raises the notifications, in the order it wants.
class FakeAdNetwork : public AdNetwork {
public:
    struct Call {
        AdFormat Format;
        std::string Text;  // ad unit id for loads, placement for shows
        double GameTime;
    };

    explicit FakeAdNetwork(World& w) : world(w) {}

    void Initialize(const std::string& key) override { initKeys.push_back(key); }
    bool IsInitialized() const override { return initialized; }
    std::string CountryCode() const override { return initialized ? "DE" : ""; }
    void Load(AdFormat f, const std::string& id) override { Loads.push_back({f, id, world.GetTime().TimeD()}); }
    bool IsReady(AdFormat f) const override { return ready[static_cast<size_t>(f)]; }
    void Show(AdFormat f, const std::string& placement) override {
        Shows.push_back({f, placement, world.GetTime().TimeD()});
        ready[static_cast<size_t>(f)] = false;
    }
    bool IsFullScreenAdShowing() const override { return false; }
    void CreateBanner(const std::string&, BannerPosition, const Color& c) override { BannerColors.push_back(c); }
    void SetBannerBackground(const Color& c) override { BannerColors.push_back(c); }
    void ShowBanner() override { ++BannerShows; }
    void HideBanner() override { ++BannerHides; }
    void DestroyBanner() override {}
    void ForceNextOutcome(AdOutcome) override {}
    void SetPersonalisedAds(bool on) override { Personalised.push_back(on); }
    bool PersonalisedAds() const override { return !Personalised.empty() && Personalised.back(); }

    // Every SetPersonalisedAds, in order.
    std::vector<bool> Personalised;

    // --- the test's side -------------------------------------------------------------------------
    void Ready() {
        initialized = true;
        Initialized.Raise();
    }
    AdInfo Info(AdFormat f, const std::string& placement = "") const {
        AdInfo i;
        i.Format = f;
        i.AdUnitId = "unit-" + std::string(AdFormatName(f));
        i.NetworkName = "FakeNet";
        i.Placement = placement;
        i.RevenueUsd = 0.5;
        i.RevenuePrecision = "exact";
        return i;
    }
    void Fill(AdFormat f) {
        ready[static_cast<size_t>(f)] = true;
        Loaded.Raise(Info(f));
    }
    void FailLoad(AdFormat f, AdErrorCode code = AdErrorCode::NoFill) {
        ready[static_cast<size_t>(f)] = false;
        LoadFailed.Raise(Info(f), AdError{code, "no fill"});
    }
    int LoadsOf(AdFormat f) const {
        int n = 0;
        for (const Call& c : Loads) n += c.Format == f;
        return n;
    }

    std::vector<Call> Loads, Shows;
    std::vector<Color> BannerColors;
    int BannerShows = 0, BannerHides = 0;

private:
    World& world;
    std::vector<std::string> initKeys;
    bool initialized = false;
    std::array<bool, 4> ready{};
};

// The settings the tests run with: the record defaults, a typed table and two reminders.
inline ServicesSettings TestSettings() {
    ServicesSettings s;
    s.AttributionFirstOpenEventId = "first-open-token";
    s.RemoteData = {{"countdown", RemoteConfigDataType::Int, "30"},
                    {"flag", RemoteConfigDataType::Bool, "true"},
                    {"ratio", RemoteConfigDataType::Float, "2.50"},
                    {"motto", RemoteConfigDataType::String, "hide\r\nand seek"}};
    s.NotificationSettings.settings = {{"Lunch", 12, 0}, {"Evening", 20, 30}};
    return s;
}

inline DateTime DefaultNow() { return DateTime::FromLocal(2026, 12, 23, 15, 0, 0); }

struct GameOptions {
    SdksOptions Sdk = SdksOptions::Instant();
    ServicesSettings Settings = TestSettings();
    DateTime Now = DefaultNow();
    // Replaces the stand-in ad network with a hand-driven one.
    bool FakeAds = false;
    // The player's answer to the consent question, given before the services start (a player who
    // agreed, unless a test says otherwise).
    ConsentAnswer Consent = ConsentAnswer::On;
    // Which managers to add; default: all, in start-up order.
    std::function<void(GameObject&, const ServicesSettings&)> Add;
};

class ServicesGame {
public:
    explicit ServicesGame(const std::filesystem::path& dataDir, GameOptions o = {}) {
        world = std::make_unique<World>(WorldOptions{7});
        world->GetWallClock().Simulate(o.Now);
        EXPECT_TRUE(world->Service<PlayerPrefs>().Open(dataDir));
        if (o.Consent != ConsentAnswer::Unanswered)
            world->Service<PlayerSettings>().SetConsent(o.Consent == ConsentAnswer::On);
        o.Sdk.DataDir = dataDir;
        world->Service<Sdks>().Start(o.Sdk);
        if (o.FakeAds) {
            auto fake = std::make_unique<FakeAdNetwork>(*world);
            Fake = fake.get();
            world->Service<Sdks>().SetAds(std::move(fake));
        }
        Object = world->CreateGameObject("Services");
        Object->SetActive(false);
        if (o.Add)
            o.Add(*Object, o.Settings);
        else
            o.Settings.AddManagers(*Object);
        Object->SetActive(true);
    }
    ~ServicesGame() {
        if (world) world->Service<Sdks>().Flush();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kStep);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
    // Steps until `done` holds (checked before each frame); false if `maxSeconds` pass first.
    bool Until(const std::function<bool()>& done, double maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (done()) return true;
            world->Step(kStep);
        }
        return done();
    }
    bool UntilFetched(double maxSeconds = 30) {
        return Until([] { return RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete(); },
                     maxSeconds);
    }

    Sdks& Sdk() { return world->Service<Sdks>(); }
    LocalAdNetwork& Net() { return *Sdk().LocalAds(); }
    LocalAnalyticsSdk& Analytics() { return *Sdk().LocalAnalytics(); }
    KeyValueStore& Store() { return world->Service<PlayerPrefs>().Store(); }
    AdManager& Ads() { return *AdManager::Ins; }
    int64_t Frame() const { return world->GetTime().FrameCount(); }
    // Names of the events the analytics SDK got, in order.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const OrderedJson& e : Analytics().Recent()) out.push_back(e["name"].get<std::string>());
        return out;
    }

    std::unique_ptr<World> world;
    GameObject* Object = nullptr;
    FakeAdNetwork* Fake = nullptr;
};

}  // namespace hideout::test
