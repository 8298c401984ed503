/*
 * Converts the pending-notification list to and from JSON and moves it between memory and disk.
 * Read loads the file and passes its text to Parse, which rejects a malformed document as a whole
 * but drops bad entries one by one, then sorts what is left. Write stores the list in the order
 * given, so a caller that wants due order in the file sorts first.
 */
#include "platform/sdk/NotificationFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/storage/JsonReader.h"

namespace hideout {

void NotificationFile::Sort(std::vector<LocalNotification>& list) {
    // The id decides only between equal due times: ids 7 and 3 due at the same instant come out as
    // 3, 7.
    std::stable_sort(list.begin(), list.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.Due != b.Due ? a.Due < b.Due : a.Id < b.Id;
    });
}

OrderedJson NotificationFile::ToJson(const LocalNotification& n) {
    OrderedJson j;
    j["id"] = n.Id;
    j["due"] = n.Due.ToRoundTrip();
    j["title"] = n.Title;
    j["message"] = n.Message;
    j["sound"] = n.Sound;
    return j;
}

OrderedJson NotificationFile::ToJson(const std::vector<LocalNotification>& list) {
    OrderedJson items = OrderedJson::array();
    for (const auto& n : list) items.push_back(ToJson(n));
    OrderedJson j;
    j["notifications"] = std::move(items);
    return j;
}

std::optional<std::vector<LocalNotification>> NotificationFile::Read(const std::filesystem::path& file,
                                                                     std::string& error,
                                                                     std::vector<std::string>& dropped) {
    dropped.clear();
    std::error_code ec;
    // Only a definite "not there" counts as an empty list. When the check itself fails, ec is set
    // and the open below decides, so an unreachable folder is not mistaken for no notifications.
    if (!std::filesystem::exists(file, ec) && !ec) return std::vector<LocalNotification>{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error, dropped);
}

std::optional<std::vector<LocalNotification>> NotificationFile::Parse(std::string_view text, const std::string& source,
                                                                      std::string& error,
                                                                      std::vector<std::string>& dropped) {
    dropped.clear();
    const auto doc = ParseJson(text, error, source);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = source + ": expected an object with a \"notifications\" list";
        return std::nullopt;
    }

    JsonReader root(*doc, source);
    if (root.Has("notifications") && !root.Node()["notifications"].is_array()) {
        root.Array("notifications");  // names the wrong type
        error = root.Errors().front();
        return std::nullopt;
    }
    std::vector<LocalNotification> list;
    for (const JsonReader& item : root.Array("notifications")) {
        // The item readers report into the root's error list, so a higher count after the fields
        // are read means that this entry has a problem.
        const size_t before = root.Errors().size();
        LocalNotification n;
        if (item.Require("id") && item.Require("due")) {
            n.Id = item.GetInt("id");
            const std::string due = item.GetString("due");
            const auto when = DateTime::ParseRoundTrip(due);
            if (!when) item.Fail("not a date-time: '" + due + "'", "due");
            // The default time is only a filler: the failure noted above already rules the entry
            // out, and reading on lets any problems in the other fields join the same line.
            n.Due = when.value_or(DateTime());
            n.Title = item.GetString("title");
            n.Message = item.GetString("message");
            n.Sound = item.GetBool("sound");
        }
        // One bad entry costs that entry, never the others; its problems make one line.
        if (root.Errors().size() > before) {
            // With two errors before the entry and four after it, indexes 2 and 3 are joined into
            // one line.
            std::string line;
            for (size_t i = before; i < root.Errors().size(); ++i)
                line += (line.empty() ? "" : "; ") + root.Errors()[i];
            dropped.push_back(std::move(line));
            continue;
        }
        list.push_back(std::move(n));
    }
    Sort(list);
    return list;
}

bool NotificationFile::Write(const std::filesystem::path& file, const std::vector<LocalNotification>& list,
                             std::string& error) {
    // The temporary file stands beside the target, so the rename stays within one folder.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << DumpPretty(ToJson(list)) << '\n';
        // Flushing before the test brings out write errors still held back by the buffer, such as
        // a full disk; otherwise a cut-off file could replace the good list.
        out.flush();
        if (!out) {
            error = temp.string() + ": cannot be written (" + std::strerror(errno) + ")";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": cannot be replaced (" + ec.message() + ")";
        // This call overwrites ec, so the message has to be built before it.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace hideout
