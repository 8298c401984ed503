// The ad manager's state for the automation state tree, and its automation hook.
#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Sdks.h"
#include "services/AdManager.h"

namespace hideout {

// --- automation and state ------------------------------------------------------------------------

void AdManager::ConnectAutomation(AutomationHooks& hooks) {
    // Ins is looked up on every request instead of being captured, so the hook can be installed
    // before a manager exists and follows whichever one is current.
    hooks.ShowAd = [](AdShowKind kind, const std::string& placement) -> AdShowResult {
        if (!Ins) return {false, "no AdManager is running"};
        Ins->scriptAnswers.Ask(*Ins, Ins->GetWorld(), kind, placement);
        // The empty result only says that the request was passed on; how the ad ended is recorded
        // in scriptAnswers, which ToState writes under "answers".
        return {};
    };
}

OrderedJson AdManager::ToState() const {
    OrderedJson j;
    j["IsAdsInited"] = IsAdsInited;
    j["CanInitAnalytics"] = CanInitAnalytics;
    // Only the presence of the key is reported, which keeps its text out of the state tree.
    j["hasSdkKey"] = !curIdSetting.SDK_KEY.empty();
    j["personalised"] = GetWorld().Service<Sdks>().Ads().PersonalisedAds();
    const AdNetwork& a = GetWorld().Service<Sdks>().Ads();
    // The three full-screen formats are asked of the network itself, while the banner's entry is
    // the manager's own flag.
    j["loaded"] = {{"interstitial", a.IsReady(AdFormat::Interstitial)},
                   {"rewarded", a.IsReady(AdFormat::Rewarded)},
                   {"app_open", a.IsReady(AdFormat::AppOpen)},
                   {"banner", bannerLoaded}};
    j["NumInterShowed"] = numInterShowed;
    j["NumRewardShowed"] = numRewardShowed;
    j["numClickBanner"] = numClickBanner;
    j["numClickFull"] = numClickFull;
    j["numClickReward"] = numClickReward;
    j["curRetryFull"] = Slot(AdFormat::Interstitial).Failures();
    j["currentRetryRewardedVideo"] = Slot(AdFormat::Rewarded).Failures();
    OrderedJson formats = OrderedJson::object();
    for (const AdLoadSlot& slot : slots) formats[std::string(AdFormatName(slot.Format()))] = slot.ToJson();
    j["formats"] = std::move(formats);
    j["lastTimeShowFull"] = lastTimeShowFull;
    // Worked out at the moment of the snapshot: it can turn true between two snapshots with no
    // event, simply because game time has moved on from lastTimeShowFull.
    j["canShowFull"] = CanShowFull();
    j["lastTimeRefocusShow"] = returns.LastTimeRefocusShow().ToRoundTrip();
    j["isAdsLeaveApp"] = returns.IsAdsLeaveApp();
    j["isAOAOff"] = isAOAOff;
    j["showFirstOpen"] = showFirstOpen;
    j["IsHideBanner"] = IsHideBanner;
    j["gameSuspended"] = returns.IsGameSuspended();
    // True means that a caller of that kind of ad is still owed its answer.
    j["pending"] = {
        {"full", OnFullClosed.Pending()}, {"appOpen", OnAOAClosed.Pending()}, {"rewarded", OnCompleteMethod.Pending()}};
    j["tuningSource"] = tuning.Source();
    j["tuning"] = tuning.Current().ToJsonValue();
    j["answers"] = scriptAnswers.ToJson();
    return j;
}

}  // namespace hideout
