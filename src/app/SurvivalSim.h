#pragma once
// `hideout sim --mode survival`: whole Survival matches headless, as fast as the machine allows, in
// the real Survival scene (the match controller, the bots, the monsters, the maps) with the
// automatic player (SurvivalAutoPlayer) playing to win through the player's own inputs. One world
// plays every match in turn (a map stays loaded while the next match is on it, as in the game), so
// a seeded sim repeats exactly. The progress starts past the tutorial, so every match is a regular
// match of its mode row.
//
// Second chances: caught, the automatic player takes one revival (as the lose screen gives one for
// a video) and plays on; caught again, the loss stands. Out of time, it declines the extra time.
// The result of a match is its final result.
//
// It prints a progress bar on a terminal, then a table per mode row and the play-quality checks,
// and writes JSON with --json (the fields are in docs/survival.md). Exit code 0 when every check
// holds, 1 when one fails.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace hideout {

class World;

struct SurvivalSimOptions {
    std::string Row = "all";  // a mode row (number or name), or all: every playable row in turn
    int Matches = 10;         // per row
    uint64_t Seed = 1;
    std::optional<std::filesystem::path> Json;
    bool ProgressBar = false;
    double FixedDt = 1.0 / 60.0;
};

class SurvivalSim {
public:
    // A bot or monster with a target and no progress for this long fails the sim (seconds).
    static constexpr double StuckLimit = 10.0;
    // The win rate of each row must lie within [MinWinRate, MaxWinRate] once it has played at
    // least QualityMatches matches, and the rows must get harder in catalogue order (each row's
    // win rate at most the one before it).
    static constexpr double MinWinRate = 0.2, MaxWinRate = 0.9;
    static constexpr int QualityMatches = 50;
    // A match that has not ended after this long (simulated seconds) is a hang.
    static constexpr double MatchLimit = 600.0;

    static int Run(World& world, const SurvivalSimOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace hideout
