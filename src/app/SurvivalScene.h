#pragma once
// hideout --survival MODE: the Survival pieces of the main scene (SurvivalMainScene) and a match of
// MODE (a mode row, 0 to 5, or its name) started as soon as the catalogues, the progress and the
// pool are ready, without the home screen. On a fresh install (TutorialStep 0) it takes the home
// screen's first-run step (1), so the first match teaches the game. The state tree's "match" entry
// shows the match (SurvivalMatchState, plus "ready"); Start asks for another (a script command's
// work).
//
// The match's screens are the game's ("GameplayUI" with its keys, the gun choice, the result
// screens); the keyboard HUD beside them adds R (play the mode again) and N (the next mode) between
// matches, P (the automatic player), F1 (a debug strip) and F2 (what the bots are doing).
#include <optional>
#include <string>

namespace hideout {

class World;

class SurvivalScene {
public:
    // Builds the scene and asks for a match of `mode` once everything is ready. A mode that is no
    // row nor a mode's name stops the run with the bad-usage exit code, an unavailable one with
    // the bad-data code.
    static void Build(World& world, const std::string& mode);
    // Another match: leaves a match under way and starts MODE (queued until ready). Says why not
    // without the Survival scene, or (once the catalogues are loaded) for an unknown mode; none when
    // it is asked for.
    static std::optional<std::string> Start(World& world, const std::string& mode);
};

}  // namespace hideout
