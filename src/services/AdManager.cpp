/*
 * Runs ads from the start of the network to the answer each caller gets. Awake prepares tuning and
 * identifiers, subscribes to the network and starts it; from then on notifications move each
 * format's load slot and lead to the next load or a delayed retry. A show call parks its callback
 * in an AdCallbackSlot, to be run when the ad pays, closes, fails or cannot be shown. Delayed
 * answers carry the ticket taken when they were decided, so a newer call makes them void. Click
 * counts and the interval between interstitials limit what is requested and shown.
 */
#include "services/AdManager.h"

#include <algorithm>

#include "data/GameplayConstantZuro.h"
#include "data/PlayerSettings.h"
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

// The later initialisers read options, not o, which has been moved from. Members are initialised
// in the order of their declaration, so options has to be declared before tuning and the two
// copies.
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
    // When the claim fails nothing below runs: this object subscribes to nothing, starts no
    // network and leaves hasTuning unset, which OnApplicationPause checks.
    if (!ClaimInstance(Ins, this, true)) return;
    returns.Attach(GetWorld());
    // This build is the Android one: its tuning is the built-in one, its identifiers those of
    // config/ads.json.
    tuning.LoadStored(Store());
    hasTuning = true;
    curIdSetting = AdsIdSetting::From(GetWorld().Service<Sdks>().AdConfig());
    // Ads follow the player's consent: personalised only after a yes, from the next request on.
    GetWorld().Service<PlayerSettings>().OnConsentChange.Add(*this, [this](bool on) {
        Log::Info("Ads personalised: {}", on ? "yes" : "no");
        Ads().SetPersonalisedAds(on);
    });
    // Needs the tuning and identifiers set above: InitAds reads the show interval from one and the
    // SDK key from the other.
    InitAds();
    StartCoroutine(HookRemoteConfig());
}

void AdManager::Start() {
    // The counts go on from earlier runs, so a milestone is reached once per stored count and not
    // once per run.
    numInterShowed = Store().GetInt(NumInterShowedKey, 0);
    numRewardShowed = Store().GetInt(NumRewardShowedKey, 0);
}

void AdManager::OnDestroy() {
    // An object that did not claim Ins never attached returns, so it must not release it.
    if (Ins == this) returns.Release();
    ReleaseInstance(Ins, this);
}

void AdManager::InitAds() {
    Log::Info("InitAds");
    returns.LoadLastReturn();
    // The interval starts expired: the first interstitial may show at once.
    lastTimeShowFull = GameTime() - tuning.Current().TimeBetweenShowFull;
    Log::Info("AdsInited");
    if (curIdSetting.SDK_KEY.empty()) return;  // no key: no ads at all
    // Before Initialize, so that the Initialized notification finds its handler even if it is sent
    // during that call.
    Subscribe();
    // The network's data-processing options ("LDU", country 0, state 0) have no counterpart in
    // the network interface; what it has is whether ads may be personalised.
    Ads().SetPersonalisedAds(GetWorld().Service<PlayerSettings>().IsConsentOn());
    Ads().Initialize(curIdSetting.SDK_KEY);
}

void AdManager::Subscribe() {
    // Once, for every format: subscribing again on each request would answer a caller twice.
    if (subscribed) return;
    // Set before the handlers are added; from here on a second call changes nothing.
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
    a.FullScreenAdShowingChanged.Add(*this, [this](bool showing) { returns.OnFullScreenAdShowing(showing); });
}

void AdManager::OnSdkInitialized() {
    RequestRewardBasedVideo();
    if (isAutoLoadFull) RequestFull();
    RequestBanner();
    // A HideBanner call made before this point could only set IsHideBanner, and this is where it
    // takes effect. ShowBanner does nothing without a banner, so RequestBanner has to come first.
    if (tuning.Current().IsBannerInStart && !IsHideBanner) {
        Log::Info("IsBannerInStart");
        ShowBanner();
    }
    if (tuning.Current().IsUseAppOpenAd) RequestAppOpen();
    // Opens CanShowFull, HaveShowFull and the showing branch of ShowFull, all of which refuse
    // until now.
    IsAdsInited = true;
    StartCoroutine(AllowRemoteConfigLater());
}

