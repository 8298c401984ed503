// What the progress store holds as text and the game parses: mode records, the pending reminder
// list, the reminder settings, the notifications file, stored times, and numbers or names read
// back into their range.
#include "FuzzSupport.h"
#include "data/ModeSaveData.h"
#include "data/SavedValues.h"
#include "platform/core/DateTime.h"
#include "platform/core/Utf8.h"
#include "platform/sdk/NotificationFile.h"
#include "platform/storage/KeyValueStore.h"
#include "services/Alarm.h"
#include "services/AlarmManager.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    if (auto record = ModeSaveData::FromJson(text, error)) {
        auto again = ModeSaveData::FromJson(record->ToJson(), error);
        fuzz::Check(again && *again == *record);
    } else {
        const ModeSaveData rebuilt = ModeSaveData::Salvage(text, false);
        fuzz::Check(rebuilt.NumWin >= 0 && rebuilt.NumLose >= 0);
        auto again = ModeSaveData::FromJson(rebuilt.ToJson(), error);
        fuzz::Check(again && *again == rebuilt);
    }
    for (const Alarm::Entry& e : Alarm::ParseEntries(text)) (void)e.Date.ToRoundTrip();
    if (auto list = AlarmManager::FromJson(text, "stored AlarmSetting")) {
        fuzz::Check(list->settings.size() <= AlarmManager::MaxReminders);
        (void)AlarmManager::ToJson(*list);
    }
    std::vector<std::string> dropped;
    (void)NotificationFile::Parse(text, "notifications.json", error, dropped);
    if (auto t = DateTime::ParseRoundTrip(text)) (void)t->ToRoundTrip();

    // The same text as a stored string, read as a number and as a name. One store in memory for
    // the whole run of the fuzzer: opening one costs more than everything else here.
    static KeyValueStore store;
    if (!store.IsOpen() && !store.OpenInMemoryCopy("/nonexistent-hideout-fuzz")) return 0;
    store.SetString("NumCoin", text);
    store.SetString("UserName", text);
    fuzz::Check(SavedValues::Count(store, "NumCoin", 300) >= 0);
    fuzz::Check(SavedValues::Choice(store, "NumCoin", 0, 0, 2, "a camera preset") <= 2);
    fuzz::Check(IsValidUtf8(SavedValues::Text(store, "UserName", "Username00")));
    return 0;
}
