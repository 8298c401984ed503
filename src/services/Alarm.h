#pragma once
// The registry of scheduled reminders: gives every notification an id (the smallest one free),
// keeps the pending list in the key-value store ("Alarm", rewritten after every change) and hands
// each one to the device's local notifications. Per alarm key (PREFIX + key) the store holds the
// id scheduled under it, so scheduling a key again replaces its notification.
//
// A world service (world.Service<Alarm>()), so every test and every run starts with its own.
// Times are the device wall clock.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/World.h"
#include "platform/storage/Json.h"

namespace hideout {

class KeyValueStore;
class LocalNotifications;

class Alarm : public WorldService {
public:
    static constexpr const char* StoreKey = "Alarm";
    // Prefix of the per-alarm keys (none).
    static inline const std::string PREFIX;

    struct Entry {
        int32_t Id = 0;
        std::string Title;
        std::string Message;
        DateTime Date;  // when it fires
    };

    explicit Alarm(World& world) : world(world) {}

    // While a Batch lives (nested ones count as one), the registry changes at once in memory and
    // on the device, but what it stores (the alarm keys and the "Alarm" list) is written in one
    // store transaction, and the device's record of its notifications once, when the last Batch
    // ends. Building a schedule of sixty reminders is then one write of each. A Batch must end
    // before the world's objects go (a component ends its own in OnDestroy).
    class Batch {
    public:
        explicit Batch(Alarm& alarm) : alarm(&alarm) { alarm.BeginBatch(); }
        ~Batch() {
            if (alarm) alarm->EndBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Alarm* alarm;
    };
    bool InBatch() const { return batchDepth > 0; }

    // Schedules at `alarmTime` if that lies in the future; a time now or past is ignored.
    void Register(const std::string& key, const std::string& title, const std::string& message,
                  const DateTime& alarmTime, bool isSoundEnabled);
    // Schedules `intervalHours` from now under `key`, replacing what the key had.
    void Register(const std::string& key, const std::string& title, const std::string& message, double intervalHours,
                  bool isSoundEnabled);
    // Cancels what `key` scheduled (nothing if it holds nothing) and forgets the key.
    void Unregister(const std::string& key);
    // Cancels every notification of the game and empties the list.
    void AllUnregister();
    int AlarmCount() const { return static_cast<int>(entrys.size()); }
    const std::vector<Entry>& Entries() const { return entrys; }
    // Reloads the list from the store ("Alarm"); a stored list that cannot be read is an error
    // line and an empty list.
    void Init();
    // The entries of a stored list; an entry that cannot be read is dropped with an error line.
    static std::vector<Entry> ParseEntries(std::string_view text);
    // Forgets every alarm key starting with `prefix` (PREFIX included), without cancelling what
    // they scheduled: keys left over from a reminder list no longer in force.
    void ForgetKeys(const std::string& prefix);

private:
    int32_t RegisterInternal(const std::string& title, const std::string& message, const DateTime& date,
                             bool isSoundEnabled);
    void UnregisterInternal(int32_t index);
    void Save();
    KeyValueStore& Store() const;
    LocalNotifications& Notifications() const;
    void BeginBatch();
    void EndBatch();
    // The alarm keys as the registry sees them: the store, with a batch's changes over it.
    bool HasKey(const std::string& key) const;
    int32_t GetKey(const std::string& key) const;
    void SetKey(const std::string& key, int32_t id);
    void DeleteKey(const std::string& key);

    World& world;
    std::vector<Entry> entrys;
    int batchDepth = 0;
    // A batch's key changes (none: deleted) and whether the list was changed.
    std::map<std::string, std::optional<int32_t>> batchKeys;
    bool batchListChanged = false;
};

}  // namespace hideout
