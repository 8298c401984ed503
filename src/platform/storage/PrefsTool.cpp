/*
 * Turns already parsed options into either a dump of the key-value store or one transactional
 * change to it, with JSON going to one stream and the reasons for failure to the other.
 * RunPrefsTool drives the steps in a fixed order: check the arguments, open the store, settle the
 * value's type, write inside a transaction, then read the changed keys back. Text becomes a typed
 * Value through SplitSet, TypeFromName and ParseValue, and stored entries become JSON through
 * EntryJson. Helpers that take err write the reason themselves, so their callers just return an
 * exit code.
 */
#include "platform/storage/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <utility>
#include <variant>

#include "platform/storage/KeyValueStore.h"

namespace hideout {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// Parses `text` as the whole of a T; false on junk, sign-only or trailing characters.
template <typename T>
std::errc ParseWhole(const std::string& text, T& out) {
    // from_chars ignores the locale and skips nothing, so a leading space or '+' fails, and so
    // does empty text.
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    if (res.ec != std::errc()) return res.ec;
    // Parsing stops at the first unusable character and still reports success: "12abc" gives 12
    // with ptr at 'a'. Comparing with end turns that into invalid_argument.
    return res.ptr == end ? std::errc() : std::errc::invalid_argument;
}

// KEY=VALUE split at the first '=' (the value may hold more); none, with the reason, when there
// is no key.
std::optional<std::pair<std::string, std::string>> SplitSet(const std::string& arg, std::ostream& err) {
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
        err << "prefs: --set needs KEY=VALUE (got '" << arg << "')\n";
        return std::nullopt;
    }
    // "a=b=c" gives {"a", "b=c"}. "a=" gives an empty value, which only the string type accepts.
    return std::pair{arg.substr(0, eq), arg.substr(eq + 1)};
}

// The match is exact and case-sensitive: "Int" gives none, and the caller reports it.
std::optional<StoreValueType> TypeFromName(const std::string& type) {
    if (type == "int") return StoreValueType::Int;
    if (type == "float") return StoreValueType::Float;
    if (type == "string") return StoreValueType::String;
    return std::nullopt;
}

// `text` as a value of `type`; none, with the reason, when it is not one.
std::optional<Value> ParseValue(const std::string& text, StoreValueType type, std::ostream& err) {
    switch (type) {
        case StoreValueType::Int: {
            int32_t v = 0;
            const auto ec = ParseWhole(text, v);
            // Kept apart from the general failure so that 2147483648, a well-formed number, is not
            // reported as "not an int".
            if (ec == std::errc::result_out_of_range) {
                err << "prefs: '" << text << "' is out of range for an int (-2147483648..2147483647)\n";
                return std::nullopt;
            }
            if (ec != std::errc()) {
                err << "prefs: '" << text << "' is not an int\n";
                return std::nullopt;
            }
            return v;
        }
        case StoreValueType::Float: {
            float v = 0;
            const auto ec = ParseWhole(text, v);
            if (ec == std::errc::result_out_of_range) {
                err << "prefs: '" << text << "' is out of range for a float\n";
                return std::nullopt;
            }
            if (ec != std::errc()) {
                err << "prefs: '" << text << "' is not a float\n";
                return std::nullopt;
            }
            // from_chars accepts "inf" and "nan" as floats without an error, so they get this far;
            // JSON has no number for either.
            if (!std::isfinite(v)) {
                err << "prefs: '" << text << "' is not a finite float\n";
                return std::nullopt;
            }
            return v;
        }
        case StoreValueType::String:
            return text;
    }
    return std::nullopt;
}

// The JSON value follows the alternative held in e.Value while the "type" text follows e.Type, so
// the two must agree in the entry passed in.
OrderedJson EntryJson(const StoreEntry& e) {
    OrderedJson value;
    if (const auto* i = std::get_if<int32_t>(&e.Value))
        value = *i;
    else if (const auto* f = std::get_if<float>(&e.Value))
        value = FloatToJson(*f);
    else
        value = std::get<std::string>(e.Value);
    return {{"type", StoreValueTypeName(e.Type)}, {"value", std::move(value)}};
}

// The entry of `key` as it is stored now (null when it is not).
OrderedJson KeyJson(const KeyValueStore& store, const std::string& key) {
    // The getters are per type, so the stored type is looked up first and picks the one to call.
    const auto type = store.TypeOf(key);
    if (!type) return nullptr;
    StoreEntry e{key, *type, {}};
    switch (*type) {
        case StoreValueType::Int:
            e.Value = store.GetInt(key);
            break;
        case StoreValueType::Float:
            e.Value = store.GetFloat(key);
            break;
        case StoreValueType::String:
            e.Value = store.GetString(key);
            break;
    }
    return EntryJson(e);
}

}  // namespace