// CanInitAnalytics is raised by whichever comes first: the options, this wait of one second, or
// the first app-open load result in OnLoaded or OnLoadFailed.
Routine AdManager::AllowRemoteConfigLater() {
    co_await WaitForSecondsRealtime(1.f);
    CanInitAnalytics = true;
}

Routine AdManager::HookRemoteConfig() {
    // The other manager may not exist yet when Awake runs, and the next line dereferences it.
    co_await WaitUntil([] { return RemoteConfigManager::Ins != nullptr; });
    RemoteConfigManager::Ins->OnFetchComplete.Add(*this, [this] { OnRemoteConfigComplete(); });
}

// Can run in the middle of a session, so the other methods read tuning.Current() at each use and
// keep no copies of its limits.
void AdManager::OnRemoteConfigComplete() {
    const RemoteConfigValue remote = GetWorld().Service<Sdks>().RemoteConfig().GetValue(androidRemoteConfigKey);
    const std::string value = MyAPIExtention::CheckCorrect(remote.AsString());
    Log::Info("Key {}: {}", androidRemoteConfigKey, value);
    tuning.ApplyRemote(value, androidRemoteConfigKey, remote.Source() == RemoteValueSource::Remote, Store());
}

// --- the frequency questions -----------------------------------------------------------------

bool AdManager::CanShowFull() const {
    // Looks at the interval only, not at whether an ad is loaded. With an interval of 30 s and a
    // last show at 100 s this is false at 129 s and true at 130 s.
    return IsAdsInited && GameTime() - lastTimeShowFull >= tuning.Current().TimeBetweenShowFull;
}

bool AdManager::HaveShowFull() const { return IsAdsInited && Ads().IsReady(AdFormat::Interstitial); }

bool AdManager::IsRewardVideoAvailable() const { return Ads().IsReady(AdFormat::Rewarded); }

// Puts the next interstitial a full interval away without showing one.
void AdManager::ResetShowFullTime() { lastTimeShowFull = GameTime(); }

// --- interstitial ----------------------------------------------------------------------------

// --- loading, per format ----------------------------------------------------------------------

const std::string& AdManager::UnitId(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return curIdSetting.FULL_ID;
        case AdFormat::Rewarded:
            return curIdSetting.REWARD_ID;
        case AdFormat::AppOpen:
            return curIdSetting.AOA_ID;
        case AdFormat::Banner:
            break;
    }
    return curIdSetting.BANNER_ID;
}

// Loads without checking any limit; the Request methods do that. Cancelling the scheduled retry
// keeps a direct load, such as the one in ShowRewardedVideo, from being followed by a second. The
// slot is set to Loading before the network is called, so an answer given during the call is not
// overwritten.
void AdManager::Load(AdFormat format, std::string_view why) {
    AdLoadSlot& slot = SlotOf(format);
    CancelInvoke(slot.RetryCallName());
    slot.Set(AdSlotState::Loading, why);
    Ads().Load(format, UnitId(format));
}

// The slot counts the failure and returns the wait, for example 8 s after the third in a row.
// Cancelling before Invoke leaves one scheduled retry per format.
void AdManager::RetryLater(AdFormat format) {
    AdLoadSlot& slot = SlotOf(format);
    const double delay = slot.Failed(GameTime());
    CancelInvoke(slot.RetryCallName());
    // The retry does not look at the click limits.
    Invoke(slot.RetryCallName(), static_cast<float>(delay), [this, format] { Load(format, "retry"); });
}

// --- interstitial ----------------------------------------------------------------------------

void AdManager::RequestFull() {
    // At the click limit no new load is requested, and an ad that is ready is kept and not loaded
    // over.
    if (numClickFull >= tuning.Current().MaxClickFull || Ads().IsReady(AdFormat::Interstitial)) return;
    // A load under way or a retry already scheduled goes on as it is.
    const AdSlotState state = SlotOf(AdFormat::Interstitial).State();
    if (state == AdSlotState::Loading || state == AdSlotState::WaitingToRetry) return;
    Load(AdFormat::Interstitial, "request");
}

