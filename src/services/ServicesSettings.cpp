/*
 * Turns the services' JSON text into a plain settings value and hands that value to the service
 * managers. Load reads the resource and passes its text to Parse, which starts from the built-in
 * defaults and overwrites only what the document supplies. Problems are appended to the caller's
 * error list while reading goes on, so one bad field does not cost the others. AddManagers then
 * copies the result into newly added components.
 */
#include "services/ServicesSettings.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonReader.h"
#include "services/AlarmManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

namespace hideout {

ServicesSettings ServicesSettings::Parse(std::string_view text, std::string_view source,
                                         std::vector<std::string>& errors) {
    ServicesSettings s;
    const auto doc = ParseJsonOrLog(text, source, "the services' settings", JsonShape::Object, &errors);
    // Unparsable text, or a root that is not an object, ends here with every default intact; the
    // parser was given the error list to report into.
    if (!doc) return s;
    const JsonReader root(*doc, std::string(source));

    const JsonReader ads = root.Child("ads");
    AdManagerOptions& a = s.Ads;
    // Each getter is handed the field's current value as its fallback, so the defaults are written
    // only once, in the structs.
    a.AndroidRemoteConfigKey = ads.GetString("androidRemoteConfigKey", a.AndroidRemoteConfigKey);
    a.IosRemoteConfigKey = ads.GetString("iosRemoteConfigKey", a.IosRemoteConfigKey);
    a.IsAutoLoadFull = ads.GetBool("isAutoLoadFull", a.IsAutoLoadFull);
    a.CanInitAnalytics = ads.GetBool("CanInitAnalytics", a.CanInitAnalytics);
    a.IsUseAnalytics = ads.GetBool("isUseAnalytics", a.IsUseAnalytics);
    const std::string where(source);
    // Tested first so that an absent block leaves the default tuning alone instead of being parsed
    // as a setting.
    if (ads.Has("androidSetting"))
        a.AndroidSetting =
            AdsRemoteSetting::FromJsonValue(ads.Node()["androidSetting"], where + ": ads.androidSetting");
    if (ads.Has("iosSetting"))
        a.IosSetting = AdsRemoteSetting::FromJsonValue(ads.Node()["iosSetting"], where + ": ads.iosSetting");

    const JsonReader remote = root.Child("remoteConfig");
    s.IsUseRemoteConfig = remote.GetBool("IsUseRemoteConfig", s.IsUseRemoteConfig);
    for (const JsonReader& e : remote.Array("RemoteData")) {
        RemoteConfigData d;
        if (e.Require("Key")) d.Key = e.GetString("Key");
        const int type = e.GetInt("DataType", static_cast<int>(d.DataType));
        // A bad number is reported but the row is kept. With 7, for instance, the entry shows as
        // "Unknown" in the state tree and keeps its configured text after the fetch.
        if (type < 0 || type > 3) e.Fail("0 Bool, 1 Int, 2 Float or 3 String expected", "DataType");
        d.DataType = static_cast<RemoteConfigDataType>(type);
        d.Data = e.GetString("Data", "");
        // A row without a key could never be looked up remotely, so it is left out; rows after it
        // move up one place.
        if (!d.Key.empty()) s.RemoteData.push_back(std::move(d));
    }

    const JsonReader an = root.Child("analytics");
    s.IsUseAnalyticsLogEvent = an.GetBool("IsUseAnalyticsLogEvent", s.IsUseAnalyticsLogEvent);
    s.IsUseAttribution = an.GetBool("IsUseAttribution", s.IsUseAttribution);
    s.IsUseSocial = an.GetBool("IsUseSocial", s.IsUseSocial);
    s.IsUseDebug = an.GetBool("IsUseDebug", s.IsUseDebug);
    s.AttributionFirstOpenEventId = an.GetString("AttributionFirstOpenEventId", s.AttributionFirstOpenEventId);

    if (root.Has("reminders")) {
        // The reminder parser takes text, so the node is written out again. On failure the default
        // list stays and one line is added, such as "services.json: reminders: not a reminder
        // list".
        if (auto list = AlarmManager::FromJson(DumpCompact(root.Node()["reminders"]), where + ": reminders"))
            s.NotificationSettings = *list;
        else
            errors.push_back(where + ": reminders: not a reminder list");
    }
    // Appended, so lines the caller already had, and the reminder error above, stay in front.
    errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
    return s;
}

// An unreadable resource is logged and also added to the list, and the caller still gets usable
// defaults.
ServicesSettings ServicesSettings::Load(const Resources& resources, std::vector<std::string>& errors) {
    const auto text = resources.LoadText(ResourceName);
    if (!text) {
        const std::string error = std::string(ResourceName) + ": cannot read the services' settings under " +
                                  resources.Root().string() + " (built-in defaults in force)";
        Log::Error(error);
        errors.push_back(error);
        return {};
    }
    // Only the file name goes into messages: "config/services.json" is reported as
    // "services.json".
    return Parse(*text, std::filesystem::path(ResourceName).filename().string(), errors);
}

// The ad options go in through the constructor, while the other managers get their fields after
// AddComponent returns; that is why they must not wake in between. Everything is copied, so the
// fetched text RemoteConfigManager later writes into its table does not change these settings.
void ServicesSettings::AddManagers(GameObject& object) const {
    object.AddComponent<AdManager>(Ads);
    auto* remote = object.AddComponent<RemoteConfigManager>();
    remote->IsUseRemoteConfig = IsUseRemoteConfig;
    remote->RemoteData = RemoteData;
    auto* events = object.AddComponent<LogEventManager>();
    events->IsUseAnalyticsLogEvent = IsUseAnalyticsLogEvent;
    events->IsUseAttribution = IsUseAttribution;
    events->IsUseSocial = IsUseSocial;
    events->IsUseDebug = IsUseDebug;
    events->AttributionFirstOpenEventId = AttributionFirstOpenEventId;
    object.AddComponent<AlarmManager>()->NotificationSettings = NotificationSettings;
}

}  // namespace hideout
