/*
 * Simulates an ad mediation network in-process, with delays and outcomes taken from the options.
 * Requests go through the dispatcher, and its callbacks change the state and raise the events. A
 * full-screen ad moves from its format's slot (Empty, Loading, Ready) into `shown`, where Open
 * puts it up and End takes it down. Callbacks can arrive after their ad or banner is gone, so they
 * carry a token or generation and do nothing when it no longer matches. State is updated before
 * events are raised, because handlers may call back into the network.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace hideout {

namespace {
constexpr const char* kWho = "LocalAdNetwork: ";

// The network's answer travels through the worker like a real response would.
std::function<AdInfo()> Answer(AdInfo info) {
    // Holds its own copy, so the answer describes the ad as it was at request time, whatever
    // changes meanwhile.
    return [info = std::move(info)] { return info; };
}
}  // namespace

// The seed is read from the member because `o` has already been moved from; options must therefore
// stay declared before random in the class.
LocalAdNetwork::LocalAdNetwork(World& w, LocalAdNetworkOptions o)
    : world(w), options(std::move(o)), random(options.Seed), dispatcher(w) {}

void LocalAdNetwork::Initialize(const std::string& sdkKey) {
    if (sdkKey.empty()) {
        Log::Error(std::string(kWho) + "no SDK key was given; the network stays off");
        return;
    }
    if (init != InitState::NotStarted) return;  // a second call changes nothing, as with real networks
    init = InitState::Starting;
    Log::Info(std::string(kWho) + "initialising");
    dispatcher.Run(
        options.InitSeconds, [] {},
        [this] {
            // Set before the event so that an Initialized handler can load ads straight away.
            init = InitState::Ready;
            Log::Info("{}ready, country {}", kWho, options.CountryCode);
            Initialized.Raise();
        });
}

std::string LocalAdNetwork::CountryCode() const { return IsInitialized() ? options.CountryCode : std::string(); }

// Records the consent in force at the time of the call; Show replaces it with the one stored when
// the ad was loaded.
AdInfo LocalAdNetwork::MakeInfo(AdFormat format, const std::string& adUnitId, const std::string& placement) const {
    AdInfo info;
    info.Format = format;
    info.AdUnitId = adUnitId;
    info.NetworkName = options.NetworkName;
    info.Placement = placement;
    info.RevenueUsd = options.For(format).RevenueUsd;
    info.RevenuePrecision = options.RevenuePrecision;
    info.Personalised = personalised;
    return info;
}

bool LocalAdNetwork::DrawFill() {
    if (options.FillRate >= 1.0) return true;
    // Rates at or beyond either end are settled without drawing, so they do not advance the random
    // sequence.
    if (options.FillRate <= 0.0) return false;
    // 53 random bits as a double in [0, 1).
    const double u = static_cast<double>(random.NextU64() >> 11) * (1.0 / 9007199254740992.0);
    // With a FillRate of 0.25, a draw of 0.2 fills and a draw of exactly 0.25 does not.
    return u < options.FillRate;
}

// --- full-screen ads --------------------------------------------------------------------------

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (!IsFullScreen(format)) {
        Log::Error(std::string(kWho) + "Load is for full-screen formats; a banner loads through CreateBanner");
        return;
    }
    if (adUnitId.empty()) {
        Log::Error("{}Load({}) without an ad unit id", kWho, AdFormatName(format));
        return;
    }
    const AdInfo info = MakeInfo(format, adUnitId, "");
    if (init != InitState::Ready) {
        // Even with no delay the failure goes through the dispatcher, so LoadFailed is not raised
        // from inside Load.
        dispatcher.Run<AdInfo>(0, Answer(info), [this](AdInfo i) {
            LoadFailed.Raise(i, AdError{AdErrorCode::NotInitialized, "the network is not initialised yet"});
        });
        return;
    }
    Slot& slot = slots[static_cast<size_t>(format)];
    if (slot.State != SlotState::Empty) return;  // already loading or loaded
    // The result is fixed when the request is made. A forced no-fill is used up here, so a Load
    // refused above leaves it waiting for the next one.
    const bool filled = forcedNoFill ? false : DrawFill();
    forcedNoFill = false;
    slot.State = SlotState::Loading;
    slot.AdUnitId = adUnitId;
    // Kept with the slot because consent may change between loading and showing.
    slot.Personalised = personalised;
    // Marks this request so that OnLoadAnswered can tell its answer from that of another load of
    // the same format.
    const uint64_t generation = ++slot.Generation;
    dispatcher.Run<AdInfo>(options.LoadSeconds, Answer(info), [this, format, generation, filled](AdInfo i) {
        OnLoadAnswered(format, generation, filled, i);
    });
}

void LocalAdNetwork::OnLoadAnswered(AdFormat format, uint64_t generation, bool filled, const AdInfo& info) {
    Slot& slot = slots[static_cast<size_t>(format)];
    if (slot.Generation != generation || slot.State != SlotState::Loading) return;
    if (filled) {
        // Ready before the event, so a Loaded handler can call Show at once.
        slot.State = SlotState::Ready;
        Loaded.Raise(info);
    } else {
        // Emptied before the event, so a LoadFailed handler can retry with Load; in any other
        // state the retry would be ignored.
        slot.State = SlotState::Empty;
        LoadFailed.Raise(info, AdError{AdErrorCode::NoFill, "no ad to show right now"});
    }
}

// Slots are indexed by format; the full-screen test keeps the banner from being looked up as one.
bool LocalAdNetwork::IsReady(AdFormat format) const {
    return IsFullScreen(format) && slots[static_cast<size_t>(format)].State == SlotState::Ready;
}

void LocalAdNetwork::FailDisplayLater(const AdInfo& info, AdErrorCode code, std::string message) {
    dispatcher.Run<AdInfo>(0, Answer(info), [this, code, message = std::move(message)](AdInfo i) {
        DisplayFailed.Raise(i, AdError{code, message});
    });
}

void LocalAdNetwork::Show(AdFormat format, const std::string& placement) {
    const std::string name(AdFormatName(format));
    if (!IsFullScreen(format)) {
        Log::Error(std::string(kWho) + "Show is for full-screen formats; use ShowBanner");
        return;
    }
    Slot& slot = slots[static_cast<size_t>(format)];
    AdInfo info = MakeInfo(format, slot.AdUnitId, placement);
    info.Personalised = slot.Personalised;
    // `shown` is set as soon as a Show is accepted, so a second one is also refused during the
    // ShowSeconds before the first ad appears. The refused format keeps its loaded ad.
    if (shown) {
        Log::Error("{}Show({}) while another ad is on screen", kWho, name);
        FailDisplayLater(info, AdErrorCode::AlreadyShowing, "another ad is on screen");
        return;
    }
    if (slot.State != SlotState::Ready) {
        Log::Error("{0}Show({1}) with no {1} ad loaded", kWho, name);
        FailDisplayLater(info, AdErrorCode::NotLoaded, "no ad is loaded");
        return;
    }
    // Emptied now rather than at the end, so the next ad of this format can load while this one is
    // up.
    slot.State = SlotState::Empty;  // a shown ad is used up
    ShownAd ad;
    ad.Info = info;
    // True for any forced outcome, Complete included; Open then uses the short simulated timing.
    ad.Forced = forcedShow.has_value();
    ad.Outcome = forcedShow.value_or(AdOutcome::Complete);
    ad.Token = nextToken++;
    // Used up only by an accepted Show; the refusals above leave it in place.
    forcedShow.reset();
    shown = ad;
    dispatcher.Run(
        options.ShowSeconds, [] {}, [this, token = ad.Token] { Open(token); });
}

void LocalAdNetwork::Open(uint64_t token) {
    if (!shown || shown->Token != token) return;
    // The slot was emptied in Show, so after a failed display the format has to be loaded again.
    if (shown->Outcome == AdOutcome::Fail) {
        const AdInfo info = shown->Info;
        // Cleared before the event so that a DisplayFailed handler can show another ad.
        shown.reset();
        DisplayFailed.Raise(info, AdError{AdErrorCode::DisplayFailed, "the ad could not be displayed"});
        return;
    }
    const double now = Now();
    const AdFormatBehaviour& b = options.For(shown->Info.Format);
    // A forced outcome runs on simulated timing in every display mode.
    const bool simulated = options.Display == AdDisplayMode::Simulated || shown->Forced;
    shown->Displayed = true;
    // Example at now = 10 with Seconds 30 and ClosableAfterSeconds 5: the ad ends at 40 and can be
    // closed from 15. Simulated with HeadlessDisplaySeconds 2, it ends at 12 and can be closed at
    // once.
    shown->EndsAt = now + (simulated ? options.HeadlessDisplaySeconds : b.Seconds);
    shown->ClosableAt = simulated ? now : now + b.ClosableAfterSeconds;
    // Copied, together with the click flag, because a handler below may clear `shown`.
    const AdInfo info = shown->Info;
    const bool click = shown->Outcome == AdOutcome::Click;
    // Scheduled before the events so that the ad has its end planned whatever the handlers do.
    dispatcher.After(shown->EndsAt - now, [this, token] { End(token, false); });

    // A handler may close the ad or show another: stop as soon as this one is gone.
    auto stillUp = [&] { return shown && shown->Token == token; };
    SetShowing(true);
    if (!stillUp()) return;
    Displayed.Raise(info);
    if (!stillUp()) return;
    RevenuePaid.Raise(info);
    if (click && stillUp()) Clicked.Raise(info);
}

// Reached from the timer set in Open and from CloseFullScreenAd. The first call clears `shown`, so
// the other finds no matching token and the ad ends once.
void LocalAdNetwork::End(uint64_t token, bool closedEarly) {
    if (!shown || shown->Token != token) return;
    // The copy outlives the reset, which comes first so that handlers already find the place free
    // for another Show.
    const ShownAd ad = *shown;
    shown.reset();
    // A reward needs a rewarded ad, no early close and an outcome other than Close, which
    // withholds it even when the timer runs out.
    const bool rewarded = ad.Info.Format == AdFormat::Rewarded && !closedEarly && ad.Outcome != AdOutcome::Close;
    if (rewarded) RewardReceived.Raise(ad.Info, AdReward{});
    // Lowered before Hidden, so the game learns that the screen is free before it handles the
    // closed ad.
    SetShowing(false);
    Hidden.Raise(ad.Info);
}

void LocalAdNetwork::SetShowing(bool on) {
    // Raises on real changes only, so listeners that pause and resume get matched pairs.
    if (showingFlag == on) return;
    showingFlag = on;
    FullScreenAdShowingChanged.Raise(on);
}

bool LocalAdNetwork::CloseFullScreenAd() {
    // Refuses an ad still waiting to open, and a second close while the first is pending.
    if (!shown || !shown->Displayed || shown->Closing) return false;
    const double now = Now();
    // The slack forgives tiny timing differences: with ClosableAt 15, a close at 12 is refused,
    // while one a hair before 15 is accepted.
    if (now + SdkDispatcher::TimeSlack < shown->ClosableAt) return false;
    shown->Closing = true;
    // Judged at the moment of the press, not when End runs. With EndsAt 40, closing at 20 is early
    // and loses the reward; closing within the slack of 40 counts as watched to the end.
    const bool early = now + SdkDispatcher::TimeSlack < shown->EndsAt;
    dispatcher.Run(
        0, [] {}, [this, token = shown->Token, early] { End(token, early); });
    return true;
}

bool LocalAdNetwork::ClickFullScreenAd() {
    // A click leaves the ad up and its timer running, and each accepted click raises its own
    // Clicked.
    if (!shown || !shown->Displayed) return false;
    // Reported on the next frame, like every other notification.
    dispatcher.Run<AdInfo>(0, Answer(shown->Info), [this](AdInfo i) { Clicked.Raise(i); });
    return true;
}

void LocalAdNetwork::ForceNextOutcome(AdOutcome outcome) {
    // Kept apart from the show outcome because a load consumes one and a show the other; both can
    // be pending together.
    if (outcome == AdOutcome::NoFill)
        forcedNoFill = true;
    else
        forcedShow = outcome;
    Log::Info("{}next ad: {}", kWho, AdOutcomeName(outcome));
}

// --- banner -----------------------------------------------------------------------------------

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position, const Color& background) {
    if (adUnitId.empty()) {
        Log::Error(std::string(kWho) + "CreateBanner without an ad unit id");
        return;
    }
    // Unlike Load, this only logs: no LoadFailed follows, so a caller must wait for Initialized
    // before creating the banner.
    if (init != InitState::Ready) {
        Log::Error(std::string(kWho) + "CreateBanner before the network is initialised");
        return;
    }
    if (banner) {
        Log::Error(std::string(kWho) + "CreateBanner: a banner already exists; destroy it first");
        return;
    }
    Banner b;
    b.Info = MakeInfo(AdFormat::Banner, adUnitId, "");
    b.Position = position;
    b.Background = background;
    banner = b;
    LoadBanner();
}

// Used for the first load and for refreshes; a banner must exist. Loaded is left alone, so the
// current ad stays available while the new answer is pending.
void LocalAdNetwork::LoadBanner() {
    // The counter belongs to the network, not the banner, so a banner created after a destroy does
    // not share a number with the old one's callbacks.
    const uint64_t generation = nextBannerGeneration++;
    banner->Generation = generation;
    const bool filled = DrawFill();
    dispatcher.Run<AdInfo>(options.LoadSeconds, Answer(banner->Info),
                           [this, generation, filled](AdInfo i) { OnBannerAnswered(generation, filled, i); });
}

void LocalAdNetwork::OnBannerAnswered(uint64_t generation, bool filled, const AdInfo& info) {
    if (!banner || banner->Generation != generation) return;
    if (filled) {
        banner->Loaded = true;
        Loaded.Raise(info);
        // Checked again because the Loaded handler may have destroyed or hidden the banner. A
        // hidden one earns nothing until ShowBanner.
        if (banner && banner->Generation == generation && banner->Visible) BannerImpression(generation);
    } else {
        // A failed refresh keeps showing the ad it had.
        LoadFailed.Raise(info, AdError{AdErrorCode::NoFill, "no banner to show right now"});
    }
    // Follows failures too, so a banner that got no fill tries again after the refresh interval.
    ScheduleBannerRefresh(generation);
}

void LocalAdNetwork::ScheduleBannerRefresh(uint64_t generation) {
    // An interval of zero or less turns refreshing off, leaving the banner with its first answer.
    if (!banner || banner->Generation != generation || options.BannerRefreshSeconds <= 0) return;
    dispatcher.After(options.BannerRefreshSeconds, [this, generation] {
        if (!banner || banner->Generation != generation) return;
        // A hidden banner does not refresh; it checks again later.
        if (banner->Visible)
            LoadBanner();
        else
            ScheduleBannerRefresh(generation);
    });
}

void LocalAdNetwork::BannerImpression(uint64_t generation) {
    // Visibility is tested here as well, since the call from ShowBanner arrives later and the
    // banner may have been hidden by then.
    if (!banner || banner->Generation != generation || !banner->Visible || !banner->Loaded) return;
    const AdInfo info = banner->Info;
    RevenuePaid.Raise(info);
}

void LocalAdNetwork::SetBannerBackground(const Color& background) {
    if (!banner) {
        Log::Error(std::string(kWho) + "SetBannerBackground with no banner created");
        return;
    }
    banner->Background = background;
}

void LocalAdNetwork::ShowBanner() {
    if (!banner) {
        Log::Error(std::string(kWho) + "ShowBanner with no banner created");
        return;
    }
    // Showing a visible banner again must not count a second impression.
    if (banner->Visible) return;
    banner->Visible = true;
    // Without an ad yet, the impression is left to OnBannerAnswered once a load fills.
    if (banner->Loaded) {
        const uint64_t generation = banner->Generation;
        dispatcher.Run(
            0, [] {}, [this, generation] { BannerImpression(generation); });
    }
}

void LocalAdNetwork::HideBanner() {
    if (!banner) {
        Log::Error(std::string(kWho) + "HideBanner with no banner created");
        return;
    }
    // The loaded ad and the refresh timer stay, so showing the banner again needs no new load.
    banner->Visible = false;
}

// Pending answers and timers are not cancelled; they find no banner, or another generation, and
// stop. Calling it with no banner does nothing.
void LocalAdNetwork::DestroyBanner() { banner.reset(); }

bool LocalAdNetwork::ClickBanner() {
    if (!banner || !banner->Visible || !banner->Loaded) return false;
    dispatcher.Run<AdInfo>(0, Answer(banner->Info), [this](AdInfo i) { Clicked.Raise(i); });
    return true;
}

// --- state ------------------------------------------------------------------------------------

AdOverlayState LocalAdNetwork::Overlay() const {
    AdOverlayState o;
    // An accepted ad that has not opened yet is not reported as on screen.
    if (shown && shown->Displayed) {
        const double now = Now();
        o.FullScreen = true;
        o.Format = shown->Info.Format;
        o.Placement = shown->Info.Placement;
        // Clamped because the clock can pass EndsAt before the End callback runs.
        o.SecondsRemaining = std::max(0.0, shown->EndsAt - now);
        o.ClosableInSeconds = std::max(0.0, shown->ClosableAt - now);
        // Turns false as soon as a close is accepted, even though the ad stays up until End runs.
        o.RewardPending = o.Format == AdFormat::Rewarded && shown->Outcome != AdOutcome::Close && !shown->Closing;
        o.Personalised = shown->Info.Personalised;
    }
    if (banner) {
        o.BannerVisible = banner->Visible && banner->Loaded;
        o.BannerPlace = banner->Position;
        o.BannerColor = banner->Background;
    }
    return o;
}

// A snapshot that changes nothing. The keys for the ad, the banner and the next outcome are
// present even when there is none, with null as the value, so readers need not test for them.
OrderedJson LocalAdNetwork::StateJson() const {
    OrderedJson j;
    j["initialized"] = IsInitialized();
    j["countryCode"] = CountryCode();
    OrderedJson ready = OrderedJson::object();
    for (AdFormat f : kAllAdFormats)
        if (IsFullScreen(f)) ready[std::string(AdFormatName(f))] = IsReady(f);
    j["ready"] = ready;
    j["showing"] = showingFlag;
    j["personalised"] = personalised;
    if (shown && shown->Displayed) {
        const AdOverlayState o = Overlay();
        j["ad"] = {{"format", std::string(AdFormatName(o.Format))},
                   {"placement", o.Placement},
                   {"secondsRemaining", o.SecondsRemaining},
                   {"closableInSeconds", o.ClosableInSeconds},
                   {"personalised", o.Personalised}};
    } else {
        j["ad"] = nullptr;
    }
    j["nextOutcome"] = forcedShow ? OrderedJson(std::string(AdOutcomeName(*forcedShow))) : OrderedJson(nullptr);
    j["noFillNext"] = forcedNoFill;
    if (banner) {
        j["banner"] = {{"adUnitId", banner->Info.AdUnitId},
                       {"visible", banner->Visible},
                       {"loaded", banner->Loaded},
                       {"color", ColorToJson(banner->Background)}};
    } else {
        j["banner"] = nullptr;
    }
    return j;
}

}  // namespace hideout
