#pragma once
// The phase of the Hunt match controller: one state machine for the whole match. The match state
// of the game's two modes (GameStateZuro: Playing or End) is derived from it.
//
//   Idle       the mode is off, or between matches (start-up, OnLeaveGame)
//   Loading    LoadMap: the house loads (the first time) or is set up again; the bots spawn
//   Countdown  the start countdown: hiders hide, seekers wait in their booth; the role is chosen
//   Playing    the hunt: the match timer runs (also after a revival or extra time)
//   Ended      won or lost; the result screens offer a second chance
#include <string_view>

namespace hideout {

enum class HuntPhase { Idle, Loading, Countdown, Playing, Ended };
// The result of the last match, from the player's side.
enum class HuntResult { None, Win, Lose };

std::string_view EnumName(HuntPhase phase);
std::string_view EnumName(HuntResult result);

}  // namespace hideout
