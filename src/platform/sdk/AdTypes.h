#pragma once
// The vocabulary of the ad mediation network: formats, the information that comes with every
// ad notification, errors, rewards and what a window overlay needs to draw a stand-in ad.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace hideout {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr AdFormat kAllAdFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                             AdFormat::AppOpen};

// "banner", "interstitial", "rewarded", "app_open" (also the keys of ads.json).
std::string_view AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
// Interstitial, rewarded and app-open ads cover the whole screen; the banner does not.
constexpr bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner; }

enum class BannerPosition { BottomCenter, TopCenter };

// Comes with every notification about an ad.
struct AdInfo {
    AdFormat Format = AdFormat::Interstitial;
    std::string AdUnitId;
    // The network that filled the ad.
    std::string NetworkName;
    // Where the game showed it ("shop_back"); empty until it is shown, and for banners.
    std::string Placement;
    // What this impression earned, in US dollars.
    double RevenueUsd = 0;
    // How sure the network is of RevenueUsd: "exact", "estimated", "publisher_defined", "undefined".
    std::string RevenuePrecision;
    // Chosen with the player's personal data (requested while personalised ads were allowed).
    bool Personalised = false;
};

enum class AdErrorCode {
    NoFill,          // no ad to serve for this request
    NetworkError,    // the request did not get through
    NotInitialized,  // the network has not reported ready yet
    NotLoaded,       // asked to show an ad that is not loaded
    AlreadyShowing,  // another full-screen ad is on screen
    DisplayFailed,   // the ad could not be put on screen
    InvalidRequest,  // an empty ad unit id, a banner asked for as a full-screen ad...
};

// "NO_FILL", "NETWORK_ERROR", "NOT_INITIALIZED", "NOT_LOADED", "ALREADY_SHOWING", "DISPLAY_FAILED",
// "INVALID_REQUEST".
std::string_view AdErrorCodeName(AdErrorCode code);
// The numeric code a network reports (204 for no fill, as in HTTP "no content").
int AdErrorCodeNumber(AdErrorCode code);

struct AdError {
    AdErrorCode Code = AdErrorCode::NoFill;
    std::string Message;
};

// What a rewarded ad grants.
struct AdReward {
    std::string Label = "reward";
    int Amount = 1;
};

// What a window overlay draws for the stand-in network (the real networks draw their own ads).
struct AdOverlayState {
    // A full-screen ad is on screen (between displayed and hidden).
    bool FullScreen = false;
    AdFormat Format = AdFormat::Interstitial;
    std::string Placement;
    // Unscaled seconds until the ad ends by itself.
    double SecondsRemaining = 0;
    // Unscaled seconds until the close button may be pressed (0: closable now).
    double ClosableInSeconds = 0;
    // A rewarded ad: whether watching on to the end still grants the reward.
    bool RewardPending = false;
    // The ad on screen was chosen with the player's personal data.
    bool Personalised = false;

    // The banner is shown and has an ad to show.
    bool BannerVisible = false;
    BannerPosition BannerPlace = BannerPosition::BottomCenter;
    Color BannerColor = Color::Black();
};

}  // namespace hideout
