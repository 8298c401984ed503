/*
 * Maps ad formats and error codes to the fixed names and numbers used in settings, logs and
 * notifications. Format names go both ways through one table, so the two directions cannot
 * disagree.
 */
#include "platform/sdk/AdTypes.h"

#include <array>
#include <utility>

namespace hideout {

namespace {
constexpr std::array<std::pair<AdFormat, std::string_view>, 4> kFormatNames = {{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::AppOpen, "app_open"},
}};
}  // namespace

std::string_view AdFormatName(AdFormat format) {
    for (const auto& [f, name] : kFormatNames)
        if (f == format) return name;
    // Reached only by a value missing from the table; "unknown" does not convert back to a format.
    return "unknown";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    for (const auto& [f, n] : kFormatNames)
        if (n == name) return f;
    // The match is exact and case-sensitive: "app_open" is found, "App_Open" gives nullopt.
    return std::nullopt;
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NO_FILL";
        case AdErrorCode::NetworkError:
            return "NETWORK_ERROR";
        case AdErrorCode::NotInitialized:
            return "NOT_INITIALIZED";
        case AdErrorCode::NotLoaded:
            return "NOT_LOADED";
        case AdErrorCode::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdErrorCode::DisplayFailed:
            return "DISPLAY_FAILED";
        case AdErrorCode::InvalidRequest:
            return "INVALID_REQUEST";
    }
    return "UNKNOWN";
}

// Failures other than no fill get distinct negative numbers, and 0 is left for a value outside the
// enum.
int AdErrorCodeNumber(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return 204;
        case AdErrorCode::NetworkError:
            return -1;
        case AdErrorCode::NotInitialized:
            return -2;
        case AdErrorCode::NotLoaded:
            return -3;
        case AdErrorCode::AlreadyShowing:
            return -4;
        case AdErrorCode::DisplayFailed:
            return -5;
        case AdErrorCode::InvalidRequest:
            return -6;
    }
    return 0;
}

}  // namespace hideout
