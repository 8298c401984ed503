#include "services/AdManager.h"

#include <algorithm>

#include "data/GameplayConstantZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdLocation.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

namespace hideout {

AdManager::AdManager(AdManagerOptions o)
    : options(std::move(o)),
      tuning(options.AndroidSetting),
      isAutoLoadFull(options.IsAutoLoadFull),
      androidRemoteConfigKey(options.AndroidRemoteConfigKey) {
    CanInitAnalytics = options.CanInitAnalytics;
}

AdNetwork& AdManager::Ads() const { return GetWorld().Service<Sdks>().Ads(); }

KeyValueStore& AdManager::Store() const { return GetWorld().Service<PlayerPrefs>().Store(); }

double AdManager::GameTime() const { return GetWorld().GetTime().TimeD(); }

// --- lifecycle -------------------------------------------------------------------------------

void AdManager::Awake() {
    if (!ClaimInstance(Ins, this, true)) return;
    // This build is the Android one: its tuning is the built-in one, its identifiers those of
    // config/ads.json.
    tuning.LoadStored(Store());
    hasTuning = true;
    curIdSetting = AdsIdSetting::From(GetWorld().Service<Sdks>().AdConfig());
    InitAds();
    StartCoroutine(HookRemoteConfig());
}

void AdManager::Start() {
    numInterShowed = Store().GetInt(NumInterShowedKey, 0);
    numRewardShowed = Store().GetInt(NumRewardShowedKey, 0);
}

void AdManager::OnDestroy() {
    if (Ins == this && suspendedByAd) {
        // Never leave the game frozen behind an ad nobody manages any more.
        GetWorld().SetSuspended(false);
        GetWorld().SetApplicationPause(false);
    }
    ReleaseInstance(Ins, this);
}

void AdManager::InitAds() {
    Log::Info("InitAds");
    const std::string stored = Store().GetString(LastTimeRefocusShowKey, EmptyMarker);
    const DateTime now = GetWorld().GetWallClock().Now();
    lastTimeRefocusShow = now.AddDays(-1);
    if (stored != EmptyMarker) {
        if (auto t = DateTime::ParseRoundTrip(stored))
            lastTimeRefocusShow = *t;
        else
            Log::Error("Stored LastTimeRefocusShow is not a date-time ('" + stored + "'); taking a day ago");
    }
    // The interval starts expired: the first interstitial may show at once.
    lastTimeShowFull = GameTime() - tuning.Current().TimeBetweenShowFull;
    Log::Info("AdsInited");
    if (curIdSetting.SDK_KEY.empty()) return;  // no key: no ads at all
    Subscribe();
    // The network's data-processing options ("LDU", country 0, state 0) have no counterpart in
    // the network interface; nothing to set.
    Ads().Initialize(curIdSetting.SDK_KEY);
}

void AdManager::Subscribe() {
    // Once, for every format: subscribing again on each request would answer a caller twice.
    if (subscribed) return;
    subscribed = true;
    AdNetwork& a = Ads();
    a.Initialized.Add(*this, [this] { OnSdkInitialized(); });
    a.Loaded.Add(*this, [this](const AdInfo& i) { OnLoaded(i); });
    a.LoadFailed.Add(*this, [this](const AdInfo& i, const AdError& e) { OnLoadFailed(i, e); });
    a.Displayed.Add(*this, [this](const AdInfo& i) { OnDisplayed(i); });
    a.DisplayFailed.Add(*this, [this](const AdInfo& i, const AdError& e) { OnDisplayFailed(i, e); });
    a.Clicked.Add(*this, [this](const AdInfo& i) { OnClicked(i); });
    a.Hidden.Add(*this, [this](const AdInfo& i) { OnHidden(i); });
    a.RewardReceived.Add(*this, [this](const AdInfo&, const AdReward&) { OnRewardReceived(); });
    a.RevenuePaid.Add(*this, [this](const AdInfo& i) { OnRevenuePaid(i); });
    a.FullScreenAdShowingChanged.Add(*this, [this](bool showing) { OnFullScreenAdShowing(showing); });
}

void AdManager::OnSdkInitialized() {
    RequestRewardBasedVideo();
    if (isAutoLoadFull) RequestFull();
    RequestBanner();
    if (tuning.Current().IsBannerInStart && !IsHideBanner) {
        Log::Info("IsBannerInStart");
        ShowBanner();
    }
    if (tuning.Current().IsUseAppOpenAd) RequestAppOpen();
    IsAdsInited = true;
    StartCoroutine(AllowRemoteConfigLater());
}

Routine AdManager::AllowRemoteConfigLater() {
    co_await WaitForSecondsRealtime(1.f);
    CanInitAnalytics = true;
}

Routine AdManager::HookRemoteConfig() {
    co_await WaitUntil([] { return RemoteConfigManager::Ins != nullptr; });
    RemoteConfigManager::Ins->OnFetchComplete.Add(*this, [this] { OnRemoteConfigComplete(); });
}

void AdManager::OnRemoteConfigComplete() {
    const RemoteConfigValue remote = GetWorld().Service<Sdks>().RemoteConfig().GetValue(androidRemoteConfigKey);
    const std::string value = MyAPIExtention::CheckCorrect(remote.AsString());
    Log::Info("Key " + androidRemoteConfigKey + ": " + value);
    tuning.ApplyRemote(value, androidRemoteConfigKey, remote.Source() == RemoteValueSource::Remote, Store());
}

// --- the frequency questions -----------------------------------------------------------------

bool AdManager::CanShowFull() const {
    return IsAdsInited && GameTime() - lastTimeShowFull >= tuning.Current().TimeBetweenShowFull;
}

bool AdManager::HaveShowFull() const { return IsAdsInited && Ads().IsReady(AdFormat::Interstitial); }

bool AdManager::IsRewardVideoAvailable() const { return Ads().IsReady(AdFormat::Rewarded); }

void AdManager::ResetShowFullTime() { lastTimeShowFull = GameTime(); }

// --- interstitial ----------------------------------------------------------------------------

void AdManager::RequestFull() {
    if (numClickFull >= tuning.Current().MaxClickFull || Ads().IsReady(AdFormat::Interstitial)) return;
    Ads().Load(AdFormat::Interstitial, curIdSetting.FULL_ID);
}

void AdManager::WaitLoadFull() {
    // The retry after a failure does not look at the click limit.
    Ads().Load(AdFormat::Interstitial, curIdSetting.FULL_ID);
}

void AdManager::ShowFull(const std::string& location, std::function<void()> callback) {
    bool wasPending = false;
    auto replaced = OnFullClosed.Replace(std::move(callback), wasPending);
    if (wasPending && replaced) StartCoroutine(AnswerReplaced(std::move(replaced)));
    if (IsAdsInited) {
        const bool loaded = Ads().IsReady(AdFormat::Interstitial);
        if (LogEventManager::Ins) LogEventManager::Ins->OnCallShowInterstitialAds(loaded, location);
        if (GameTime() - lastTimeShowFull >= tuning.Current().TimeBetweenShowFull && loaded) {
            isAdsLeaveApp = true;
            lastTimeShowFull = GameTime();
            Ads().Show(AdFormat::Interstitial, location);
            return;
        }
    }
    StartCoroutine(CompleteMethod(&OnFullClosed, OnFullClosed.Ticket()));
}

Routine AdManager::CompleteMethod(AdCallbackSlot<>* slot, uint64_t ticket) {
    Log::Info("StartCompleteMethod");
    co_await NextFrame{};
    slot->Answer(ticket);
}

Routine AdManager::AnswerReplaced(std::function<void()> fn) {
    co_await NextFrame{};
    fn();
}

// --- app-open ----------------------------------------------------------------------------------

void AdManager::RequestAppOpen() { Ads().Load(AdFormat::AppOpen, curIdSetting.AOA_ID); }

void AdManager::ShowAppOpen(const std::string& pos, std::function<void()> callback) {
    bool wasPending = false;
    auto replaced = OnAOAClosed.Replace(std::move(callback), wasPending);
    if (wasPending && replaced) StartCoroutine(AnswerReplaced(std::move(replaced)));
    if (Ads().IsReady(AdFormat::AppOpen)) {
        Ads().Show(AdFormat::AppOpen, pos);
        isAdsLeaveApp = true;
    } else {
        OnAOAClosed.AnswerNow();
    }
}

// --- rewarded video --------------------------------------------------------------------------

void AdManager::RequestRewardBasedVideo() {
    if (numClickReward >= tuning.Current().MaxClickVideo || Ads().IsReady(AdFormat::Rewarded)) return;
    Ads().Load(AdFormat::Rewarded, curIdSetting.REWARD_ID);
}

void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    bool wasPending = false;
    auto replaced = OnCompleteMethod.Replace(std::move(callback), wasPending);
    if (wasPending && replaced) StartCoroutine(AnswerReplacedVideo(std::move(replaced)));
    triggerCompleteMethod = true;
    const bool loaded = Ads().IsReady(AdFormat::Rewarded);
    if (LogEventManager::Ins) LogEventManager::Ins->OnCallShowRewardedVideoAds(loaded, location);
    if (loaded) {
        isAdsLeaveApp = true;
        Ads().Show(AdFormat::Rewarded, location);
        return;
    }
    if (!curIdSetting.REWARD_ID.empty()) Ads().Load(AdFormat::Rewarded, curIdSetting.REWARD_ID);
    triggerCompleteMethod = false;
    OnCompleteMethod.AnswerNow(false);
}

