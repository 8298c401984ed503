#pragma once
// What the sims of both modes (HuntSim, SurvivalSim) share: the frame timer (the logic of a frame,
// up to the Render phase), percentiles, the progress bar, the play-quality checks and their report,
// and the JSON file.
#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hideout {

class World;

namespace sim {

using Json = nlohmann::ordered_json;

std::string Fixed(double v, int digits = 1);
// The q-quantile (0 to 1) of `v`; 0 for none.
double Percentile(std::vector<double> v, double q);
// A bar of done / total on a terminal (the same line rewritten).
void Bar(std::ostream& err, int done, int total);

// Steps the world one frame and says how long its logic took (microseconds).
class FrameTimer {
public:
    explicit FrameTimer(World& world);
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    double Step(double dt);

private:
    using Clock = std::chrono::steady_clock;
    World& world;
    Clock::time_point renderAt{};
    int hook = -1;
};

// p50, p99 and the longest of a list of frame times.
struct FrameStats {
    double P50 = 0, P99 = 0, Max = 0;
    static FrameStats Of(const std::vector<double>& frames);
    Json ToJson() const { return {{"p50", P50}, {"p99", P99}, {"max", Max}}; }
};

struct Check {
    std::string Name, Value, Limit;
    bool Pass = false;
};

bool AllPass(const std::vector<Check>& checks);
void PrintChecks(std::ostream& out, const std::vector<Check>& checks);
Json ChecksJson(const std::vector<Check>& checks);
// Writes `j` to `path`; false (with a line on `err`) when it cannot.
bool WriteJson(const std::filesystem::path& path, const Json& j, std::ostream& err);

}  // namespace sim
}  // namespace hideout
