/*
 * Keeps the pending notifications in memory, delivers them when the wall clock reaches their due
 * time and mirrors changes to a file. Show, Cancel, CancelAll and Check alter the entries and then
 * call Save, which hands a copy of the whole list to the worker, or only notes that a write is
 * owed while BeginChanges is in force. Each BeginChanges needs its EndChanges, otherwise nothing
 * more is written. With no data folder the same code runs without a file.
 */
#include "platform/sdk/PersistedNotifications.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdk/NotificationFile.h"

namespace hideout {

PersistedNotifications::PersistedNotifications(World& w, PersistedNotificationsOptions o)
    : world(w), options(std::move(o)), dispatcher(w) {
    if (!options.DataDir.empty()) {
        std::string error;
        std::vector<std::string> dropped;  // each already an error line of its own
        if (auto list = NotificationFile::Read(File(), error, dropped)) {
            // The flag lets the first Check tell entries loaded from the file from those added in
            // this run.
            for (auto& n : *list) entries.push_back({std::move(n), true});
            if (!dropped.empty())
                Log::Error("Notifications: {} pending entr{} could not be read and {} dropped; {} kept", dropped.size(),
                           dropped.size() == 1 ? "y" : "ies", dropped.size() == 1 ? "is" : "are", entries.size());
        } else {
            Log::Error("Notifications: " + error + "; starting with none pending");
        }
    }
    hookId = world.AddPhaseHook(
        Phase::Input, [this] { Check(); }, SdkDispatcher::HookOrder);
}

// The hook's callback captures this, so it must be removed before the object is gone.
PersistedNotifications::~PersistedNotifications() { world.RemovePhaseHook(hookId); }

std::filesystem::path PersistedNotifications::File() const {
    return options.DataDir.empty() ? std::filesystem::path() : options.DataDir / NotificationFile::FileName;
}

void PersistedNotifications::Show(int32_t id, int64_t delayMilliseconds, const std::string& title,
                                  const std::string& message, bool sound) {
    if (delayMilliseconds < 0) {
        Log::Error("Notifications: Show({}) with a negative delay; ignored", id);
        return;
    }
    // An id has at most one entry after Show: using a pending id again replaces the earlier
    // notification.
    std::erase_if(entries, [id](const Entry& e) { return e.Notification.Id == id; });
    LocalNotification n;
    n.Id = id;
    // Like a phone's alarm service, the device fires on whole seconds of its clock: the due time
    // is now + the delay, to the nearest second.
    const DateTime exact = world.GetWallClock().Now().AddSeconds(static_cast<double>(delayMilliseconds) / 1000.0);
    const int64_t second = DateTime::TicksPerSecond;  // wall-clock instants are after 1970: positive
    // Adding half a second before the integer division rounds to the nearest second: 12:00:01.700
    // becomes 12:00:02 and 12:00:01.300 becomes 12:00:01. Rounding down can make a very short
    // delay due at the next Check.
    n.Due = DateTime::FromUtcTicks((exact.UtcTicks() + second / 2) / second * second);
    n.Title = title;
    n.Message = message;
    n.Sound = sound;
    entries.push_back({std::move(n), false});
    Save();
}

void PersistedNotifications::Cancel(int32_t id) {
    const size_t before = entries.size();
    std::erase_if(entries, [id](const Entry& e) { return e.Notification.Id == id; });
    // An id that is not pending changes nothing and costs no write.
    if (entries.size() != before) Save();
}

void PersistedNotifications::CancelAll() {
    entries.clear();
    Save();
}

std::vector<LocalNotification> PersistedNotifications::Pending() const {
    std::vector<LocalNotification> list;
    list.reserve(entries.size());
    for (const auto& e : entries) list.push_back(e.Notification);
    NotificationFile::Sort(list);
    return list;
}

void PersistedNotifications::EndChanges() {
    // A call without a matching BeginChanges leaves the count at 0. In nested runs only the
    // outermost end writes, and only if a Save was held back.
    if (held == 0 || --held > 0 || !saveHeld) return;
    saveHeld = false;
    Save();
}

void PersistedNotifications::Save() {
    if (options.DataDir.empty()) return;
    if (held > 0) {
        saveHeld = true;
        return;
    }
    // Counted at hand-over, so writes that fail later are included. The job owns copies of the
    // path and the list and shares only the atomic flag, so it does not touch entries while the
    // main thread changes them.
    ++fileWrites;
    // One line when writing starts to fail and one when it works again (a full disk would
    // otherwise give a line per change); every save writes the whole list, so the next one that
    // works catches up.
    dispatcher.Background([file = File(), list = Pending(), failing = writeFailing] {
        std::string error;
        const bool ok = NotificationFile::Write(file, list, error);
        if (!ok && !failing->exchange(true))
            Log::Error("Notifications: " + error + "; the list is written again with the next change");
        if (ok && failing->exchange(false)) Log::Info("Notifications: " + file.string() + " is written again");
    });
}

void PersistedNotifications::Check() {
    const DateTime now = world.GetWallClock().Now();
    bool changed = false;
    if (firstCheck) {
        firstCheck = false;
        const size_t before = entries.size();
        // An entry added in this run before the first frame is not dropped here, even if already
        // due; it is delivered below. Loaded entries with a later due time stay and are delivered
        // normally.
        std::erase_if(entries, [&](const Entry& e) { return e.FromEarlierRun && e.Notification.Due <= now; });
        if (entries.size() != before) {
            Log::Info("Notifications: {} came due while the game was closed", before - entries.size());
            changed = true;
        }
    }
    // Due entries are copied out and erased before Delivered is raised, so a handler may call Show
    // or Cancel without disturbing a loop over entries. What it adds waits for a later Check, even
    // with zero delay.
    std::vector<LocalNotification> due;
    for (const auto& e : entries)
        if (e.Notification.Due <= now) due.push_back(e.Notification);
    if (!due.empty()) {
        std::erase_if(entries, [&](const Entry& e) { return e.Notification.Due <= now; });
        changed = true;
    }
    if (changed) Save();
    NotificationFile::Sort(due);
    for (const auto& n : due) {
        ++delivered;
        Log::Info("Notification {}: {} - {}", n.Id, n.Title, n.Message);
        Delivered.Raise(n);
    }
}

OrderedJson PersistedNotifications::StateJson() const {
    OrderedJson j;
    // ToJson wraps the list in an object, as in the file; only the inner array is wanted here.
    j["pending"] = NotificationFile::ToJson(Pending())["notifications"];
    j["delivered"] = delivered;
    return j;
}

}  // namespace hideout
