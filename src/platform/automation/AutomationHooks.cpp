/*
 * Translates automation enums to the words used in scripts and reports, and ad words back to
 * enums. Words must match exactly, case included, and an unknown one gives an empty optional.
 */
#include "platform/automation/AutomationHooks.h"

#include <array>
#include <utility>

namespace hideout {

namespace {
// Both lookups read this table, so a new outcome needs just a row here and a larger array size.
constexpr std::array<std::pair<AdOutcome, std::string_view>, 5> kAdNames = {{
    {AdOutcome::Complete, "complete"},
    {AdOutcome::Close, "close"},
    {AdOutcome::Fail, "fail"},
    {AdOutcome::Click, "click"},
    {AdOutcome::NoFill, "nofill"},
}};
}  // namespace

std::string_view AdOutcomeName(AdOutcome outcome) {
    for (const auto& [o, name] : kAdNames)
        if (o == outcome) return name;
    return "unknown";
}

std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    for (const auto& [o, n] : kAdNames)
        if (n == name) return o;
    return std::nullopt;
}

// Anything but Rewarded reads as "full".
std::string_view AdShowKindName(AdShowKind kind) { return kind == AdShowKind::Rewarded ? "rewarded" : "full"; }

std::optional<AdShowKind> AdShowKindFromName(std::string_view name) {
    if (name == "rewarded") return AdShowKind::Rewarded;
    if (name == "full") return AdShowKind::Full;
    return std::nullopt;
}

std::string_view TapStatusName(TapStatus status) {
    // Without a default case, compilers can warn when a new status lacks its text.
    switch (status) {
        case TapStatus::Ok:
            return "ok";
        case TapStatus::NotFound:
            return "not found";
        case TapStatus::Hidden:
            return "hidden";
        case TapStatus::NotInteractable:
            return "not interactable";
    }
    return "unknown";
}

}  // namespace hideout