// The callback goes into OnFullClosed first, whatever happens next. If an ad is shown, OnHidden or
// OnDisplayFailed leads to the answer; otherwise CompleteMethod gives it one frame later. The
// caller therefore continues in both cases and is not told which it was.
void AdManager::ShowFull(const std::string& location, std::function<void()> callback) {
    bool wasPending = false;
    auto replaced = OnFullClosed.Replace(std::move(callback), wasPending);
    // The slot now belongs to the new call, so the replaced callback is moved into a coroutine of
    // its own. A replaced call without a callback needs no answer.
    if (wasPending && replaced) StartCoroutine(AnswerReplaced(std::move(replaced)));
    if (IsAdsInited) {
        const bool loaded = Ads().IsReady(AdFormat::Interstitial);
        if (LogEventManager::Ins) LogEventManager::Ins->OnCallShowInterstitialAds(loaded, location);
        if (GameTime() - lastTimeShowFull >= tuning.Current().TimeBetweenShowFull && loaded) {
            returns.LeaveForAd();
            // The interval runs from the start of the show, not from the close, so time spent in
            // the ad counts towards it.
            lastTimeShowFull = GameTime();
            SlotOf(AdFormat::Interstitial).Set(AdSlotState::Showing, location);
            Ads().Show(AdFormat::Interstitial, location);
            // No answer here: the callback waits for the close or the display failure.
            return;
        }
    }
    // Reached when the network is not initialised, the interval has not passed or no ad is loaded.
    StartCoroutine(CompleteMethod(&OnFullClosed, OnFullClosed.Ticket()));
}

// The ticket is taken by the caller, before the frame passes. If it was 5 and another show call
// has made it 6 by then, Answer(5) does nothing and the newer callback stays pending.
Routine AdManager::CompleteMethod(AdCallbackSlot<>* slot, uint64_t ticket) {
    Log::Info("StartCompleteMethod");
    co_await NextFrame{};
    slot->Answer(ticket);
}

// fn is taken by value so that the coroutine owns it after the caller has returned. It must not be
// empty, as calling an empty std::function throws; the callers check that.
Routine AdManager::AnswerReplaced(std::function<void()> fn) {
    co_await NextFrame{};
    fn();
}

// --- app-open ----------------------------------------------------------------------------------

void AdManager::RequestAppOpen() {
    // App-open ads have no click limit, and OnClicked counts nothing for them; only a load under
    // way or a waiting retry holds a request back.
    const AdSlotState state = SlotOf(AdFormat::AppOpen).State();
    if (state == AdSlotState::Loading || state == AdSlotState::WaitingToRetry) return;
    Load(AdFormat::AppOpen, "request");
}

// Unlike ShowFull this asks for no interval, and without a ready ad it runs the callback before
// returning instead of a frame later. Callers must be prepared for both.
void AdManager::ShowAppOpen(const std::string& pos, std::function<void()> callback) {
    bool wasPending = false;
    auto replaced = OnAOAClosed.Replace(std::move(callback), wasPending);
    if (wasPending && replaced) StartCoroutine(AnswerReplaced(std::move(replaced)));
    if (Ads().IsReady(AdFormat::AppOpen)) {
        // Set leaves out an empty reason, so an empty pos is logged as "app open"; the network
        // still gets pos itself.
        SlotOf(AdFormat::AppOpen).Set(AdSlotState::Showing, pos.empty() ? "app open" : pos);
        Ads().Show(AdFormat::AppOpen, pos);
        returns.LeaveForAd();
    } else {
        OnAOAClosed.AnswerNow();
    }
}

// --- rewarded video --------------------------------------------------------------------------

void AdManager::RequestRewardBasedVideo() {
    // The guards of RequestFull with the rewarded video's own click count. One video can bring two
    // calls, from OnRewardReceived and from OnHidden; the second finds the load under way or the
    // ad ready and leaves it alone.
    if (numClickReward >= tuning.Current().MaxClickVideo || Ads().IsReady(AdFormat::Rewarded)) return;
    const AdSlotState state = SlotOf(AdFormat::Rewarded).State();
    if (state == AdSlotState::Loading || state == AdSlotState::WaitingToRetry) return;
    Load(AdFormat::Rewarded, "request");
}

