#pragma once
// The Survival match as the state tree's "match" entry shows it, for scripts, tests and the
// simulation (field names shared with the Hunt's where they mean the same):
//
//   mode, modeId, mapId, map            the mode row played and its map
//   phase, state                        SurvivalPhase, and Playing / End derived from it
//   loadDone, gatesOpen                 the player placed (the loading screen may close); gates open
//   secondsLeft, countdownLeft          the match timer, the start countdown
//   itemsDelivered, itemsNeeded, itemsFree
//   collectorsAlive, collectorsTotal, monsters
//   result                              "none", "won" or "lost"; loseCause "caught" or "timeUp"
//   revivals, extraTimes                second chances taken this match
//   player                              position, form, alive, state, protected, itemsCarried
//   bots                                [{name, kind ("collector" or "monster"), alive, position, intent,
//   itemsCarried}] dropOffs                            [{name, kind, delivered}] of the match's kind
#include "platform/storage/Json.h"

namespace hideout {

class GameManagerSurvivorZuro;

class SurvivalMatchState {
public:
    static OrderedJson ToJson(const GameManagerSurvivorZuro& match);
};

}  // namespace hideout
