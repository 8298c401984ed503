#pragma once
// The logic of the QA command `hideout prefs --data-dir DIR [--set KEY=VALUE --type T] [--delete KEY]`
// (the app parses the command line and fills PrefsToolOptions).
//
// Without --set/--delete it prints the whole store as one JSON object, keys sorted:
//   {"Gems": {"type": "int", "value": 120}, "Volume": {"type": "float", "value": 0.8}}
// With them it applies the change (both in one transaction when both are given, the set first)
// and then prints the resulting store. Notes for people ("no key X") go to `err`, so `out` is
// always exactly one JSON document.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/storage/Json.h"

namespace hideout {

class KeyValueStore;

enum PrefsToolExitCode : int {
    PrefsToolOk = 0,
    PrefsToolBadArguments = 2,
    PrefsToolDataDirUnusable = 3,
};

struct PrefsToolOptions {
    std::filesystem::path DataDir;
    // The --set argument as given, "KEY=VALUE"; split at the first '=' (the value may hold more).
    std::optional<std::string> Set;
    // "int", "float" or "string"; required with Set.
    std::optional<std::string> Type;
    std::optional<std::string> Delete;
};

// Returns a PrefsToolExitCode: 0 done, 2 bad arguments (nothing was changed), 3 the data directory
// or the store cannot be used.
int RunPrefsTool(const PrefsToolOptions& options, std::ostream& out, std::ostream& err);

// The whole store as key -> {"type": .., "value": ..}, keys sorted (also used by state dumps).
OrderedJson StoreToJson(const KeyValueStore& store);

}  // namespace hideout
