#pragma once
// The logic of the QA command `hideout notifications --data-dir DIR`: prints the pending local
// notifications of that data folder in due order, one JSON object a line:
//   {"due":"2026-12-24T20:30:00.0000000+01:00","id":3,"title":"Hideout","message":"...","sound":false}
// Nothing is printed when none is pending (or the file does not exist yet). Errors go to `err`.
#include <filesystem>
#include <iosfwd>

namespace hideout {

enum NotificationsToolExitCode : int {
    NotificationsToolOk = 0,
    NotificationsToolBadArguments = 2,  // no data folder given
    NotificationsToolUnreadable = 3,    // no such folder, or the file cannot be read or is broken
};

int RunNotificationsTool(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace hideout
