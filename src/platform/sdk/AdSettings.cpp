/*
 * Turns the JSON ad settings into an AdSettings value. Load fetches the text from the resources
 * and hands it to Parse, which starts from the defaults and overwrites what the document supplies.
 * Problems do not stop the reading: they collect in the caller's errors vector while the remaining
 * fields are still read. A caller therefore gets a usable value back in every case and has to look
 * at errors to learn whether it is complete.
 */
#include "platform/sdk/AdSettings.h"

#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

namespace {

// Reads a non-negative number of seconds (or a share in [0, max]); out of range keeps the default.
double ReadNumber(const JsonReader& r, std::string_view key, double current, double max) {
    if (!r.Has(key)) return current;
    const double v = r.GetDouble(key, current);
    // The finite test comes first because NaN compares false with both bounds and would otherwise
    // pass as valid.
    if (!std::isfinite(v) || v < 0 || v > max) {
        r.Fail(max == 1.0 ? "must be between 0 and 1" : "must be a number of seconds >= 0", key);
        return current;
    }
    return v;
}

void ReadLocalNetwork(const JsonReader& r, LocalAdNetworkOptions& o) {
    // One bound serves seconds and revenue alike; it must differ from 1.0, which ReadNumber takes
    // as the sign of a share when it words its message.
    constexpr double kAny = 1e9;
    o.InitSeconds = ReadNumber(r, "initSeconds", o.InitSeconds, kAny);
    o.LoadSeconds = ReadNumber(r, "loadSeconds", o.LoadSeconds, kAny);
    o.FillRate = ReadNumber(r, "fillRate", o.FillRate, 1.0);
    o.ShowSeconds = ReadNumber(r, "showSeconds", o.ShowSeconds, kAny);
    o.HeadlessDisplaySeconds = ReadNumber(r, "headlessDisplaySeconds", o.HeadlessDisplaySeconds, kAny);
    o.BannerRefreshSeconds = ReadNumber(r, "bannerRefreshSeconds", o.BannerRefreshSeconds, kAny);
    o.CountryCode = r.GetString("countryCode", o.CountryCode);
    o.NetworkName = r.GetString("networkName", o.NetworkName);
    o.RevenuePrecision = r.GetString("revenuePrecision", o.RevenuePrecision);

    const JsonReader formats = r.Child("formats");
    for (const auto& [name, f] : formats.Members()) {
        const auto format = AdFormatFromName(name);
        if (!format) {
            formats.Fail("unknown ad format (banner, interstitial, rewarded, app_open)", name);
            // An unknown name costs only its own entry; the formats after it are still read.
            continue;
        }
        // A reference into the options, so fields absent from the JSON keep the values already
        // there.
        AdFormatBehaviour& b = o.For(*format);
        b.Seconds = ReadNumber(f, "seconds", b.Seconds, kAny);
        b.ClosableAfterSeconds = ReadNumber(f, "closableAfterSeconds", b.ClosableAfterSeconds, kAny);
        b.RevenueUsd = ReadNumber(f, "revenueUsd", b.RevenueUsd, kAny);
    }
}

}  // namespace

const std::string& AdSettings::UnitId(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return BannerUnitId;
        case AdFormat::Interstitial:
            return InterstitialUnitId;
        case AdFormat::Rewarded:
            return RewardedUnitId;
        case AdFormat::AppOpen:
            return AppOpenUnitId;
    }
    return BannerUnitId;
}

AdSettings AdSettings::Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
    AdSettings s;
    const auto doc = ParseJsonOrLog(text, source, "the ad settings", JsonShape::Object, &errors);
    if (!doc) return s;
    JsonReader root(*doc, std::string(source));
    if (root.Require("sdkKey")) s.SdkKey = root.GetString("sdkKey");
    const JsonReader units = root.Child("adUnits");
    if (root.Require("adUnits")) {
        // Indexed by the numeric value of AdFormat, so the order must match the enum: Rewarded is
        // 2 and lands in RewardedUnitId.
        std::string* slots[] = {&s.BannerUnitId, &s.InterstitialUnitId, &s.RewardedUnitId, &s.AppOpenUnitId};
        for (AdFormat f : kAllAdFormats) {
            const std::string_view key = AdFormatName(f);
            if (units.Require(key)) *slots[static_cast<size_t>(f)] = units.GetString(key);
        }
    }
    ReadLocalNetwork(root.Child("localNetwork"), s.LocalNetwork);
    // Appended rather than assigned, so errors the caller already holds survive.
    errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
    return s;
}

AdSettings AdSettings::Load(const Resources& resources, std::vector<std::string>& errors) {
    const auto text = resources.LoadText(ResourceName);
    if (!text) {
        const std::string error = std::string(ResourceName) + ": cannot read the ad settings under " +
                                  resources.Root().string() + " (no ads will be shown)";
        Log::Error(error);
        errors.push_back(error);
        return {};
    }
    // Only the file name goes into messages: "config/ads.json" is reported as "ads.json".
    return Parse(*text, std::filesystem::path(ResourceName).filename().string(), errors);
}

}  // namespace hideout