void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    bool wasPending = false;
    auto replaced = OnCompleteMethod.Replace(std::move(callback), wasPending);
    if (wasPending && replaced) StartCoroutine(AnswerReplacedVideo(std::move(replaced)));
    // True while the video asked for still owes its answer. The reward or a failed display clears
    // it, and OnHidden reads it to tell whether the video closed without paying.
    triggerCompleteMethod = true;
    const bool loaded = Ads().IsReady(AdFormat::Rewarded);
    if (LogEventManager::Ins) LogEventManager::Ins->OnCallShowRewardedVideoAds(loaded, location);
    if (loaded) {
        returns.LeaveForAd();
        SlotOf(AdFormat::Rewarded).Set(AdSlotState::Showing, location);
        Ads().Show(AdFormat::Rewarded, location);
        return;
    }
    // The player asked for one: load now, also when a retry is waiting.
    if (!curIdSetting.REWARD_ID.empty() && SlotOf(AdFormat::Rewarded).State() != AdSlotState::Loading)
        Load(AdFormat::Rewarded, "asked for");
    // Cleared before the callback runs: a callback that asks for another video sets the flag
    // again, and clearing it afterwards would lose that.
    triggerCompleteMethod = false;
    OnCompleteMethod.AnswerNow(false);
}

Routine AdManager::AnswerVideo(uint64_t ticket, bool result) {
    co_await NextFrame{};
    OnCompleteMethod.Answer(ticket, result);
}

// The counterpart of AnswerReplaced for videos: the replaced caller is told false, so it grants
// nothing.
Routine AdManager::AnswerReplacedVideo(std::function<void(bool)> fn) {
    co_await NextFrame{};
    fn(false);
}

void AdManager::OnRewardReceived() {
    // Cleared here so that the close that follows finds it false and does not start a second
    // answer.
    triggerCompleteMethod = false;
    RequestRewardBasedVideo();
    StartCoroutine(AnswerVideo(OnCompleteMethod.Ticket(), true));
    // Videos are counted when they pay, interstitials in OnHidden when they close.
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
    // With an empty id this stays false, and ShowBanner and an initialised HideBanner then stop
    // before they reach the network.
    bannerCreated = !curIdSetting.BANNER_ID.empty();
    if (bannerCreated) SlotOf(AdFormat::Banner).Set(AdSlotState::Loading, "created");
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
    // A call made before RequestBanner has created the banner ends here and is not kept for later.
    if (!bannerCreated) return;
    SlotOf(AdFormat::Banner).Set(AdSlotState::Showing, "shown");
    Ads().ShowBanner();
}

// Before initialisation there is no banner to hide, so the wish is kept in IsHideBanner for
// OnSdkInitialized. Afterwards a shown banner goes back to Ready if it has an ad and to Loading if
// not.
void AdManager::HideBanner() {
    if (IsAdsInited) {
        if (!bannerCreated) return;
        AdLoadSlot& banner = SlotOf(AdFormat::Banner);
        if (banner.State() == AdSlotState::Showing)
            banner.Set(Ads().IsReady(AdFormat::Banner) || bannerLoaded ? AdSlotState::Ready : AdSlotState::Loading,
                       "hidden");
        Ads().HideBanner();
    } else {
        IsHideBanner = true;
    }
}

// --- notifications -----------------------------------------------------------------------------

std::string AdManager::AdLine(const char* what, const AdInfo& info) const {
    return fmt::format("{} {} {} {} {}", what, curIdSetting.FULL_ID, info.NetworkName, AdFormatName(info.Format),
                       info.AdUnitId);
}

void AdManager::OnLoaded(const AdInfo& info) {
    // The slot is updated before the switch, because the app-open case may show the ad at once and
    // set Showing; a later Loaded() would turn that back into Ready.
    AdLoadSlot& slot = SlotOf(info.Format);
    // A banner that refreshes while shown stays Showing.
    if (!(info.Format == AdFormat::Banner && slot.State() == AdSlotState::Showing)) slot.Loaded();
    switch (info.Format) {
        case AdFormat::Interstitial:
            Log::Info(AdLine("AdLoaded", info));
            break;
        case AdFormat::Rewarded:
            break;
        case AdFormat::AppOpen:
            // Only the first app-open ad shows itself on loading. Later ones wait in Ready until
            // ShowAppOpen is called.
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
        case AdFormat::Interstitial:
            Log::Info("Interstitial AppLovin load failed");
            RetryLater(info.Format);
            break;
        case AdFormat::Rewarded:
            Log::Info("Rewarded ad failed to load with error code: {}", AdErrorCodeName(error.Code));
            RetryLater(info.Format);
            break;
        case AdFormat::AppOpen:
            Log::Info("LoadAOAFailed");
            // A failed first load uses up the launch decision too, so an ad that a retry brings
            // later does not open over a game already being played.
            if (!showFirstOpen) {
                CanInitAnalytics = true;
                showFirstOpen = true;
            }
            RetryLater(info.Format);
            break;
        case AdFormat::Banner:
            // The network refreshes the banner on its own cycle; a failed refresh keeps its ad.
            Log::Info("FailLoadBanner");
            bannerLoaded = false;
            break;
    }
}

