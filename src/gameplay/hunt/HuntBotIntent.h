#pragma once
// What a Hunt bot is doing now, shown in the state tree (match.bots[i].intent) and, in a window,
// over its head with the debug key, so a bot that stands still can be explained.
#include <string_view>

namespace hideout {

enum class HuntBotIntent {
    None,         // set up, not playing yet
    Wait,         // a seeker waiting in its booth for the hunt to start
    WalkToSpot,   // a hider on its way to a free spot
    Hold,         // a hider standing disguised on its spot
    WaitForSpot,  // a hider that found no free spot asks again shortly
    Search,       // a seeker walking to an object of the room it searches
    Watch,        // a seeker watching an object of the room for a moment
    Chase,        // a seeker after a hider it sees
    Ended,        // the match is over
    Dead          // struck
};

std::string_view EnumName(HuntBotIntent intent);

}  // namespace hideout
