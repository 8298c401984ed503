/*
 * Converts the ad tuning record to and from JSON and gives the banner setting its drawable colour.
 * ToJson wraps ToJsonValue; FromJson parses the text and leaves the fields to FromJsonValue. The
 * key strings in the two value functions must stay identical, since a key that differs would read
 * back as the default.
 */
#include "services/AdsRemoteSetting.h"

#include "platform/core/Log.h"
#include "platform/storage/JsonReader.h"

namespace hideout {

Color BannerBackground(BannerColor color) {
    return color == BannerColor::NoColor ? Color{1.f, 1.f, 1.f, 0.f} : Color{0.f, 0.f, 0.f, 1.f};
}

OrderedJson AdsRemoteSetting::ToJsonValue() const {
    OrderedJson j;
    j["IsUseAppOpenAd"] = IsUseAppOpenAd;
    j["IsShowBanner"] = IsShowBanner;
    j["IsBannerInStart"] = IsBannerInStart;
    // Stored as a number, which FromJsonValue checks before turning it back into the enumeration.
    j["BannerColor"] = static_cast<int>(BannerColor);
    j["MaxClickBanner"] = MaxClickBanner;
    j["IsRefocusShowAds"] = IsRefocusShowAds;
    j["TimeBetweenRefocusShow"] = TimeBetweenRefocusShow;
    j["TimeBetweenShowFull"] = TimeBetweenShowFull;
    j["MaxClickFull"] = MaxClickFull;
    j["MaxClickVideo"] = MaxClickVideo;
    return j;
}

std::string AdsRemoteSetting::ToJson() const { return DumpCompact(ToJsonValue()); }

AdsRemoteSetting AdsRemoteSetting::FromJsonValue(const OrderedJson& value, std::string_view source) {
    // A default-constructed record supplies the fallbacks, so the defaults are written only in the
    // struct.
    const AdsRemoteSetting d;
    AdsRemoteSetting s;
    const JsonReader r(value, std::string(source));
    s.IsUseAppOpenAd = r.GetBool("IsUseAppOpenAd", d.IsUseAppOpenAd);
    s.IsShowBanner = r.GetBool("IsShowBanner", d.IsShowBanner);
    s.IsBannerInStart = r.GetBool("IsBannerInStart", d.IsBannerInStart);
    // Read as a plain integer first, because the cast would accept any number. A 2 is reported
    // through Fail and leaves the colour at Black.
    const int color = r.GetInt("BannerColor", static_cast<int>(d.BannerColor));
    if (color == 0 || color == 1)
        s.BannerColor = static_cast<hideout::BannerColor>(color);
    else
        r.Fail("0 (Black) or 1 (NoColor) expected, not " + std::to_string(color), "BannerColor");
    s.MaxClickBanner = r.GetInt("MaxClickBanner", d.MaxClickBanner);
    s.IsRefocusShowAds = r.GetBool("IsRefocusShowAds", d.IsRefocusShowAds);
    s.TimeBetweenRefocusShow = r.GetInt("TimeBetweenRefocusShow", d.TimeBetweenRefocusShow);
    s.TimeBetweenShowFull = r.GetInt("TimeBetweenShowFull", d.TimeBetweenShowFull);
    s.MaxClickFull = r.GetInt("MaxClickFull", d.MaxClickFull);
    s.MaxClickVideo = r.GetInt("MaxClickVideo", d.MaxClickVideo);
    return s;
}

// An empty result leaves the choice to the caller: AdsTuning::LoadStored falls back to the
// built-in tuning, while ApplyRemote keeps the current one.
std::optional<AdsRemoteSetting> AdsRemoteSetting::FromJson(std::string_view text, std::string_view source) {
    const auto doc = ParseJsonOrLog(text, source, "the ad tuning", JsonShape::Object);
    if (!doc) return std::nullopt;
    return FromJsonValue(*doc, source);
}

}  // namespace hideout