Routine AdManager::AnswerVideo(uint64_t ticket, bool result) {
    co_await NextFrame{};
    OnCompleteMethod.Answer(ticket, result);
}

Routine AdManager::AnswerReplacedVideo(std::function<void(bool)> fn) {
    co_await NextFrame{};
    fn(false);
}

void AdManager::OnRewardReceived() {
    triggerCompleteMethod = false;
    RequestRewardBasedVideo();
    StartCoroutine(AnswerVideo(OnCompleteMethod.Ticket(), true));
    CountMilestone(numRewardShowed, NumRewardShowedKey, false);
}

// --- banner ----------------------------------------------------------------------------------

void AdManager::RequestBanner() {
    if (numClickBanner >= tuning.Current().MaxClickBanner) {
        Log::Info("RequestCan'tRequest");
        return;
    }
    if (bannerCreated) return;  // one banner per run; it refreshes itself
    Ads().CreateBanner(curIdSetting.BANNER_ID, BannerPosition::BottomCenter,
                       BannerBackground(tuning.Current().BannerColor));
    bannerCreated = !curIdSetting.BANNER_ID.empty();
}

void AdManager::ShowBanner() {
    if (!tuning.Current().IsShowBanner) {
        Log::Info("Can't Show Banner");
        return;
    }
    if (numClickBanner >= tuning.Current().MaxClickBanner) {
        Log::Info("Can't Request Banner");
        return;
    }
    bannerLoaded = false;
    Log::Info("ShowBanner");
    if (bannerCreated) Ads().ShowBanner();
}

