/*
 * Measures, judges and reports for the simulation runs. FrameTimer yields the logic time of one
 * frame, FrameStats and Percentile condense a list of such times, and Check rows are judged
 * together, printed or turned into JSON. FrameTimer's Step and its Render hook share one time
 * point, which Step clears before each frame.
 */
#include "app/SimTools.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

#include "platform/core/World.h"

namespace hideout::sim {

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    // The index is q times the count, rounded down: 200 values at 0.99 give 198. The cap matters
    // at q = 1, where 200 would lie past the end.
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

void Bar(std::ostream& err, int done, int total) {
    const int width = 40;
    // Whole-number division rounds down: 3 of 8 fills 15 of the 40 cells. A total of 0 shows a
    // full bar instead of dividing by zero.
    const int filled = total ? done * width / total : width;
    err << "\r[" << std::string(static_cast<size_t>(filled), '#')
        << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/" << total << std::flush;
}

FrameTimer::FrameTimer(World& w) : world(w) {
    // Where the logic of a frame ends: the first thing of the Render phase.
    hook = world.AddPhaseHook(
        Phase::Render, [this] { renderAt = Clock::now(); }, std::numeric_limits<int>::min());
}

FrameTimer::~FrameTimer() { world.RemovePhaseHook(hook); }

double FrameTimer::Step(double dt) {
    // Cleared so that a frame in which the hook does not run is timed to the end of the step, not
    // to an old time point.
    renderAt = {};
    const Clock::time_point t0 = Clock::now();
    world.Step(dt);
    const Clock::time_point t1 = renderAt == Clock::time_point{} ? Clock::now() : renderAt;
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

FrameStats FrameStats::Of(const std::vector<double>& frames) {
    FrameStats s;
    s.P50 = Percentile(frames, 0.5);
    s.P99 = Percentile(frames, 0.99);
    s.Max = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    return s;
}

// An empty list passes.
bool AllPass(const std::vector<Check>& checks) {
    return std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.Pass; });
}

void PrintChecks(std::ostream& out, const std::vector<Check>& checks) {
    for (const Check& c : checks)
        out << (c.Pass ? "  PASS  " : "  FAIL  ") << c.Name << ": " << c.Value << " (" << c.Limit << ")\n";
}

Json ChecksJson(const std::vector<Check>& checks) {
    Json cj = Json::array();
    for (const Check& c : checks)
        cj.push_back({{"check", c.Name}, {"value", c.Value}, {"limit", c.Limit}, {"pass", c.Pass}});
    return cj;
}

bool WriteJson(const std::filesystem::path& path, const Json& j, std::ostream& err) {
    std::ofstream file(path);
    file << j.dump(2) << "\n";
    if (file) return true;
    err << "hideout sim: cannot write " << path.string() << "\n";
    return false;
}

}  // namespace hideout::sim
