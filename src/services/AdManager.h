#pragma once
// The game's only door to the ad network: it starts the SDK, keeps one interstitial, one
// rewarded video and (optionally) one app-open ad loaded, shows the bottom banner, and offers
// screens ShowFull (an interstitial at a natural break) and ShowRewardedVideo (a video that earns
// a reward). Single instance `Ins`, kept across scene loads; callers check it exists and grant
// rewards directly when it does not.
//
// Rules:
//  - Interstitials: at least TimeBetweenShowFull seconds of GAME time apart (a paused game does
//    not count towards it); the first one after launch may show at once.
//  - Return ad: when the application resumes, at least TimeBetweenRefocusShow seconds of WALL-
//    CLOCK time after the last one, and not when the player was away because of an ad.
//  - Every ShowFull and ShowRewardedVideo call gets exactly one answer, on the main thread, one
//    frame after the ad closes, fails or is refused -- except the immediate false of a video that
//    is not loaded. A call that replaces one still pending answers the replaced one first (as
//    if nothing was shown); a video that fails to display answers false.
//  - A full-screen ad pauses the game below it, and a return to the game may show an ad: both
//    are AdReturnToGame's, which this manager owns and feeds.
//  - Each format is in one state at a time (AdLoadSlot: Idle, Loading, Ready, Showing,
//    WaitingToRetry), every change logged; a failed load of any full-screen format is retried
//    after the one bounded back-off of AdRetryPolicy (2, 4, 8 ... 64 s of game time).
//
// Persisted: "AdsSetting" (the tuning JSON in force, "O" = none), "NumInterShowed" and
// "NumRewardShowed" (milestone counters, 0..3), "LastTimeRefocusShow" (round-trip date-time).
// The SDK key and ad unit ids come from assets/config/ads.json (Sdks::AdConfig()).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/AutomationHooks.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/sdk/AdTypes.h"
#include "platform/storage/Json.h"
#include "services/AdAnswerLog.h"
#include "services/AdCallbackSlot.h"
#include "services/AdLoadSlot.h"
#include "services/AdReturnToGame.h"
#include "services/AdsIdSetting.h"
#include "services/AdsRemoteSetting.h"
#include "services/AdsTuning.h"

namespace hideout {

class AdNetwork;
class KeyValueStore;

// The values set in the editor (assets/config/services.json, "ads").
struct AdManagerOptions {
    AdsRemoteSetting AndroidSetting;                      // the built-in tuning in force on this build
    AdsRemoteSetting IosSetting;                          // kept for the other platform, never selected
    bool IsAutoLoadFull = true;                           // load interstitials at SDK start and after each one
    bool CanInitAnalytics = false;                        // start value of the flag remote configuration waits for
    bool IsUseAnalytics = true;                           // not consulted
    std::string AndroidRemoteConfigKey = "test_android";  // remote key of the tuning JSON (and prefix of two more)
    std::string IosRemoteConfigKey = "test_ios";          // not consulted
};

class AdManager : public Component {
public:
    static inline AdManager* Ins = nullptr;

    static constexpr const char* ADS_SETTING = AdsTuning::ADS_SETTING;
    static constexpr const char* NumInterShowedKey = "NumInterShowed";
    static constexpr const char* NumRewardShowedKey = "NumRewardShowed";
    static constexpr const char* LastTimeRefocusShowKey = AdReturnToGame::LastTimeRefocusShowKey;
    static constexpr const char* EmptyMarker = "O";
    // The milestone counters stop here and report it once per installation.
    static constexpr int MilestoneCount = 3;

