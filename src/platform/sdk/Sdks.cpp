#include "platform/sdk/Sdks.h"

#include "platform/automation/StateTree.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/sdk/LocalUrlOpener.h"
#include "platform/sdk/PersistedNotifications.h"
#include "platform/sdk/StoreSettings.h"

namespace hideout {

namespace {
template <class T>
OrderedJson StateOf(const T* local) {
    return local ? local->StateJson() : OrderedJson(nullptr);
}
}  // namespace

// Ad settings are filled in here, so Start does not load them from the resources. The store page
// URL stays unset and is still loaded there.
SdksOptions SdksOptions::Instant() {
    SdksOptions o;
    AdSettings ads;
    ads.SdkKey = "test-sdk-key";
    ads.BannerUnitId = "test-banner";
    ads.InterstitialUnitId = "test-interstitial";
    ads.RewardedUnitId = "test-rewarded";
    ads.AppOpenUnitId = "test-app-open";
    LocalAdNetworkOptions& n = ads.LocalNetwork;
    n.InitSeconds = n.LoadSeconds = n.ShowSeconds = 0;
    o.Ads = ads;
    o.Attribution.StartSeconds = 0;
    o.Social.InitSeconds = 0;
    o.RemoteConfig.CheckSeconds = o.RemoteConfig.DefaultsSeconds = 0;
    o.RemoteConfig.FetchSeconds = o.RemoteConfig.ActivateSeconds = 0;
    return o;
}

Sdks::Sdks(World& w) : world(w) {
    // The callback captures `this`, which is why the destructor has to unregister it.
    world.Service<StateTree>().Register(StateName, [this] { return StateJson(); });
}

Sdks::~Sdks() {
    if (auto* tree = world.FindService<StateTree>()) tree->Unregister(StateName);
}

void Sdks::Start(SdksOptions o) {
    // The review goes first because it was given a reference to `*urls`. All old objects are gone
    // before the options change and before new ones are built, so two generations never coexist.
    review.reset();
    urls.reset();
    ads.reset();
    analytics.reset();
    attribution.reset();
    social.reset();
    remoteConfig.reset();
    notifications.reset();
    options = std::move(o);
    std::vector<std::string> errors;

    adSettings = options.Ads ? *options.Ads : AdSettings::Load(world.GetResources(), errors);
    // Display and seed are set on a copy, so the settings returned by AdConfig stay as they were
    // loaded or passed in.
    LocalAdNetworkOptions adOptions = adSettings.LocalNetwork;
    adOptions.Display = options.Headless ? AdDisplayMode::Simulated : AdDisplayMode::Interactive;
    adOptions.Seed = options.Seed;
    // The raw pointer is taken while the concrete type is still known; after the move only the
    // interface is visible through the owner. The blocks below repeat this pattern.
    auto a = std::make_unique<LocalAdNetwork>(world, adOptions);
    localAds = a.get();
    ads = std::move(a);

    LocalAnalyticsOptions analyticsOptions = options.Analytics;
    analyticsOptions.DataDir = options.DataDir;
    // The broken switch also makes analytics unavailable, while a false switch leaves the value
    // set in options.Analytics alone.
    if (options.RemoteConfigBroken) analyticsOptions.Available = false;
    auto an = std::make_unique<LocalAnalyticsSdk>(world, analyticsOptions);
    localAnalytics = an.get();
    analytics = std::move(an);

    LocalAttributionOptions attributionOptions = options.Attribution;
    attributionOptions.DataDir = options.DataDir;
    auto at = std::make_unique<LocalAttributionSdk>(world, attributionOptions);
    localAttribution = at.get();
    attribution = std::move(at);

    auto so = std::make_unique<LocalSocialSdk>(world, options.Social);
    localSocial = so.get();
    social = std::move(so);

    LocalRemoteConfigOptions remoteOptions = options.RemoteConfig;
    // An explicit file wins over the data folder's default name. With neither, the ServerFile
    // already in options.RemoteConfig is kept.
    if (options.RemoteConfigFile)
        remoteOptions.ServerFile = *options.RemoteConfigFile;
    else if (!options.DataDir.empty())
        remoteOptions.ServerFile = options.DataDir / LocalRemoteConfigOptions::FileName;
    if (options.RemoteConfigBroken) remoteOptions.Broken = true;
    auto rc = std::make_unique<LocalRemoteConfigSdk>(world, remoteOptions);
    localRemoteConfig = rc.get();
    remoteConfig = std::move(rc);

    auto no = std::make_unique<PersistedNotifications>(world, PersistedNotificationsOptions{options.DataDir});
    localNotifications = no.get();
    notifications = std::move(no);

    ProgramLauncher launcher = options.Launcher;
    // A launcher from the options is used even when headless. With none, window mode starts real
    // programs and headless mode hands the opener an empty function.
    if (!launcher && !options.Headless) launcher = ProcessLauncher::Launcher();
    auto u = std::make_unique<LocalUrlOpener>(std::move(launcher));
    localUrls = u.get();
    urls = std::move(u);
    // The loaded URL is stored back into the options because MakeReview reads it there, now and
    // again when SetUrls rebuilds the review.
    if (!options.StorePageUrl) options.StorePageUrl = StoreSettings::Load(world.GetResources(), errors).StorePageUrl;
    MakeReview();

    started = true;
    Log::Info("SDK stand-ins started (" + std::string(options.Headless ? "headless" : "window") + ", " +
              (options.DataDir.empty() ? std::string("memory only") : options.DataDir.string()) + ")");
}

// Needs `urls` to be set, and the result must be destroyed before that opener is. If no page URL
// is known, the review gets an empty string.
void Sdks::MakeReview() {
    auto r = std::make_unique<LocalStoreReview>(*urls, options.StorePageUrl.value_or(""));
    localReview = r.get();
    review = std::move(r);
}

void Sdks::EnsureStarted(const char* what) {
    if (started) return;
    Log::Error(std::string("Sdks::") + what + " before Sdks::Start; starting in-memory stand-ins");
    // Default options mean headless and no data folder. Start sets `started`, so the error appears
    // once and later calls return at the top.
    Start({});
}

// The dereference holds because Start fills each member and the setters refuse null. A reference
// obtained here dies with the next Start or SetAds, so look it up again instead of keeping it; the
// other accessors work the same way.
AdNetwork& Sdks::Ads() {
    EnsureStarted("Ads");
    return *ads;
}
AnalyticsSdk& Sdks::Analytics() {
    EnsureStarted("Analytics");
    return *analytics;
}
AttributionSdk& Sdks::Attribution() {
    EnsureStarted("Attribution");
    return *attribution;
}
SocialSdk& Sdks::Social() {
    EnsureStarted("Social");
    return *social;
}
RemoteConfigSdk& Sdks::RemoteConfig() {
    EnsureStarted("RemoteConfig");
    return *remoteConfig;
}
LocalNotifications& Sdks::Notifications() {
    EnsureStarted("Notifications");
    return *notifications;
}
StoreReview& Sdks::Review() {
    EnsureStarted("Review");
    return *review;
}
UrlOpener& Sdks::Urls() {
    EnsureStarted("Urls");
    return *urls;
}

template <class T, class Local>
void Sdks::Replace(std::unique_ptr<T>& member, Local*& local, std::unique_ptr<T> sdk, const char* what) {
    if (!sdk) {
        Log::Error(std::string("Sdks::") + what + ": no replacement given");
        return;
    }
    // The others are created first, so a test can swap one and use the rest.
    EnsureStarted(what);
    local = nullptr;
    member = std::move(sdk);
}

void Sdks::SetAds(std::unique_ptr<AdNetwork> sdk) { Replace(ads, localAds, std::move(sdk), "SetAds"); }
void Sdks::SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk) {
    Replace(analytics, localAnalytics, std::move(sdk), "SetAnalytics");
}
void Sdks::SetAttribution(std::unique_ptr<AttributionSdk> sdk) {
    Replace(attribution, localAttribution, std::move(sdk), "SetAttribution");
}
void Sdks::SetSocial(std::unique_ptr<SocialSdk> sdk) { Replace(social, localSocial, std::move(sdk), "SetSocial"); }
void Sdks::SetRemoteConfig(std::unique_ptr<RemoteConfigSdk> sdk) {
    Replace(remoteConfig, localRemoteConfig, std::move(sdk), "SetRemoteConfig");
}
void Sdks::SetNotifications(std::unique_ptr<LocalNotifications> sdk) {
    Replace(notifications, localNotifications, std::move(sdk), "SetNotifications");
}
// Clearing localReview also tells SetUrls that the review is a replacement and must not be
// rebuilt.
void Sdks::SetReview(std::unique_ptr<StoreReview> sdk) { Replace(review, localReview, std::move(sdk), "SetReview"); }

