#pragma once
#include <optional>
#include <ostream>

#include "app/AppOptions.h"

namespace hideout {

// How long a picture-taking run (--screenshot without --seconds or --script) plays before the
// picture is taken, in simulated seconds: the demo has settled, the start-up services have run.
inline constexpr double ScreenshotSeconds = 10.0;

// Parses the command line. Returns an exit code when the program should stop at once (help was
// printed: 0; a bad option or value: 2, with the reason on `err`), else none.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace hideout