void AdManager::HideBanner() {
    if (IsAdsInited) {
        if (bannerCreated) Ads().HideBanner();
    } else {
        IsHideBanner = true;
    }
}

// --- notifications -----------------------------------------------------------------------------

std::string AdManager::AdLine(const char* what, const AdInfo& info) const {
    return std::string(what) + " " + curIdSetting.FULL_ID + " " + info.NetworkName + " " +
           std::string(AdFormatName(info.Format)) + " " + info.AdUnitId;
}

void AdManager::OnLoaded(const AdInfo& info) {
    switch (info.Format) {
        case AdFormat::Interstitial:
            curRetryFull = 0;
            Log::Info(AdLine("AdLoaded", info));
            break;
        case AdFormat::Rewarded:
            currentRetryRewardedVideo = 0;
            break;
        case AdFormat::AppOpen:
            if (!showFirstOpen) {
                // The launch decision: show it now, and let remote configuration start.
                ShowAppOpen("", {});
                CanInitAnalytics = true;
                showFirstOpen = true;
            }
            break;
        case AdFormat::Banner:
            bannerLoaded = true;
            break;
    }
}

void AdManager::OnLoadFailed(const AdInfo& info, const AdError& error) {
    switch (info.Format) {
        case AdFormat::Interstitial: {
            Log::Info("Interstitial AppLovin load failed");
            ++curRetryFull;
            // 2, 4, 8, 16, 32, 64, 64... game seconds.
            const float delay = static_cast<float>(1 << std::min(6, curRetryFull));
            Invoke("WaitLoadFull", delay, [this] { WaitLoadFull(); });
            break;
        }
        case AdFormat::Rewarded:
            Log::Info("Rewarded ad failed to load with error code: " + std::string(AdErrorCodeName(error.Code)));
            if (currentRetryRewardedVideo < maxRetryCount) {
                ++currentRetryRewardedVideo;
                Ads().Load(AdFormat::Rewarded, curIdSetting.REWARD_ID);
            }
            break;
        case AdFormat::AppOpen:
            Log::Info("LoadAOAFailed");
            if (!showFirstOpen) {
                CanInitAnalytics = true;
                showFirstOpen = true;
            }
            RequestAppOpen();
            break;
        case AdFormat::Banner:
            Log::Info("FailLoadBanner");
            bannerLoaded = false;
            break;
    }
}

