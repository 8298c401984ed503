#include "services/AlarmManager.h"

#include "data/GameplayConstantZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/Alarm.h"
#include "services/RemoteConfigManager.h"

namespace hideout {

namespace {
constexpr const char* kKeyStem = "DailyAlarm_";
}  // namespace

void AlarmManager::Awake() {
    if (!ClaimInstance(Ins, this, true)) return;
    GetWorld().Service<Alarm>().Init();
    // Meant to run when remote configuration completes: the remote reminder list takes over.
    StartCoroutine(HookRemoteConfig());
}

void AlarmManager::Start() { StartRoutines(); }

void AlarmManager::OnDestroy() {
    batch.reset();  // a schedule cut short is stored as far as it got
    ReleaseInstance(Ins, this);
}

Routine AlarmManager::HookRemoteConfig() {
    // A frame later than the ad service hooks on, so the ad tuning is in place first.
    co_await NextFrame{};
    co_await WaitUntil([] { return RemoteConfigManager::Ins != nullptr; });
    RemoteConfigManager::Ins->OnFetchComplete.Add(*this, [this] { OnRemoteConfigComplete(); });
}

void AlarmManager::RegisterAlarm() { StartRoutines(); }

void AlarmManager::StartRoutines() {
    // A schedule still being built is started over, never built twice at once.
    StopCoroutine(clearing);
    StopCoroutine(scheduling);
    // The whole schedule is stored in one transaction and one write of the device's record, when
    // both routines are done (or the manager goes).
    if (!batch) batch = std::make_unique<Alarm::Batch>(GetWorld().Service<Alarm>());
    routinesLeft = 2;
    clearing = StartCoroutine(Clearing());
    scheduling = StartCoroutine(Scheduling());
}

void AlarmManager::RoutineDone() {
    if (--routinesLeft <= 0) batch.reset();
}

bool AlarmManager::IsScheduling() const { return IsRoutineRunning(clearing) || IsRoutineRunning(scheduling); }

void AlarmManager::OnRemoteConfigComplete() {
    KeyValueStore& store = GetWorld().Service<PlayerPrefs>().Store();
    std::string value = EmptyMarker;
    if (AdManager::Ins) {
        const std::string key = AdManager::Ins->GetKey() + RemoteConfigManager::NotificationSettingSuffix;
        value = MyAPIExtention::CheckCorrect(GetWorld().Service<Sdks>().RemoteConfig().GetValue(key).AsString());
        Log::Info("Key {}: {}", key, value);
    } else {
        Log::Error("AlarmManager: no AdManager, so no remote reminder key; keeping the stored or built-in list");
    }
    if (value != EmptyMarker) {
        if (auto list = FromJson(value, "remote notification setting")) {
            NotificationSettings = *list;
            store.SetString(ALARM_SETTING, value);
        }
    } else if (const std::string stored = store.GetString(ALARM_SETTING, EmptyMarker); stored != EmptyMarker) {
        if (auto list = FromJson(stored, "stored AlarmSetting")) NotificationSettings = *list;
    } else {
        store.SetString(ALARM_SETTING, ToJson(NotificationSettings));
    }
    StartRoutines();
}

DateTime AlarmManager::GetFireTickAfterDays(int days, int hour, int minute) const {
    const CivilDate d = GetWorld().GetWallClock().Now().AddDays(days).LocalDate();
    return DateTime::FromLocal(d.Year, d.Month, d.Day, hour, minute, 0);
}

std::string AlarmManager::AlarmKey(int day, const NotificationSetting& s) {
    return kKeyStem + std::to_string(day) + "_" + std::to_string(s.Hour) + "_" + std::to_string(s.Minute);
}

std::string AlarmManager::MessageFor(size_t index, std::string_view text) {
    const char* frame = index % 2 == 0 ? "\u2b50" : "\u23f0";
    return std::string(frame) + " " + std::string(text) + " " + frame;
}

Routine AlarmManager::Clearing() {
    Alarm& alarm = GetWorld().Service<Alarm>();
    alarm.AllUnregister();
    for (int day = 0; day < Days; ++day) {
        // Every key the scheduler wrote for this day, also those of a reminder list no longer in
        // force, so nothing stale can cancel a fresh notification later.
        alarm.ForgetKeys(Alarm::PREFIX + kKeyStem + std::to_string(day) + "_");
        co_await NextFrame{};
    }
    RoutineDone();
}

Routine AlarmManager::Scheduling() {
    const std::string title = GetWorld().Service<Device>().ProductName();
    // A copy: the list may be replaced while the schedule is built (it is then started over).
    ListNotificationSetting list = NotificationSettings;
    if (list.settings.size() > MaxReminders) {
        Log::Error("AlarmManager: {} reminders a day; only the first {} are scheduled", list.settings.size(),
                   MaxReminders);
        list.settings.resize(MaxReminders);
    }
    std::vector<std::string> messages;
    for (size_t j = 0; j < list.settings.size(); ++j)
        messages.push_back(MessageFor(j, list.settings[j].NotificationString));
    Alarm& alarm = GetWorld().Service<Alarm>();
    for (int day = 0; day < Days; ++day) {
        if (list.settings.empty()) co_await NextFrame{};
        for (size_t j = 0; j < list.settings.size(); ++j) {
            const NotificationSetting& s = list.settings[j];
            // The clearing routine has removed this day's keys already (it runs a day a frame,
            // ahead of this one), so every reminder is scheduled again.
            const DateTime fire = GetFireTickAfterDays(day, s.Hour, s.Minute);
            // A day past the end of the clock's range would be held at the end: nothing to remind.
            if (fire.UtcTicks() < DateTime::MaxUtcTicks())
                alarm.Register(AlarmKey(day, s), title, messages[j], fire, false);
            co_await NextFrame{};
        }
    }
    RoutineDone();
}

std::string AlarmManager::ToJson(const ListNotificationSetting& list) {
    OrderedJson settings = OrderedJson::array();
    for (const NotificationSetting& s : list.settings)
        settings.push_back({{"NotificationString", s.NotificationString}, {"Hour", s.Hour}, {"Minute", s.Minute}});
    OrderedJson j;
    j["settings"] = std::move(settings);
    return DumpCompact(j);
}

std::optional<ListNotificationSetting> AlarmManager::FromJson(std::string_view text, std::string_view source) {
    const auto doc = ParseJsonOrLog(text, source, "the reminder list", JsonShape::Object);
    if (!doc) return std::nullopt;
    if (!doc->contains("settings") || !(*doc)["settings"].is_array()) {
        Log::Error("{}: the reminder list has no \"settings\" list", source);
        return std::nullopt;
    }
    const JsonReader root(*doc, std::string(source));
    ListNotificationSetting list;
    for (const JsonReader& item : root.Array("settings")) {
        NotificationSetting s;
        s.NotificationString = item.GetString("NotificationString", "");
        s.Hour = item.GetInt("Hour", 0);
        s.Minute = item.GetInt("Minute", 0);
        if (s.Hour < 0 || s.Hour > 23 || s.Minute < 0 || s.Minute > 59) {
            item.Fail("not a time of day (" + std::to_string(s.Hour) + ":" + std::to_string(s.Minute) +
                      "); reminder dropped");
            continue;
        }
        list.settings.push_back(std::move(s));
    }
    if (list.settings.size() > MaxReminders) {
        Log::Error("{}: the reminder list has {} reminders; only the first {} are scheduled", source,
                   list.settings.size(), MaxReminders);
        list.settings.resize(MaxReminders);
    }
    return list;
}

}  // namespace hideout