OrderedJson StoreToJson(const KeyValueStore& store) {
    // Starts as an explicit object so that an empty store still prints as a JSON object.
    OrderedJson all = OrderedJson::object();
    for (const StoreEntry& e : store.Entries()) all[e.Key] = EntryJson(e);  // already sorted by key
    return all;
}

int RunPrefsTool(const PrefsToolOptions& o, std::ostream& out, std::ostream& err) {
    // Every argument is checked before the store is touched: a bad call changes nothing.
    if (o.DataDir.empty()) {
        err << "prefs: --data-dir DIR is required\n";
        return PrefsToolBadArguments;
    }
    if (o.Type && !o.Set) {
        err << "prefs: --type is only used with --set\n";
        return PrefsToolBadArguments;
    }
    std::optional<StoreValueType> type;
    if (o.Type) {
        type = TypeFromName(*o.Type);
        if (!type) {
            err << "prefs: --type must be int, float or string, not '" << *o.Type << "'\n";
            return PrefsToolBadArguments;
        }
    }
    std::optional<std::pair<std::string, std::string>> set;
    if (o.Set) {
        set = SplitSet(*o.Set, err);
        if (!set) return PrefsToolBadArguments;
    }
    if (o.Delete && o.Delete->empty()) {
        err << "prefs: --delete needs a key\n";
        return PrefsToolBadArguments;
    }
    std::optional<Value> value;
    // With --type the value can be parsed before the store is opened. Without it, parsing waits
    // until the stored key's type is known.
    if (set && type) {
        value = ParseValue(set->second, *type, err);
        if (!value) return PrefsToolBadArguments;
    }
    std::error_code ec;
    // The error_code overloads do not throw; a path that cannot be examined counts as unusable.
    if (!std::filesystem::is_directory(o.DataDir, ec)) {
        err << "prefs: the data folder " << o.DataDir.string()
            << (std::filesystem::exists(o.DataDir, ec) ? " is not a folder" : " does not exist") << "\n";
        return PrefsToolDataDirUnusable;
    }

    // Opening creates the file when it is missing, so this case is answered first; otherwise a
    // rejected call would leave a new store behind.
    if (set && !type && !std::filesystem::exists(o.DataDir / KeyValueStore::FileName, ec)) {
        err << "prefs: '" << set->first << "' is a new key: give its --type (int, float or string)\n";
        return PrefsToolBadArguments;
    }

    KeyValueStore store;
    if (const auto status = store.Open(o.DataDir); !status) {
        err << status.Error << "\n";
        return PrefsToolDataDirUnusable;
    }
    if (!set && !o.Delete) {
        out << DumpPretty(StoreToJson(store)) << "\n";
        return PrefsToolOk;
    }

    // Reached when --type was left out: "Volume=0.5" is parsed as a float if Volume is stored as
    // one, and "Volume=abc" is refused before any write.
    if (set && !value) {
        // A key keeps its type unless --type says otherwise; a new key needs one.
        type = store.TypeOf(set->first);
        if (!type) {
            err << "prefs: '" << set->first << "' is a new key: give its --type (int, float or string)\n";
            return PrefsToolBadArguments;
        }
        value = ParseValue(set->second, *type, err);
        if (!value) return PrefsToolBadArguments;
    }
    // Tested before the set is applied, so a missing key stops both changes. Setting a new key and
    // deleting that same key in one call therefore ends here too.
    if (o.Delete && !store.HasKey(*o.Delete)) {
        err << "prefs: no key '" << *o.Delete << "'; nothing was changed\n";
        return PrefsToolNoSuchKey;
    }
    KeyValueStore::Transaction tx(store);
    bool ok = true;
    if (value) {
        if (const auto* i = std::get_if<int32_t>(&*value))
            ok = store.SetInt(set->first, *i);
        else if (const auto* f = std::get_if<float>(&*value))
            ok = store.SetFloat(set->first, *f);
        else
            ok = store.SetString(set->first, std::get<std::string>(*value));
    }
    // A failed set skips the delete, and Commit is reached only when every requested write
    // succeeded.
    if (ok && o.Delete) ok = store.DeleteKey(*o.Delete);
    if (!ok || !tx.Commit()) {
        const std::string& why = store.LastWriteError();
        err << "prefs: cannot write " << store.Path().string() << " (" << (why.empty() ? "see the log" : why)
            << "); nothing was changed\n";
        return PrefsToolDataDirUnusable;
    }
    // Only what changed: the key as it is stored now, null for a deleted one.
    OrderedJson changed = OrderedJson::object();
    // Read back from the store after the commit, not echoed from the arguments. If both options
    // name the same key, the delete ran last and the single member is null.
    if (set) changed[set->first] = KeyJson(store, set->first);
    if (o.Delete) changed[*o.Delete] = KeyJson(store, *o.Delete);
    out << DumpPretty(changed) << "\n";
    return PrefsToolOk;
}

}  // namespace hideout