void AdManager::OnDisplayed(const AdInfo& info) {
    switch (info.Format) {
        case AdFormat::Interstitial:
            Log::Info(AdLine("AdDisplayed", info));
            break;
        case AdFormat::Rewarded:
            Log::Info("ShowReward");
            break;
        case AdFormat::AppOpen:
            Log::Info("ShowAOA");
            break;
        case AdFormat::Banner:
            break;
    }
}

void AdManager::OnDisplayFailed(const AdInfo& info, const AdError& error) {
    switch (info.Format) {
        case AdFormat::Interstitial:
            Log::Error(error.Message);
            if (isAutoLoadFull) RequestFull();
            StartCoroutine(CompleteMethod(&OnFullClosed, OnFullClosed.Ticket()));
            break;
        case AdFormat::Rewarded:
            Log::Info("Rewarded ad failed to display with error code: " + std::string(AdErrorCodeName(error.Code)));
            Ads().Load(AdFormat::Rewarded, curIdSetting.REWARD_ID);
            // A video that never reaches the screen will never be closed either: answer now.
            if (triggerCompleteMethod) {
                triggerCompleteMethod = false;
                StartCoroutine(AnswerVideo(OnCompleteMethod.Ticket(), false));
            }
            break;
        case AdFormat::AppOpen:
            Log::Info("ShowAOAFailed");
            RequestAppOpen();
            StartCoroutine(CompleteMethod(&OnAOAClosed, OnAOAClosed.Ticket()));
            break;
        case AdFormat::Banner:
            break;
    }
}

void AdManager::OnClicked(const AdInfo& info) {
    isAdsLeaveApp = true;
    switch (info.Format) {
        case AdFormat::Interstitial:
            ++numClickFull;
            break;
        case AdFormat::Rewarded:
            ++numClickReward;
            break;
        case AdFormat::Banner:
            ++numClickBanner;
            if (numClickBanner == tuning.Current().MaxClickBanner) HideBanner();
            break;
        case AdFormat::AppOpen:
            break;
    }
}

void AdManager::OnHidden(const AdInfo& info) {
    switch (info.Format) {
        case AdFormat::Interstitial:
            if (isAutoLoadFull) RequestFull();
            StartCoroutine(CompleteMethod(&OnFullClosed, OnFullClosed.Ticket()));
            CountMilestone(numInterShowed, NumInterShowedKey, true);
            break;
        case AdFormat::Rewarded:
            RequestRewardBasedVideo();
            // Closed before the reward (or without one): the caller gets false.
            if (triggerCompleteMethod) StartCoroutine(AnswerVideo(OnCompleteMethod.Ticket(), false));
            break;
        case AdFormat::AppOpen:
            RequestAppOpen();
            isAOAOff = true;
            StartCoroutine(CompleteMethod(&OnAOAClosed, OnAOAClosed.Ticket()));
            break;
        case AdFormat::Banner:
            break;
    }
}

