#include "services/AdsTuning.h"

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace hideout {

void AdsTuning::UseBuiltIn(KeyValueStore& store) {
    current = builtIn;
    source = "built-in";
    store.SetString(ADS_SETTING, current.ToJson());
}

void AdsTuning::LoadStored(KeyValueStore& store) {
    const std::string stored = store.GetString(ADS_SETTING, EmptyMarker);
    if (stored != EmptyMarker) {
        if (auto parsed = AdsRemoteSetting::FromJson(stored, "stored AdsSetting")) {
            current = *parsed;
            source = "stored";
            return;
        }
        Log::Error("Stored AdsSetting is unusable; the built-in ad tuning takes its place");
    }
    UseBuiltIn(store);
}

void AdsTuning::ApplyRemote(const std::string& value, const std::string& key, bool fromServer, KeyValueStore& store) {
    if (value == EmptyMarker) {
        // The remote default of this key is the stored copy: a failed fetch lands here with the
        // last tuning in force. The stored copy itself is left as it is.
        const std::string stored = store.GetString(ADS_SETTING, EmptyMarker);
        if (stored == EmptyMarker) {
            UseBuiltIn(store);
        } else if (auto parsed = AdsRemoteSetting::FromJson(stored, "stored AdsSetting")) {
            current = *parsed;
            source = "stored";
        }
        return;
    }
    auto parsed = AdsRemoteSetting::FromJson(value, "remote " + key);
    if (!parsed) {
        Log::Error("Remote ad tuning ignored; keeping the " + source + " one");
        return;
    }
    current = *parsed;
    source = fromServer ? "remote" : "stored";
    store.SetString(ADS_SETTING, value);
}

}  // namespace hideout
