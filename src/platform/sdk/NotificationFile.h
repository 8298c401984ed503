#pragma once
// The pending notifications as stored in <data dir>/notifications.json:
//   {"notifications": [{"id": 3, "due": "2026-12-24T20:30:00.0000000+01:00",
//                       "title": "Hideout", "message": "...", "sound": false}, ...]}
// in due order. Shared by the stand-in and the `hideout notifications` tool.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalNotifications.h"
#include "platform/storage/Json.h"

namespace hideout {

class NotificationFile {
public:
    static constexpr const char* FileName = "notifications.json";

    // Sorts in due order, ties by id.
    static void Sort(std::vector<LocalNotification>& list);
    static OrderedJson ToJson(const LocalNotification& n);
    static OrderedJson ToJson(const std::vector<LocalNotification>& list);
    // The file's notifications; a missing file is an empty list. None, with `error` naming the
    // file and the problem, when it cannot be read or is not in the form above. An entry that is
    // not a notification (no id, a due time that is not a date-time) is left out, with one line
    // in `dropped` naming its problems (each also in the log); the others are kept.
    static std::optional<std::vector<LocalNotification>> Read(const std::filesystem::path& file, std::string& error,
                                                              std::vector<std::string>& dropped);
    // The same for the file's text; `source` names it in messages.
    static std::optional<std::vector<LocalNotification>> Parse(std::string_view text, const std::string& source,
                                                               std::string& error, std::vector<std::string>& dropped);
    // Writes through a temporary file and a rename, so a crash leaves the old or the new list.
    static bool Write(const std::filesystem::path& file, const std::vector<LocalNotification>& list,
                      std::string& error);
};

}  // namespace hideout
