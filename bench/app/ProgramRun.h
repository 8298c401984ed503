#pragma once
// Runs the game program once as a child process and watches it from outside: every line it
// writes to stderr with the time it arrived (milliseconds since the child was started), its peak
// resident memory and the peak of its anonymous part (sampled from /proc every few milliseconds).
#include <optional>
#include <string>
#include <vector>

namespace hideout::bench {

struct TimedLine {
    double Ms = 0;  // since the child was started
    std::string Text;
};

struct ProgramRunResult {
    int ExitCode = -1;
    double WallMs = 0;
    std::vector<TimedLine> Lines;
    // Peak resident set (the kernel's own figure) and the highest anonymous and file-backed
    // resident memory seen while sampling, MiB.
    double PeakRssMib = 0, PeakAnonMib = 0, PeakFileMib = 0;

    // The first line containing `needle`, if any.
    const TimedLine* Find(const std::string& needle) const;
    // Every line containing `needle`.
    std::vector<const TimedLine*> FindAll(const std::string& needle) const;
};

// `environment` entries ("NAME=value") are added to this process's environment for the child.
ProgramRunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment);

}  // namespace hideout::bench
