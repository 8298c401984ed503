#pragma once
#include <optional>
#include <ostream>

#include "app/AppOptions.h"

namespace hideout {

// Parses the command line. Returns an exit code when the program should stop at once (help was
// printed: 0; a bad option or value: 2, with the reason on `err`), else none.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace hideout
