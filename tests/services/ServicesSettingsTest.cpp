// The services' editor values in assets/config/services.json.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/GameplayAdsShowControllerKesto.h"
#include "services/ServicesSettings.h"

using namespace hideout;

// These tests load the services' settings from JSON, first from the shipped asset and then from a
// text with deliberate mistakes. Loading does not stop at a bad field: it reports the problem,
// keeps the default or leaves the entry out, and goes on with the rest.
TEST(ServicesSettings, TheShippedFileIsCompleteAndItsCountdownEntryIsWholeSeconds) {
    Resources resources;
    resources.SetRoot(HIDEOUT_TEST_ASSETS);
    std::vector<std::string> errors;
    const ServicesSettings s = ServicesSettings::Load(resources, errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.Ads.AndroidRemoteConfigKey, "test_android");
    EXPECT_FALSE(s.AttributionFirstOpenEventId.empty());
    // The in-match countdown reads entry 0 as a positive whole number of seconds.
    ASSERT_FALSE(s.RemoteData.empty());
    EXPECT_EQ(s.RemoteData[0].DataType, RemoteConfigDataType::Int);
    EXPECT_TRUE(GameplayAdsShowControllerKesto::ParseSeconds(s.RemoteData[0].Data));
    EXPECT_FALSE(s.NotificationSettings.settings.empty());
}

TEST(ServicesSettings, AFieldOfTheWrongTypeKeepsItsDefaultAndIsNamed) {
    LogCapture log;
    std::vector<std::string> errors;
    const ServicesSettings s = ServicesSettings::Parse(
        R"({"ads": {"isAutoLoadFull": "yes", "androidSetting": {"TimeBetweenShowFull": 30}},
            "remoteConfig": {"RemoteData": [{"Key": "k", "DataType": 9, "Data": "x"}]},
            "reminders": {"settings": [{"NotificationString": "late", "Hour": 25, "Minute": 0}]}})",
        "services.json", errors);
    // The text "yes" is not a boolean, so the default, true, stays. The neighbouring value 30 is
    // still read, so one bad field does not cost the rest of its section.
    EXPECT_TRUE(s.Ads.IsAutoLoadFull);
    EXPECT_EQ(s.Ads.AndroidSetting.TimeBetweenShowFull, 30);
    EXPECT_TRUE(log.ContainsError("services.json: ads.isAutoLoadFull: expected true or false"));
    EXPECT_TRUE(log.ContainsError("DataType"));
    EXPECT_TRUE(log.ContainsError("not a time of day"));
    // Hour 25 does not exist, so the reminder is left out rather than moved to a valid hour.
    EXPECT_TRUE(s.NotificationSettings.settings.empty());
    EXPECT_FALSE(errors.empty());
}
