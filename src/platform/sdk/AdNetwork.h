#pragma once
// The ad mediation network as the advertising service needs it: initialise with a key, load and
// show full-screen ads per format, a banner, and notifications about each ad. Every notification
// is raised on the main thread, on a later frame than the call that caused it.
//
// Full-screen formats (interstitial, rewarded, app-open) keep at most one loaded ad each: Load
// fills the slot, Show uses it up. A loaded ad is reported by Loaded and IsReady; a failed load by
// LoadFailed. Show raises, in order: Displayed and RevenuePaid (the impression), Clicked if the
// player taps it, RewardReceived for a rewarded ad watched to its end, then Hidden when it closes;
// or only DisplayFailed when it cannot be put on screen.
//
// While a full-screen ad covers the game, IsFullScreenAdShowing() is true and
// FullScreenAdShowingChanged(true/false) is raised when it goes up and down: the app pauses the
// game below it and raises application pause and resume around it, as a phone would.
#include <string>

#include "platform/automation/AutomationHooks.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/sdk/AdTypes.h"

namespace hideout {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the network with the app's key; Initialized is raised when it is ready. An empty key
    // is refused (error line) and the network never becomes ready.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    // The device's country (ISO 3166 alpha-2, "US"), known once initialised; empty before.
    virtual std::string CountryCode() const = 0;

    // Whether ads may be chosen with the player's personal data (the player's consent). It holds
    // for the ads requested from then on; an ad already loaded keeps how it was chosen. Off until
    // the game turns it on.
    virtual void SetPersonalisedAds(bool personalised) = 0;
    virtual bool PersonalisedAds() const = 0;

    // Full-screen formats only. Loading while a load is running or an ad is ready does nothing.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Shows the loaded ad of that format; `placement` comes back in every notification.
    virtual void Show(AdFormat format, const std::string& placement) = 0;
    virtual bool IsFullScreenAdShowing() const = 0;

    // One banner. Create starts loading it (Loaded / LoadFailed with Format Banner); it appears
    // only once shown. Each impression of a shown banner raises RevenuePaid.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, const Color& background) = 0;
    virtual void SetBannerBackground(const Color& background) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // How the next ad ends (automation: `ad next OUTCOME`). NoFill makes the next full-screen
    // load fail; the others decide the next full-screen ad shown. Used once, then back to Complete.
    virtual void ForceNextOutcome(AdOutcome outcome) = 0;

    Event<> Initialized;
    Event<const AdInfo&> Loaded;
    Event<const AdInfo&, const AdError&> LoadFailed;
    Event<const AdInfo&> Displayed;
    Event<const AdInfo&, const AdError&> DisplayFailed;
    Event<const AdInfo&> Clicked;
    Event<const AdInfo&> Hidden;
    Event<const AdInfo&, const AdReward&> RewardReceived;
    Event<const AdInfo&> RevenuePaid;
    Event<bool> FullScreenAdShowingChanged;
};

}  // namespace hideout
