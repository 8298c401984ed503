/*
 * Gives each intent a fixed text spelled like its enumerator; the views point at string literals,
 * so they stay valid for the whole run.
 */
#include "gameplay/hunt/HuntBotIntent.h"

namespace hideout {

std::string_view EnumName(HuntBotIntent intent) {
    switch (intent) {
        case HuntBotIntent::None:
            return "None";
        case HuntBotIntent::Wait:
            return "Wait";
        case HuntBotIntent::WalkToSpot:
            return "WalkToSpot";
        case HuntBotIntent::Hold:
            return "Hold";
        case HuntBotIntent::WaitForSpot:
            return "WaitForSpot";
        case HuntBotIntent::Search:
            return "Search";
        case HuntBotIntent::Watch:
            return "Watch";
        case HuntBotIntent::Chase:
            return "Chase";
        case HuntBotIntent::Ended:
            return "Ended";
        case HuntBotIntent::Dead:
            return "Dead";
    }
    // Reached only by a value without a case; a new intent shows as "?" until it gets one above.
    return "?";
}

}  // namespace hideout
