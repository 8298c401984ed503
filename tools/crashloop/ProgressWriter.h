#pragma once
// The crash loop's game: a headless world with the game's catalogues and progress store on a data
// directory, making player actions one after another through the progress code (coins earned, a
// skin bought, a match won, gems), and reporting on a pipe, one line each, what it loaded, what
// each action is meant to leave in the store ("I <seq> <state>") and, once the store took it,
// that the action is acknowledged ("A <seq>"). It runs until it is killed.
#include <cstdint>
#include <filesystem>

namespace hideout {

class ProgressWriter {
public:
    // Never returns normally; exit code 3 when the data directory or the game's data is unusable.
    [[noreturn]] static void Run(const std::filesystem::path& dataDir, uint64_t seed, int reportFd);
};

}  // namespace hideout
