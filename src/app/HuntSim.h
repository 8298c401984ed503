#pragma once
// `hideout sim --mode hunt`: whole Hunt matches headless, as fast as the machine allows, in the
// real main scene (the controllers, the bots, the house) with the automatic player
// (HuntAutoPlayer) playing to win through the player's inputs. One world plays every match in
// turn (the house stays loaded between them, as in the game), so a seeded sim repeats exactly.
//
// Second chances: caught as a hider, the automatic player takes one revival (as the lose screen
// gives one for a video) and plays on; caught again, the loss stands. Out of time as a seeker, it
// declines the extra time. The result of a match is its final result.
//
// It prints a progress bar on a terminal, then a summary table and the play-quality checks, and
// writes JSON with --json (the fields are in docs/running.md). Exit code 0 when every check holds,
// 1 when one fails.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace hideout {

class World;

struct HuntSimOptions {
    std::string Role = "random";  // hider, seeker or random (drawn per match from the seed)
    int Matches = 10;
    uint64_t Seed = 1;
    std::optional<std::filesystem::path> Json;
    bool ProgressBar = false;
    double FixedDt = 1.0 / 60.0;
};

class HuntSim {
public:
    // A bot with a target and no progress for this long fails the sim (seconds).
    static constexpr double StuckLimit = 10.0;
    // The win rate of each role must lie within [MinWinRate, MaxWinRate] once a role has played
    // at least QualityMatches matches; so must the seeker bot's share of the hiders.
    static constexpr double MinWinRate = 0.2, MaxWinRate = 0.9, MinSeekerShare = 0.5;
    static constexpr int QualityMatches = 50;
    // A match that has not ended after this long (simulated seconds) is a hang.
    static constexpr double MatchLimit = 400.0;

    static int Run(World& world, const HuntSimOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace hideout