void AdManager::OnDisplayed(const AdInfo& info) {
    // The show call has normally set Showing already, and then Set returns without a second log
    // line.
    if (IsFullScreen(info.Format)) SlotOf(info.Format).Set(AdSlotState::Showing);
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
    if (IsFullScreen(info.Format) && SlotOf(info.Format).State() == AdSlotState::Showing)
        SlotOf(info.Format).Set(AdSlotState::Idle, "display failed");
    switch (info.Format) {
        case AdFormat::Interstitial:
            Log::Error(error.Message);
            if (isAutoLoadFull) RequestFull();
            // The show call returned without answering, so the failure has to lead to the answer,
            // with the ticket as it stands now.
            StartCoroutine(CompleteMethod(&OnFullClosed, OnFullClosed.Ticket()));
            break;
        case AdFormat::Rewarded:
            Log::Info("Rewarded ad failed to display with error code: {}", AdErrorCodeName(error.Code));
            // Loads directly, without the click limit and ready check of RequestRewardBasedVideo.
            Load(AdFormat::Rewarded, "after a failed display");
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
    // Called for every format, banners included, since a click can take the player out of the
    // game.
    returns.LeaveForAd();
    switch (info.Format) {
        case AdFormat::Interstitial:
            ++numClickFull;
            break;
        case AdFormat::Rewarded:
            ++numClickReward;
            break;
        case AdFormat::Banner:
            ++numClickBanner;
            // Equality hides the banner once, on the click that reaches the limit: with a limit of
            // 3, on the third. After that ShowBanner and RequestBanner refuse by themselves.
            if (numClickBanner == tuning.Current().MaxClickBanner) HideBanner();
            break;
        case AdFormat::AppOpen:
            break;
    }
}

void AdManager::OnHidden(const AdInfo& info) {
    // (A rewarded video loads its successor as soon as it has paid: that load goes on.)
    if (IsFullScreen(info.Format) && SlotOf(info.Format).State() == AdSlotState::Showing)
        SlotOf(info.Format).Set(AdSlotState::Idle, "closed");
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
            // The ads shown at launch and on return have no callback but still count as pending;
            // this answer clears them.
            StartCoroutine(CompleteMethod(&OnAOAClosed, OnAOAClosed.Ticket()));
            break;
        case AdFormat::Banner:
            break;
    }
}

// Counts up to MilestoneCount and then stops. If it were 10, the tenth call would store 10 and
// report it, and the eleventh would return at the first line. Each step is stored, so the count
// survives a restart.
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
    // Without a log manager the revenue notification is dropped, not queued.
    if (!LogEventManager::Ins) return;
    LogEventManager::Ins->OnAdsRevenuePaid(info);
    LogEventManager::Ins->OnAdsRevenueAttribution(info);
}

// --- return to the game --------------------------------------------------------------------------

void AdManager::OnApplicationPause(bool paused) {
    // The pause handler below needs tuning values, which are there only once Awake has loaded
    // them.
    if (!hasTuning) return;
    // The lambda only picks the format; whether and when it runs is left to returns. The
    // interstitial still has to pass the interval in ShowFull. Neither call passes a callback, as
    // nothing here waits for the ad to close.
    returns.OnApplicationPause(paused, tuning.Current(), [this] {
        if (tuning.Current().IsUseAppOpenAd)
            ShowAppOpen("", {});
        else
            ShowFull(AdLocation::AppUnpause, {});
    });
}

}  // namespace hideout
