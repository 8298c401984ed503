#pragma once
// The stand-in for the device's local notifications. Pending notifications live in
// <data dir>/notifications.json (see NotificationFile), rewritten by the worker thread after every
// change (or once after a held run of changes, see BeginChanges), so `hideout notifications
// --data-dir DIR` lists them while the game runs or after it.
//
// Every frame (Input phase) the device wall clock is compared with the due times: a notification
// whose time has come is removed and Delivered is raised, in due order. Notifications from an
// earlier run whose time passed while the game was closed were shown by the device then: the
// first frame drops them with a log line instead. Moving the clock (`clock +1d`) delivers every
// notification it passes.
//
// The list is read at construction (on the main thread, before the game can schedule anything).
// A file that cannot be read or parsed is an error line and an empty list.
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/storage/Json.h"

namespace hideout {

struct PersistedNotificationsOptions {
    std::filesystem::path DataDir;  // empty: kept in memory only
};

class PersistedNotifications : public LocalNotifications {
public:
    explicit PersistedNotifications(World& world, PersistedNotificationsOptions options = {});
    ~PersistedNotifications() override;

    void Show(int32_t id, int64_t delayMilliseconds, const std::string& title, const std::string& message,
              bool sound) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override;
    void BeginChanges() override { ++held; }
    void EndChanges() override;

    // Waits until the file holds the latest list.
    void Flush() { dispatcher.Flush(); }
    // Writes of the file handed to the worker so far.
    int FileWrites() const { return fileWrites; }
    std::filesystem::path File() const;
    // {"pending": [...], "delivered": n}
    OrderedJson StateJson() const;

private:
    struct Entry {
        LocalNotification Notification;
        bool FromEarlierRun = false;
    };
    void Check();
    void Save();

    World& world;
    PersistedNotificationsOptions options;
    std::vector<Entry> entries;
    bool firstCheck = true;
    // Whether the last write of the file failed (set on the worker thread).
    std::shared_ptr<std::atomic<bool>> writeFailing = std::make_shared<std::atomic<bool>>(false);
    int held = 0;
    int fileWrites = 0;
    bool saveHeld = false;
    int delivered = 0;
    int hookId = 0;
    SdkDispatcher dispatcher;
};

}  // namespace hideout