    explicit AdManager(AdManagerOptions options = {});
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Tells remote configuration that it may start (1 s after the SDK is ready, or at the launch
    // app-open decision).
    bool CanInitAnalytics = false;
    // The SDK has reported ready.
    bool IsAdsInited = false;
    // The banner was hidden before the SDK was ready, so the start-up step does not show it.
    bool IsHideBanner = false;
    // The pending answers of ShowFull, ShowAppOpen and ShowRewardedVideo.
    AdCallbackSlot<> OnFullClosed;
    AdCallbackSlot<> OnAOAClosed;
    AdCallbackSlot<bool> OnCompleteMethod;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- what screens call ---------------------------------------------------------------------
    // An interstitial if the rules allow; `callback` (may be empty) is answered exactly once.
    void ShowFull(const std::string& location, std::function<void()> callback = {});
    // A rewarded video: callback(true) one frame after the reward, callback(false) at once when
    // none is loaded, or one frame after it closes (or fails) without the reward.
    void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
    // The app-open ad if one is loaded (callback one frame after it closes), else callback at once.
    void ShowAppOpen(const std::string& pos, std::function<void()> callback = {});
    void ShowBanner();
    void HideBanner();

    // SDK ready and TimeBetweenShowFull game seconds since the last interstitial.
    bool CanShowFull() const;
    // SDK ready and an interstitial loaded.
    bool HaveShowFull() const;
    bool IsRewardVideoAvailable() const;
    // Restarts the interstitial interval now.
    void ResetShowFullTime();
    // The remote-configuration key of the tuning JSON.
    const std::string& GetKey() const { return androidRemoteConfigKey; }

    // --- the manager's own steps (public for screens and tests; the game calls none of them) ---
    void InitAds();
    void RequestFull();
    void RequestRewardBasedVideo();
    void RequestBanner();
    void RequestAppOpen();
    // Remote configuration has finished: the remote tuning (or the stored one) takes over.
    void OnRemoteConfigComplete();

    bool IsAdsLeaveApp() const { return returns.IsAdsLeaveApp(); }
    bool IsAOAOff() const { return isAOAOff; }
    bool ShowFirstOpen() const { return showFirstOpen; }
    const AdsRemoteSetting& CurSetting() const { return tuning.Current(); }
    const AdsIdSetting& CurIdSetting() const { return curIdSetting; }
    int NumInterShowed() const { return numInterShowed; }
    int NumRewardShowed() const { return numRewardShowed; }
    double LastTimeShowFull() const { return lastTimeShowFull; }
    const DateTime& LastTimeRefocusShow() const { return returns.LastTimeRefocusShow(); }
    // Where the format's ad stands (the banner included).
    const AdLoadSlot& Slot(AdFormat format) const { return slots[static_cast<size_t>(format)]; }

    // Fills the automation driver's ShowAd slot (`ads rewarded|full PLACEMENT`): the request is
    // made as a screen would, and the answer is recorded for the state tree's ads.answers.
    static void ConnectAutomation(AutomationHooks& hooks);
    // For the state tree ("ads").
    OrderedJson ToState() const;

private:
    AdNetwork& Ads() const;
    KeyValueStore& Store() const;
    double GameTime() const;
    void Subscribe();

    // SDK notifications, by format.
    void OnSdkInitialized();
    void OnLoaded(const AdInfo& info);
    void OnLoadFailed(const AdInfo& info, const AdError& error);
    void OnDisplayed(const AdInfo& info);
    void OnDisplayFailed(const AdInfo& info, const AdError& error);
    void OnClicked(const AdInfo& info);
    void OnHidden(const AdInfo& info);
    void OnRewardReceived();
    void OnRevenuePaid(const AdInfo& info);
    void CountMilestone(int& counter, const char* key, bool interstitial);

    AdLoadSlot& SlotOf(AdFormat format) { return slots[static_cast<size_t>(format)]; }
    // Asks the network for an ad of a full-screen format now (any waiting retry is dropped).
    void Load(AdFormat format, std::string_view why);
    // A failed load: wait by the retry policy, then load again (no click limit applies).
    void RetryLater(AdFormat format);
    const std::string& UnitId(AdFormat format) const;
    std::string AdLine(const char* what, const AdInfo& info) const;

    // Routines.
    Routine AllowRemoteConfigLater();
    Routine HookRemoteConfig();
    // Writes "StartCompleteMethod", waits one frame and answers the slot if it still holds the
    // call of `ticket`.
    Routine CompleteMethod(AdCallbackSlot<>* slot, uint64_t ticket);
    Routine AnswerVideo(uint64_t ticket, bool result);
    // The answer of a call that a newer one replaced before it was answered.
    Routine AnswerReplaced(std::function<void()> fn);
    Routine AnswerReplacedVideo(std::function<void(bool)> fn);

    AdManagerOptions options;
    AdsTuning tuning;  // curSetting and the built-in androidSetting
    AdsIdSetting curIdSetting;
    bool hasTuning = false;
    bool isAutoLoadFull = true;
    std::string androidRemoteConfigKey;
    bool isAOAOff = false;
    int numInterShowed = 0, numRewardShowed = 0;
    int numClickBanner = 0, numClickFull = 0, numClickReward = 0;
    bool bannerLoaded = false;
    bool bannerCreated = false;
    double lastTimeShowFull = 0;  // game seconds
    bool showFirstOpen = false;
    bool triggerCompleteMethod = false;
    // One per format, in AdFormat order (banner, interstitial, rewarded, app-open).
    AdLoadSlot slots[4] = {AdLoadSlot(AdFormat::Banner), AdLoadSlot(AdFormat::Interstitial),
                           AdLoadSlot(AdFormat::Rewarded), AdLoadSlot(AdFormat::AppOpen)};
    AdReturnToGame returns;
    bool subscribed = false;
    AdAnswerLog scriptAnswers;
};

}  // namespace hideout
