#pragma once
// The outside SDKs, one of each, as a world service: the game's services reach them as
//   world.Service<Sdks>().Ads(), .Analytics(), .Attribution(), .Social(), .RemoteConfig(),
//   .Notifications(), .Review(), .Urls()
// The app calls Start once with the data folder and its options; Start creates the local
// stand-ins. Tests replace any of them with their own (SetAds...) or tune the stand-ins through
// the options (fill rate 0, no latency, a broken remote configuration).
//
// Files in the data folder: analytics.jsonl, attribution.jsonl, notifications.json, and
// remote_config.json (read only: the remote-configuration "server", unless --remote-config
// names another file). Without a data folder nothing is written.
//
// The state tree gets "sdk": {"ads", "analytics", "attribution", "social", "remoteConfig",
// "notifications", "urls", "store"}, each the stand-in's own state (null for a replacement).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/AutomationHooks.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalRemoteConfigSdk.h"
#include "platform/sdk/LocalSocialSdk.h"
#include "platform/sdk/ProcessLauncher.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/Json.h"

namespace hideout {

class LocalAdNetwork;
class LocalStoreReview;
class LocalUrlOpener;
class PersistedNotifications;

struct SdksOptions {
    std::filesystem::path DataDir;  // empty: memory only
    // Headless: ads end by themselves after a short simulated display, URLs are only recorded.
    // Window: ads run their real length and can be closed by the player, URLs open in the desktop.
    bool Headless = true;
    uint64_t Seed = 1;                                      // the ad network's fill decisions
    std::optional<std::filesystem::path> RemoteConfigFile;  // --remote-config FILE
    bool RemoteConfigBroken = false;                        // --remote-config-broken: also no analytics
    std::optional<AdSettings> Ads;                          // none: config/ads.json from the assets
    std::optional<std::string> StorePageUrl;                // none: config/store.json from the assets
    ProgramLauncher Launcher;                               // empty: the headless/window default

    // The stand-ins' own tuning. Start fills in the data-folder paths and the broken switch.
    LocalAnalyticsOptions Analytics;
    LocalAttributionOptions Attribution;
    LocalSocialOptions Social;
    LocalRemoteConfigOptions RemoteConfig;

    // Every latency 0 (tests): completions arrive on the next frame.
    static SdksOptions Instant();
};

class Sdks : public WorldService {
public:
    static constexpr const char* StateName = "sdk";

    explicit Sdks(World& world);
    ~Sdks() override;

    // Creates the stand-ins (again, if called twice: the old ones and their pending completions go).
    // Not to be called from an SDK completion.
    void Start(SdksOptions options);
    bool IsStarted() const { return started; }
    const SdksOptions& Options() const { return options; }
    // The SDK key and ad unit ids in force.
    const AdSettings& AdConfig() const { return adSettings; }

    // Used before Start: an error line, and Start with the default options.
    AdNetwork& Ads();
    AnalyticsSdk& Analytics();
    AttributionSdk& Attribution();
    SocialSdk& Social();
    RemoteConfigSdk& RemoteConfig();
    LocalNotifications& Notifications();
    StoreReview& Review();
    UrlOpener& Urls();

    // Replacements for tests (null is refused). Replacing the URL opener re-creates the local
    // store review on top of the new one.
    void SetAds(std::unique_ptr<AdNetwork> sdk);
    void SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    void SetAttribution(std::unique_ptr<AttributionSdk> sdk);
    void SetSocial(std::unique_ptr<SocialSdk> sdk);
    void SetRemoteConfig(std::unique_ptr<RemoteConfigSdk> sdk);
    void SetNotifications(std::unique_ptr<LocalNotifications> sdk);
    void SetReview(std::unique_ptr<StoreReview> sdk);
    void SetUrls(std::unique_ptr<UrlOpener> sdk);

    // The stand-ins themselves (the window overlay, tests); null once replaced or before Start.
    LocalAdNetwork* LocalAds() const { return localAds; }
    LocalAnalyticsSdk* LocalAnalytics() const { return localAnalytics; }
    LocalAttributionSdk* LocalAttribution() const { return localAttribution; }
    LocalSocialSdk* LocalSocial() const { return localSocial; }
    LocalRemoteConfigSdk* LocalRemoteConfig() const { return localRemoteConfig; }
    PersistedNotifications* LocalNotificationCenter() const { return localNotifications; }
    LocalStoreReview* LocalReview() const { return localReview; }
    LocalUrlOpener* LocalUrls() const { return localUrls; }

    // Makes the automation driver's `ad next OUTCOME` reach the ad network.
    void ConnectAutomation(AutomationHooks& hooks);
    // Waits until every file the stand-ins write is complete (exit, tests).
    void Flush();
    OrderedJson StateJson() const;

private:
    void EnsureStarted(const char* what);
    template <class T, class Local>
    void Replace(std::unique_ptr<T>& member, Local*& local, std::unique_ptr<T> sdk, const char* what);
    void MakeReview();

    World& world;
    SdksOptions options;
    AdSettings adSettings;
    bool started = false;

    // Declared so that the review goes before the URL opener it uses.
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<StoreReview> review;
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<AnalyticsSdk> analytics;
    std::unique_ptr<AttributionSdk> attribution;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<RemoteConfigSdk> remoteConfig;
    std::unique_ptr<LocalNotifications> notifications;

    LocalAdNetwork* localAds = nullptr;
    LocalAnalyticsSdk* localAnalytics = nullptr;
    LocalAttributionSdk* localAttribution = nullptr;
    LocalSocialSdk* localSocial = nullptr;
    LocalRemoteConfigSdk* localRemoteConfig = nullptr;
    PersistedNotifications* localNotifications = nullptr;
    LocalStoreReview* localReview = nullptr;
    LocalUrlOpener* localUrls = nullptr;
};

}  // namespace hideout