// Does not go through Replace, because a local review refers to the old opener and has to be
// destroyed before it.
void Sdks::SetUrls(std::unique_ptr<UrlOpener> sdk) {
    if (!sdk) {
        Log::Error("Sdks::SetUrls: no replacement given");
        return;
    }
    EnsureStarted("SetUrls");
    // Read after EnsureStarted, since a first start is what creates the local review. A
    // replacement review gives false here and is left untouched.
    const bool localReviewInUse = localReview != nullptr;
    if (localReviewInUse) review.reset();
    localUrls = nullptr;
    urls = std::move(sdk);
    if (localReviewInUse) MakeReview();
}

void Sdks::ConnectAutomation(AutomationHooks& hooks) {
    // Ads() is looked up on each call, so the outcome reaches whichever network is current, even
    // one set after connecting. The hook captures `this` and must not be called once this object
    // is gone.
    hooks.AdNext = [this](AdOutcome outcome) { Ads().ForceNextOutcome(outcome); };
}

void Sdks::Flush() {
    if (localAnalytics) localAnalytics->Flush();
    if (localAttribution) localAttribution->Flush();
    if (localNotifications) localNotifications->Flush();
}

// Reads the raw pointers and not the accessors, so looking at the state never starts the SDKs.
// Before Start each of these keys is null.
OrderedJson Sdks::StateJson() const {
    OrderedJson j;
    j["ads"] = StateOf(localAds);
    j["analytics"] = StateOf(localAnalytics);
    j["attribution"] = StateOf(localAttribution);
    j["social"] = StateOf(localSocial);
    j["remoteConfig"] = StateOf(localRemoteConfig);
    j["notifications"] = StateOf(localNotifications);
    j["urls"] = StateOf(localUrls);
    j["store"] = StateOf(localReview);
    return j;
}

}  // namespace hideout
