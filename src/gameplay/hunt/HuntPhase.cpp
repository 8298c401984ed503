/*
 * Gives the phases and results of a Hunt match their fixed lower-case names.
 */
#include "gameplay/hunt/HuntPhase.h"

namespace hideout {

// With no default case, a compiler can warn about an enumerator left without a name. Values
// outside the enum end at "?".
std::string_view EnumName(HuntPhase phase) {
    switch (phase) {
        case HuntPhase::Idle:
            return "idle";
        case HuntPhase::Loading:
            return "loading";
        case HuntPhase::Countdown:
            return "countdown";
        case HuntPhase::Playing:
            return "playing";
        case HuntPhase::Ended:
            return "ended";
    }
    return "?";
}

std::string_view EnumName(HuntResult result) {
    switch (result) {
        case HuntResult::None:
            return "none";
        case HuntResult::Win:
            return "win";
        case HuntResult::Lose:
            return "lose";
    }
    return "?";
}

}  // namespace hideout
