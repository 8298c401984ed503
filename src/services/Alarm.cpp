/*
 * Each alarm key is tied to a numeric notification id, and three records are kept in step: the
 * entry list in memory, the device's notifications and the key-value store. Registering first
 * undoes what the key held, then picks an id, shows the notification, saves the list and stores
 * the id under the key. Changes to memory and device are made at once, while store writes pass
 * through SetKey, DeleteKey and Save, which hold them back while a batch is open. The outermost
 * EndBatch writes them out together. Init loads a stored list into memory only and schedules
 * nothing on the device.
 */
#include "services/Alarm.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

namespace {
// A missing or non-text field reads as empty, so a reminder with a bad title or message is still
// kept.
std::string Text(const OrderedJson& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

KeyValueStore& Alarm::Store() const { return world.Service<PlayerPrefs>().Store(); }

void Alarm::BeginBatch() {
    // Only the outermost batch opens the device's change group; EndBatch closes it at the same
    // level, so the two calls stay paired.
    if (batchDepth++ == 0) Notifications().BeginChanges();
}

void Alarm::EndBatch() {
    // The zero test comes first, so an unmatched call cannot take the depth below zero. An inner
    // batch only lowers the count.
    if (batchDepth == 0 || --batchDepth > 0) return;
    {
        // Keys and list are committed together, so the store does not end up with a key whose
        // entry is absent from the list.
        KeyValueStore::Transaction tx(Store());
        for (const auto& [key, id] : batchKeys)
            if (id)
                Store().SetInt(key, *id);
            else
                Store().DeleteKey(key);
        // The depth is already 0 here, so Save writes the list instead of setting the flag again.
        if (batchListChanged) Save();
        tx.Commit();
    }
    batchKeys.clear();
    batchListChanged = false;
    Notifications().EndChanges();
}

bool Alarm::HasKey(const std::string& key) const {
    // A batch entry without an id marks a deletion and hides the value the store still holds.
    if (auto it = batchKeys.find(key); it != batchKeys.end()) return it->second.has_value();
    return Store().HasKey(key);
}

int32_t Alarm::GetKey(const std::string& key) const {
    // Gives -1 for a key that is deleted or unknown. RegisterInternal hands out ids from 0 up, so
    // -1 does not match one of its entries.
    if (auto it = batchKeys.find(key); it != batchKeys.end()) return it->second.value_or(-1);
    return Store().GetInt(key, -1);
}

void Alarm::SetKey(const std::string& key, int32_t id) {
    // The map holds one final state per key: a delete followed by a set within the same batch is
    // written as the set alone.
    if (batchDepth > 0)
        batchKeys[key] = id;
    else
        Store().SetInt(key, id);
}

void Alarm::DeleteKey(const std::string& key) {
    if (batchDepth > 0)
        batchKeys[key] = std::nullopt;
    else
        Store().DeleteKey(key);
}

void Alarm::ForgetKeys(const std::string& prefix) {
    // Names are collected before deleting, because DeleteKey changes the very store or map being
    // walked. The second loop adds keys set in this batch that the store does not have yet; a name
    // found in both is simply deleted twice.
    std::vector<std::string> keys;
    for (const StoreEntry& e : Store().Entries())
        if (e.Key.rfind(prefix, 0) == 0) keys.push_back(e.Key);
    for (const auto& [key, id] : batchKeys)
        if (id && key.rfind(prefix, 0) == 0) keys.push_back(key);
    for (const std::string& key : keys) DeleteKey(key);
}

LocalNotifications& Alarm::Notifications() const { return world.Service<Sdks>().Notifications(); }

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     const DateTime& alarmTime, bool isSoundEnabled) {
    const double hours = alarmTime.SecondsSince(world.GetWallClock().Now()) / 3600.0;
    // Returns before Unregister, so a past time leaves the notification the key already has in
    // place.
    if (hours <= 0) return;
    Register(key, title, message, hours, isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message, double intervalHours,
                     bool isSoundEnabled) {
    // Must come before the new id is chosen: it frees the old id for reuse and removes the old
    // notification while the key still points to it.
    Unregister(key);
    const int32_t id =
        RegisterInternal(title, message, world.GetWallClock().Now().AddHours(intervalHours), isSoundEnabled);
    SetKey(PREFIX + key, id);
}

void Alarm::Unregister(const std::string& key) {
    const std::string k = PREFIX + key;
    if (!HasKey(k)) return;
    UnregisterInternal(GetKey(k));
    DeleteKey(k);
}

void Alarm::AllUnregister() {
    // The alarm keys stay as they are. Ids start again from 0 afterwards, so a caller clears its
    // keys with ForgetKeys; otherwise an old key holding 0 would point to the next notification
    // given that id.
    Notifications().CancelAll();
    entrys.clear();
    Save();
}

int32_t Alarm::RegisterInternal(const std::string& title, const std::string& message, const DateTime& date,
                                bool isSoundEnabled) {
    // With the list sorted by id, the first place where the id differs from the running count is
    // the smallest gap: ids 0, 1, 3 give 2, and 0, 1, 2 give 3. This relies on the ids being
    // distinct and not negative.
    std::sort(entrys.begin(), entrys.end(), [](const Entry& a, const Entry& b) { return a.Id < b.Id; });
    int32_t id = 0;
    for (const Entry& e : entrys) {
        if (e.Id != id) break;
        ++id;
    }
    entrys.push_back({id, title, message, date});
    // The delay to the millisecond (the device fires on its clock's whole seconds): cutting it to
    // whole seconds would move a 20:30 reminder to 20:29:59 and a fraction.
    const int64_t ms = std::llround(date.SecondsSince(world.GetWallClock().Now()) * 1000.0);
    // The clock is read again after the caller computed the date, so a very short interval may
    // already have run out; it is then shown with no delay.
    Notifications().Show(id, std::max<int64_t>(0, ms), title, message, isSoundEnabled);
    Save();
    return id;
}

void Alarm::UnregisterInternal(int32_t index) {
    const auto before = entrys.size();
    std::erase_if(entrys, [&](const Entry& e) { return e.Id == index; });
    // An unknown id touches neither the device nor the store. The argument is a notification id,
    // not a position in the list.
    if (entrys.size() == before) return;
    Notifications().Cancel(index);
    Save();
}

void Alarm::Save() {
    if (batchDepth > 0) {
        batchListChanged = true;
        return;
    }
    OrderedJson list = OrderedJson::array();
    for (const Entry& e : entrys)
        list.push_back({{"Id", e.Id}, {"Title", e.Title}, {"Message", e.Message}, {"Date", e.Date.ToRoundTrip()}});
    Store().SetString(StoreKey, DumpCompact(list));
}

void Alarm::Init() {
    if (!Store().HasKey(StoreKey)) return;
    entrys = ParseEntries(Store().GetString(StoreKey, ""));
}

std::vector<Alarm::Entry> Alarm::ParseEntries(std::string_view text) {
    std::vector<Entry> entrys;
    // A list that cannot be read is an error line, and the registry starts from none.
    const auto doc = ParseJsonOrLog(text, "stored \"Alarm\"", "the pending reminder list", JsonShape::Array);
    if (!doc) return entrys;
    for (const auto& item : *doc) {
        const auto date = item.is_object() && item.contains("Date") && item["Date"].is_string()
                              ? DateTime::ParseRoundTrip(item["Date"].get<std::string>())
                              : std::nullopt;
        // The date and a whole-number id are required, since an entry cannot be timed or cancelled
        // without them. One bad entry does not stop the rest from loading.
        if (!date || !item.contains("Id") || !item["Id"].is_number_integer()) {
            Log::Error("A stored reminder cannot be read and is dropped: " + DumpCompact(item));
            continue;
        }
        Entry e;
        e.Id = item["Id"].get<int32_t>();
        e.Title = Text(item, "Title");
        e.Message = Text(item, "Message");
        e.Date = *date;
        entrys.push_back(std::move(e));
    }
    return entrys;
}

}  // namespace hideout
