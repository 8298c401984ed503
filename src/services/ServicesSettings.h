#pragma once
// The services' editor values, from assets/config/services.json:
//   {
//     "ads": {"androidRemoteConfigKey": "test_android", "isAutoLoadFull": true, "CanInitAnalytics": false,
//             "androidSetting": {<ad tuning>}, "iosSetting": {<ad tuning>}, ...},
//     "remoteConfig": {"IsUseRemoteConfig": true,
//                      "RemoteData": [{"Key": "gameplay_ads_countdown", "DataType": 1, "Data": "30"}]},
//     "analytics": {"IsUseDebug": true, "AttributionFirstOpenEventId": "...", ...},
//     "reminders": {"settings": [{"NotificationString": "...", "Hour": 12, "Minute": 0}]}
//   }
// Every field is optional and keeps the code's default; a field of the wrong type is an error
// line naming the file and the field. A missing or broken file gives the defaults and one error.
// DataType: 0 Bool, 1 Int, 2 Float, 3 String.
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"
#include "services/AdManager.h"
#include "services/RemoteConfigData.h"

namespace hideout {

class GameObject;
class Resources;

struct ServicesSettings {
    static constexpr const char* ResourceName = "config/services.json";

    AdManagerOptions Ads;
    bool IsUseRemoteConfig = true;
    std::vector<RemoteConfigData> RemoteData;
    bool IsUseAnalyticsLogEvent = true;
    bool IsUseAttribution = true;
    bool IsUseSocial = false;
    bool IsUseDebug = true;
    std::string AttributionFirstOpenEventId;
    ListNotificationSetting NotificationSettings;

    static ServicesSettings Load(const Resources& resources, std::vector<std::string>& errors);
    static ServicesSettings Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors);

    // Adds the service managers to `object` in start-up order -- AdManager, RemoteConfigManager,
    // LogEventManager, AlarmManager -- with these values. Make the object inactive first and
    // activate it after, so they wake together, in that order.
    void AddManagers(GameObject& object) const;
};

}  // namespace hideout
