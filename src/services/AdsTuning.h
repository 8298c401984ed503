#pragma once
// The ad tuning in force and its stored copy ("AdsSetting", "O" = none). At start the stored
// copy, else the built-in record (which is then stored); once remote configuration completes,
// the remote value, which is stored in turn. A value that is not valid JSON, stored or remote, is
// an error line and never replaces a usable tuning (a broken stored copy is overwritten by the
// built-in one).
#include <string>

#include "services/AdsRemoteSetting.h"

namespace hideout {

class KeyValueStore;

class AdsTuning {
public:
    static constexpr const char* ADS_SETTING = "AdsSetting";
    static constexpr const char* EmptyMarker = "O";

    explicit AdsTuning(AdsRemoteSetting builtIn = {}) : builtIn(builtIn), current(builtIn) {}

    // At creation.
    void LoadStored(KeyValueStore& store);
    // After remote configuration, with the text (carriage returns already removed) of `key`;
    // `fromServer` when it came from a fetch rather than from the registered default.
    void ApplyRemote(const std::string& value, const std::string& key, bool fromServer, KeyValueStore& store);

    const AdsRemoteSetting& Current() const { return current; }
    const AdsRemoteSetting& BuiltIn() const { return builtIn; }
    // "built-in", "stored" or "remote" (fetched from the server).
    const std::string& Source() const { return source; }

private:
    void UseBuiltIn(KeyValueStore& store);

    AdsRemoteSetting builtIn;
    AdsRemoteSetting current;
    std::string source = "built-in";
};

}  // namespace hideout
