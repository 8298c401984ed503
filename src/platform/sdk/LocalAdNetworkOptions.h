#pragma once
// How the stand-in ad network behaves. The defaults are what assets/config/ads.json leaves out;
// tests set their own (fill rate 0, no latency). Every time is unscaled seconds.
#include <array>
#include <cstdint>
#include <string>

#include "platform/sdk/AdTypes.h"

namespace hideout {

// Simulated: a shown ad ends by itself after HeadlessDisplaySeconds (headless runs and tests).
// Interactive: a shown ad runs its full length and the player may close it once it is closable
// (window runs; the overlay draws it from LocalAdNetwork::Overlay()).
enum class AdDisplayMode { Simulated, Interactive };

struct AdFormatBehaviour {
    // Interactive mode: how long the ad runs before it ends by itself.
    double Seconds = 10;
    // Interactive mode: when the close button may be pressed, from the moment it is displayed.
    double ClosableAfterSeconds = 0;
    // What one impression earns, in US dollars.
    double RevenueUsd = 0.01;
};

struct LocalAdNetworkOptions {
    AdDisplayMode Display = AdDisplayMode::Simulated;
    double InitSeconds = 0.5;             // Initialize until ready
    double LoadSeconds = 1.0;             // Load (or banner creation) until loaded or failed
    double FillRate = 1.0;                // share of loads that get an ad, 0..1
    double ShowSeconds = 0.2;             // Show until displayed (the ad's screen opening)
    double HeadlessDisplaySeconds = 1.0;  // Simulated mode, and forced outcomes: displayed until it ends
    double BannerRefreshSeconds = 30.0;   // a shown banner loads a fresh ad (a new impression) this often
    std::string CountryCode = "US";
    std::string NetworkName = "LocalNetwork";
    std::string RevenuePrecision = "estimated";
    uint64_t Seed = 1;  // fill decisions; a seeded run repeats them
    // Indexed by AdFormat: banner, interstitial, rewarded, app-open.
    std::array<AdFormatBehaviour, 4> Formats = {{
        {0, 0, 0.0005},  // banner: Seconds and ClosableAfterSeconds are not used
        {10, 5, 0.012},  // interstitial: closable after 5 s
        {15, 0, 0.025},  // rewarded: 15 s for the reward, closable early without it
        {5, 0, 0.008},   // app-open
    }};

    AdFormatBehaviour& For(AdFormat f) { return Formats[static_cast<size_t>(f)]; }
    const AdFormatBehaviour& For(AdFormat f) const { return Formats[static_cast<size_t>(f)]; }
};

}  // namespace hideout
