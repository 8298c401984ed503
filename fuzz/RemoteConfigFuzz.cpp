// A remote-configuration answer, and every value read the ways the game reads them.
#include "FuzzSupport.h"
#include "platform/core/Utf8.h"
#include "platform/sdk/LocalRemoteConfigSdk.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto answer = LocalRemoteConfigSdk::ParseServer(fuzz::Text(data, size), "remote_config.json");
    // A refused answer must say why; for an accepted one the error text is not looked at.
    fuzz::Check(answer.Ok || !answer.Error.empty());
    fuzz::Check(answer.Values.size() <= LocalRemoteConfigOptions::MaxKeys);
    for (const auto& [key, text] : answer.Values) {
        fuzz::Check(IsValidUtf8(key) && IsValidUtf8(text));
        // The text may be no number or truth value at all; the conversions only have to return, so
        // their results are dropped.
        const RemoteConfigValue v(text, RemoteValueSource::Remote);
        (void)v.AsBool();
        (void)v.AsInt64();
        (void)v.AsDouble();
    }
    return 0;
}
