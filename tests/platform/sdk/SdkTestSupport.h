#pragma once
// Shared by the SDK tests: frame stepping at the game's fixed step, reading files back, and a
// journal of callbacks that also notes whether each one ran on the main thread.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/World.h"

namespace hideout::test {

constexpr double kStep = 1.0 / 60.0;

inline void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
}

// Steps whole frames covering `seconds` (2.5 s at 1/60 s is exactly 150 frames).
inline void StepSeconds(World& world, double seconds) {
    StepFrames(world, static_cast<int>(std::lround(seconds / kStep)));
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Entries in call order; every entry also checks the thread it was made on.
class Journal {
public:
    Journal() : mainThread(std::this_thread::get_id()) {}
    void Note(std::string entry) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        entries.push_back(std::move(entry));
    }
    const std::vector<std::string>& Entries() const { return entries; }
    void Clear() { entries.clear(); }
    int OffMainThread() const { return offMain; }

private:
    std::thread::id mainThread;
    std::vector<std::string> entries;
    int offMain = 0;
};

}  // namespace hideout::test
