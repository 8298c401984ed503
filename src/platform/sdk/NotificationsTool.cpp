/*
 * Lists a folder's pending notifications for the command line and turns the outcome into an exit
 * code. The folder is checked first, then NotificationFile::Read supplies the entries already
 * sorted, so they are printed in the order received. Results go to out and problems to err, which
 * keeps out readable as one JSON object per line.
 */
#include "platform/sdk/NotificationsTool.h"

#include <ostream>

#include "platform/sdk/NotificationFile.h"

namespace hideout {

int RunNotificationsTool(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    if (dataDir.empty()) {
        err << "hideout notifications: give the data folder with --data-dir DIR\n";
        return NotificationsToolBadArguments;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        err << "hideout notifications: the data folder " << dataDir.string()
            << (std::filesystem::exists(dataDir, ec) ? " is not a folder" : " does not exist") << "\n";
        return NotificationsToolUnreadable;
    }
    std::string error;
    std::vector<std::string> dropped;
    const auto list = NotificationFile::Read(dataDir / NotificationFile::FileName, error, dropped);
    if (!list) {
        err << "hideout notifications: " << error << "\n";
        return NotificationsToolUnreadable;
    }
    // The readable entries are listed all the same; the exit code says the file has bad ones.
    for (const std::string& line : dropped) err << "hideout notifications: " << line << "\n";
    for (const LocalNotification& n : *list) {
        OrderedJson j;
        j["due"] = n.Due.ToRoundTrip();
        j["id"] = n.Id;
        j["title"] = n.Title;
        j["message"] = n.Message;
        j["sound"] = n.Sound;
        out << DumpCompact(j) << "\n";
    }
    // One bad entry among three gives two printed lines, one error line and exit code 3, so that
    // code does not mean that nothing was listed.
    return dropped.empty() ? NotificationsToolOk : NotificationsToolUnreadable;
}

}  // namespace hideout
