#pragma once
// The logic of the QA command `hideout prefs --data-dir DIR [--set KEY=VALUE [--type T]] [--delete KEY]`
// (the app parses the command line and fills PrefsToolOptions).
//
// Without --set/--delete it prints the whole store as one JSON object, keys sorted:
//   {"Gems": {"type": "int", "value": 120}, "Volume": {"type": "float", "value": 0.8}}
// With them it applies the change (both in one transaction when both are given, the set first)
// and prints only the changed keys as they are stored now, null for a deleted one:
//   {"NumGem": {"type": "int", "value": 5}}      {"NumCoin": null}
// --set keeps the stored key's type unless --type is given; a new key needs --type. Notes for
// people go to `err`, so `out` is always exactly one JSON document (or nothing on failure).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/storage/Json.h"

namespace hideout {

class KeyValueStore;

enum PrefsToolExitCode : int {
    PrefsToolOk = 0,
    PrefsToolNoSuchKey = 1,  // --delete of a key the store does not hold (nothing changed)
    PrefsToolBadArguments = 2,
    PrefsToolDataDirUnusable = 3,  // the folder does not exist, or the store cannot be used
};

struct PrefsToolOptions {
    std::filesystem::path DataDir;
    // The --set argument as given, "KEY=VALUE"; split at the first '=' (the value may hold more).
    std::optional<std::string> Set;
    // "int", "float" or "string"; without it Set keeps the stored key's type (a new key needs it).
    std::optional<std::string> Type;
    std::optional<std::string> Delete;
};

// Returns a PrefsToolExitCode: 0 done, 1 no such key to delete, 2 bad arguments (nothing was
// changed either way), 3 the data directory does not exist or the store cannot be used.
int RunPrefsTool(const PrefsToolOptions& options, std::ostream& out, std::ostream& err);

// The whole store as key -> {"type": .., "value": ..}, keys sorted (also used by state dumps).
OrderedJson StoreToJson(const KeyValueStore& store);

}  // namespace hideout
