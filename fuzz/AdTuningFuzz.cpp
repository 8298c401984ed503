// The ad tuning (remote or stored) and the settings files the services read at start.
#include "FuzzSupport.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/StoreSettings.h"
#include "services/AdsRemoteSetting.h"
#include "services/ServicesSettings.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (auto tuning = AdsRemoteSetting::FromJson(text, "remote test_android")) {
        // The stored copy reads back as the same tuning.
        auto again = AdsRemoteSetting::FromJson(tuning->ToJson(), "stored AdsSetting");
        fuzz::Check(again && again->ToJson() == tuning->ToJson());
    }
    std::vector<std::string> errors;
    (void)AdSettings::Parse(text, "config/ads.json", errors);
    (void)StoreSettings::Parse(text, "config/store.json", errors);
    (void)ServicesSettings::Parse(text, "config/services.json", errors);
    return 0;
}
