#include "platform/storage/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <variant>

#include "platform/storage/KeyValueStore.h"

namespace hideout {

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Assignment {
    std::string Key;
    Value NewValue;
};

// Parses `text` as the whole of a T; false on junk, sign-only or trailing characters.
template <typename T>
std::errc ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    if (res.ec != std::errc()) return res.ec;
    return res.ptr == end ? std::errc() : std::errc::invalid_argument;
}

std::optional<Assignment> ParseSet(const PrefsToolOptions& o, std::ostream& err) {
    const std::string& arg = *o.Set;
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
        err << "prefs: --set needs KEY=VALUE (got '" << arg << "')\n";
        return std::nullopt;
    }
    if (!o.Type) {
        err << "prefs: --set needs --type int|float|string\n";
        return std::nullopt;
    }
    Assignment a{arg.substr(0, eq), {}};
    const std::string text = arg.substr(eq + 1);
    const std::string& type = *o.Type;
    if (type == "int") {
        int32_t v = 0;
        const auto ec = ParseWhole(text, v);
        if (ec == std::errc::result_out_of_range) {
            err << "prefs: '" << text << "' is out of range for an int (-2147483648..2147483647)\n";
            return std::nullopt;
        }
        if (ec != std::errc()) {
            err << "prefs: '" << text << "' is not an int\n";
            return std::nullopt;
        }
        a.NewValue = v;
    } else if (type == "float") {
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
        if (!std::isfinite(v)) {
            err << "prefs: '" << text << "' is not a finite float\n";
            return std::nullopt;
        }
        a.NewValue = v;
    } else if (type == "string") {
        a.NewValue = text;
    } else {
        err << "prefs: unknown --type '" << type << "' (use int, float or string)\n";
        return std::nullopt;
    }
    return a;
}

bool Apply(KeyValueStore& store, const Assignment& a) {
    if (const auto* i = std::get_if<int32_t>(&a.NewValue)) return store.SetInt(a.Key, *i);
    if (const auto* f = std::get_if<float>(&a.NewValue)) return store.SetFloat(a.Key, *f);
    return store.SetString(a.Key, std::get<std::string>(a.NewValue));
}

}  // namespace

OrderedJson StoreToJson(const KeyValueStore& store) {
    OrderedJson all = OrderedJson::object();
    for (const StoreEntry& e : store.Entries()) {  // already sorted by key
        OrderedJson value;
        if (const auto* i = std::get_if<int32_t>(&e.Value))
            value = *i;
        else if (const auto* f = std::get_if<float>(&e.Value))
            value = FloatToJson(*f);
        else
            value = std::get<std::string>(e.Value);
        all[e.Key] = {{"type", StoreValueTypeName(e.Type)}, {"value", std::move(value)}};
    }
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
    std::optional<Assignment> assignment;
    if (o.Set) {
        assignment = ParseSet(o, err);
        if (!assignment) return PrefsToolBadArguments;
    }
    if (o.Delete && o.Delete->empty()) {
        err << "prefs: --delete needs a key\n";
        return PrefsToolBadArguments;
    }

    KeyValueStore store;
    if (const auto status = store.Open(o.DataDir); !status) {
        err << status.Error << "\n";
        return PrefsToolDataDirUnusable;
    }
    if (assignment || o.Delete) {
        KeyValueStore::Transaction tx(store);
        bool ok = !assignment || Apply(store, *assignment);
        if (ok && o.Delete) {
            if (store.HasKey(*o.Delete))
                ok = store.DeleteKey(*o.Delete);
            else
                err << "prefs: no key '" << *o.Delete << "'; nothing deleted\n";
        }
        if (!ok || !tx.Commit()) {
            err << "prefs: cannot write " << store.Path().string() << " (see the log)\n";
            return PrefsToolDataDirUnusable;
        }
    }
    out << DumpPretty(StoreToJson(store)) << "\n";
    return PrefsToolOk;
}

}  // namespace hideout