void AdManager::CountMilestone(int& counter, const char* key, bool interstitial) {
    if (counter > MilestoneCount - 1) return;
    ++counter;
    Store().SetInt(key, counter);
    if (counter != MilestoneCount || !LogEventManager::Ins) return;
    if (interstitial)
        LogEventManager::Ins->OnInterstitialNumReach(MilestoneCount);
    else
        LogEventManager::Ins->OnRewardedVideoNumReach(MilestoneCount);
}

void AdManager::OnRevenuePaid(const AdInfo& info) {
    if (!LogEventManager::Ins) return;
    LogEventManager::Ins->OnAdsRevenuePaid(info);
    LogEventManager::Ins->OnAdsRevenueAttribution(info);
}

void AdManager::OnFullScreenAdShowing(bool showing) {
    if (showing == suspendedByAd) return;
    suspendedByAd = showing;
    Log::Info(showing ? "Full-screen ad up: the game is paused below it" : "Full-screen ad closed: the game goes on");
    GetWorld().SetSuspended(showing);
    GetWorld().SetApplicationPause(showing);
}

// --- return to the game --------------------------------------------------------------------------

void AdManager::OnApplicationPause(bool paused) {
    if (!hasTuning || !tuning.Current().IsRefocusShowAds) return;
    // A resume while an ad still covers the game (the window shown again during it) is no return.
    if (paused || suspendedByAd) return;
    const DateTime now = GetWorld().GetWallClock().Now();
    if (now.SecondsSince(lastTimeRefocusShow) < tuning.Current().TimeBetweenRefocusShow) return;
    if (isAdsLeaveApp) {
        // The player was away because of an ad: not a real return.
        isAdsLeaveApp = false;
        return;
    }
    if (tuning.Current().IsUseAppOpenAd)
        ShowAppOpen("", {});
    else
        ShowFull(AdLocation::AppUnpause, {});
    lastTimeRefocusShow = now;
    Store().SetString(LastTimeRefocusShowKey, now.ToRoundTrip());
}

// --- automation and state ------------------------------------------------------------------------

void AdManager::ConnectAutomation(AutomationHooks& hooks) {
    hooks.ShowAd = [](AdShowKind kind, const std::string& placement) -> AdShowResult {
        if (!Ins) return {false, "no AdManager is running"};
        Ins->scriptAnswers.Ask(*Ins, Ins->GetWorld(), kind, placement);
        return {};
    };
}

OrderedJson AdManager::ToState() const {
    OrderedJson j;
    j["IsAdsInited"] = IsAdsInited;
    j["CanInitAnalytics"] = CanInitAnalytics;
    j["hasSdkKey"] = !curIdSetting.SDK_KEY.empty();
    const AdNetwork& a = GetWorld().Service<Sdks>().Ads();
    j["loaded"] = {{"interstitial", a.IsReady(AdFormat::Interstitial)},
                   {"rewarded", a.IsReady(AdFormat::Rewarded)},
                   {"app_open", a.IsReady(AdFormat::AppOpen)},
                   {"banner", bannerLoaded}};
    j["NumInterShowed"] = numInterShowed;
    j["NumRewardShowed"] = numRewardShowed;
    j["numClickBanner"] = numClickBanner;
    j["numClickFull"] = numClickFull;
    j["numClickReward"] = numClickReward;
    j["curRetryFull"] = curRetryFull;
    j["currentRetryRewardedVideo"] = currentRetryRewardedVideo;
    j["lastTimeShowFull"] = lastTimeShowFull;
    j["canShowFull"] = CanShowFull();
    j["lastTimeRefocusShow"] = lastTimeRefocusShow.ToRoundTrip();
    j["isAdsLeaveApp"] = isAdsLeaveApp;
    j["isAOAOff"] = isAOAOff;
    j["showFirstOpen"] = showFirstOpen;
    j["IsHideBanner"] = IsHideBanner;
    j["gameSuspended"] = suspendedByAd;
    j["pending"] = {
        {"full", OnFullClosed.Pending()}, {"appOpen", OnAOAClosed.Pending()}, {"rewarded", OnCompleteMethod.Pending()}};
    j["tuningSource"] = tuning.Source();
    j["tuning"] = tuning.Current().ToJsonValue();
    j["answers"] = scriptAnswers.ToJson();
    return j;
}

}  // namespace hideout
