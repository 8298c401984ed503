#pragma once
// The stand-in ad mediation network. It behaves like a real one seen from the game: it takes a
// while to initialise and to load, sometimes has no ad to give (FillRate), reports every step on
// the main thread a frame or more after the call, and raises the revenue of each impression.
//
// Timeline of a full-screen ad (unscaled seconds; see LocalAdNetworkOptions):
//   Load ---LoadSeconds---> Loaded (or LoadFailed NO_FILL)
//   Show ---ShowSeconds---> Displayed, RevenuePaid [, Clicked]   (or only DisplayFailed)
//        ---display time--> [RewardReceived,] Hidden
// The display time is HeadlessDisplaySeconds in Simulated mode and for a forced outcome; in
// Interactive mode it is the format's Seconds, and the player may end it sooner with
// CloseFullScreenAd once it is closable (a rewarded ad closed early grants no reward).
//
// Forced outcomes (ForceNextOutcome, fed by the automation driver's `ad next`):
//   complete  displayed, [reward,] hidden            close  displayed, hidden, no reward
//   click     displayed, clicked, [reward,] hidden   fail   display failed only
//   nofill    the next full-screen load fails with NO_FILL
//
// Fill decisions are drawn from a generator of its own (options Seed), so ads never disturb the
// game's random sequence and a seeded run repeats them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/LocalAdNetworkOptions.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/storage/Json.h"

namespace hideout {

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(World& world, LocalAdNetworkOptions options = {});
    ~LocalAdNetwork() override = default;

    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return init == InitState::Ready; }
    std::string CountryCode() const override;

    void SetPersonalisedAds(bool on) override { personalised = on; }
    bool PersonalisedAds() const override { return personalised; }

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format) const override;
    void Show(AdFormat format, const std::string& placement) override;
    bool IsFullScreenAdShowing() const override { return showingFlag; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position, const Color& background) override;
    void SetBannerBackground(const Color& background) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void ForceNextOutcome(AdOutcome outcome) override;

    // --- for the window overlay and tests --------------------------------------------------
    // What to draw now.
    AdOverlayState Overlay() const;
    // The player pressed the close button: false (nothing happens) when no ad is displayed, it is
    // not closable yet, or it is already closing. The ad hides on the next frame.
    bool CloseFullScreenAd();
    // The player tapped the displayed ad or the shown banner: Clicked follows on the next frame;
    // false when there is nothing to tap.
    bool ClickFullScreenAd();
    bool ClickBanner();

    // The outcome waiting for the next full-screen ad shown, and whether the next load fails.
    std::optional<AdOutcome> NextOutcome() const { return forcedShow; }
    bool NoFillNext() const { return forcedNoFill; }
    const LocalAdNetworkOptions& Options() const { return options; }
    // For the state tree: initialised, country, ready per format, the ad on screen, the banner.
    OrderedJson StateJson() const;

private:
    enum class InitState { NotStarted, Starting, Ready };
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        SlotState State = SlotState::Empty;
        std::string AdUnitId;
        uint64_t Generation = 0;
        bool Personalised = false;  // how the loaded ad was chosen
    };
    struct ShownAd {
        AdInfo Info;
        AdOutcome Outcome = AdOutcome::Complete;
        bool Forced = false;
        bool Displayed = false;
        bool Closing = false;
        double EndsAt = 0, ClosableAt = 0;  // unscaled seconds
        uint64_t Token = 0;
    };
    struct Banner {
        AdInfo Info;
        BannerPosition Position = BannerPosition::BottomCenter;
        Color Background = Color::Black();
        bool Visible = false;
        bool Loaded = false;
        uint64_t Generation = 0;
    };

    double Now() const { return world.GetTime().UnscaledTimeD(); }
    AdInfo MakeInfo(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    // A fill decision: true with probability FillRate.
    bool DrawFill();
    void FailDisplayLater(const AdInfo& info, AdErrorCode code, std::string message);
    void OnLoadAnswered(AdFormat format, uint64_t generation, bool filled, const AdInfo& info);
    void Open(uint64_t token);
    void End(uint64_t token, bool closedEarly);
    void SetShowing(bool on);
    void LoadBanner();
    void OnBannerAnswered(uint64_t generation, bool filled, const AdInfo& info);
    void BannerImpression(uint64_t generation);
    void ScheduleBannerRefresh(uint64_t generation);

    World& world;
    LocalAdNetworkOptions options;
    Random random;
    InitState init = InitState::NotStarted;
    std::array<Slot, 4> slots;  // by AdFormat; the banner's entry is not used
    std::optional<ShownAd> shown;
    uint64_t nextToken = 1;
    bool showingFlag = false;
    std::optional<Banner> banner;
    uint64_t nextBannerGeneration = 1;
    std::optional<AdOutcome> forcedShow;
    bool forcedNoFill = false;
    bool personalised = false;
    // Last member: destroyed first, so no completion outlives the state above.
    SdkDispatcher dispatcher;
};

}  // namespace hideout
