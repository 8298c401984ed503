#pragma once
// The daily reminders: for each reminder of the list (a text and a local time of day), one local
// notification a day for the next 31 days, titled with the product name. At every start the
// schedule is rebuilt from scratch: everything pending is cancelled, the scheduler's own keys
// ("DailyAlarm_<day>_<hour>_<minute>") are cleared one day per frame, and every reminder is
// scheduled again, one per frame (a time already past today is skipped).
//
// The list is NotificationSettings (the editor value, assets/config/services.json) unless remote
// configuration brings one (K + "_notification_setting", "O" = none), which is then stored as
// "AlarmSetting" and used on later starts. A list that is not valid JSON, remote or stored, is
// an error line and the list in force stays; an entry that is not a time of day is dropped with
// a line and the others kept; past MaxReminders the rest are dropped with a line.
//
// Messages: reminder 0, 2, 4... "⭐ text ⭐"; reminder 1, 3, 5... "⏰ text ⏰".
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/CatalogueRecords.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/storage/Json.h"
#include "services/Alarm.h"

namespace hideout {

class AlarmManager : public Component {
public:
    static inline AlarmManager* Ins = nullptr;

    static constexpr const char* ALARM_SETTING = "AlarmSetting";
    static constexpr const char* EmptyMarker = "O";
    // Days scheduled ahead, today included.
    static constexpr int Days = 31;
    // Reminders a day: a longer list keeps its first ones, with an error line (each reminder is
    // 31 notifications, scheduled one a frame and each rewriting the stored list).
    static constexpr size_t MaxReminders = 8;

    AlarmManager() = default;
    AlarmManager(const AlarmManager&) = delete;
    AlarmManager& operator=(const AlarmManager&) = delete;

    // The reminder list in force (the editor's until remote configuration or the store says
    // otherwise).
    ListNotificationSetting NotificationSettings;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clears and schedules again (the two routines, started in the same frame).
    void RegisterAlarm();
    // Takes the reminder list from remote configuration (or the store), then reschedules.
    void OnRemoteConfigComplete();
    // The local date `days` after today at hour:minute:00.
    DateTime GetFireTickAfterDays(int days, int hour, int minute) const;
    // True while the clearing or the scheduling routine runs.
    bool IsScheduling() const;

    // "DailyAlarm_3_20_30": the key a reminder's notification of day `day` is stored under.
    static std::string AlarmKey(int day, const NotificationSetting& setting);
    static std::string MessageFor(size_t index, std::string_view text);
    // {"settings":[{"NotificationString":...,"Hour":...,"Minute":...}]}
    static std::string ToJson(const ListNotificationSetting& list);
    // None (and an error line) when the text is not such an object; an entry whose time is not a
    // time of day is dropped with an error line.
    static std::optional<ListNotificationSetting> FromJson(std::string_view text, std::string_view source);

private:
    Routine Clearing();
    Routine Scheduling();
    Routine HookRemoteConfig();
    void StartRoutines();
    // A routine has ended; the last one ends the batch.
    void RoutineDone();

    RoutineHandle clearing, scheduling;
    std::unique_ptr<Alarm::Batch> batch;
    int routinesLeft = 0;
};

}  // namespace hideout
