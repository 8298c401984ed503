/*
 * Reads typed values out of a parsed JSON tree, giving the caller's default wherever a value is
 * missing or unusable. The typed getters look the key up through Field, check the value's JSON
 * type and report a mismatch through Fail, which logs the problem and adds it to the error list.
 * Child, Array, Items and Members hand out further readers built by At, which have their own node
 * and path but share the document name and the error list. Nodes are held as plain pointers into
 * the tree, so changing the tree while readers are in use can leave them dangling.
 */
#include "platform/storage/JsonReader.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace hideout {

namespace {
// What a missing field or child reads as.
const OrderedJson& NullNode() {
    // One static object, because Items and Members compare addresses with it to tell a missing
    // child from a null written in the document.
    static const OrderedJson null;
    return null;
}
}  // namespace

JsonReader::JsonReader(const OrderedJson& n, std::string s)
    : node(&n),
      source(std::make_shared<const std::string>(std::move(s))),
      errors(std::make_shared<std::vector<std::string>>()) {}

JsonReader::JsonReader(const OrderedJson* n, std::string p, std::shared_ptr<const std::string> s,
                       std::shared_ptr<std::vector<std::string>> e)
    : node(n), path(std::move(p)), source(std::move(s)), errors(std::move(e)) {}

JsonReader JsonReader::At(const OrderedJson* child, std::string childPath) const {
    return JsonReader(child, std::move(childPath), source, errors);
}

bool JsonReader::Has(std::string_view key) const { return Field(key) != nullptr; }

// The type test is needed because size() of a lone number or string is 1, not 0.
size_t JsonReader::Size() const { return node->is_array() || node->is_object() ? node->size() : 0; }

// A field holding an explicit null is still found, so the getters report it as a wrong type.
const OrderedJson* JsonReader::Field(std::string_view key) const {
    if (!node->is_object()) return nullptr;
    const auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

// At path "rows[3]" the key "Price" gives "rows[3].Price", at the root just "Price"; an empty key
// means the reader's own node.
std::string JsonReader::FieldPath(std::string_view key) const {
    if (key.empty()) return path;
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void JsonReader::Fail(std::string_view message, std::string_view key) const {
    std::string line = *source;
    const std::string where = FieldPath(key);
    if (!where.empty()) line += (line.empty() ? "" : ": ") + where;
    line += (line.empty() ? "" : ": ") + std::string(message);
    // Logged before the push, which moves the text out of the variable.
    Log::Error(line);
    errors->push_back(std::move(line));
}

bool JsonReader::Require(std::string_view key) const {
    if (Has(key)) return true;
    Fail("missing field", key);
    return false;
}

int32_t JsonReader::GetInt(std::string_view key, int32_t defaultValue) const {
    const int64_t wide = GetInt64(key, defaultValue);
    // 3000000000 passes GetInt64 but is refused here. When GetInt64 has failed it returned the
    // default, which fits, so one field never gives two errors.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        Fail("integer out of range", key);
        return defaultValue;
    }
    return static_cast<int32_t>(wide);
}

int64_t JsonReader::GetInt64(std::string_view key, int64_t defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    // Unsigned values are tested first since is_number_integer holds for them too; read directly
    // as int64_t, 9223372036854775808 would turn negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Fail("integer out of range", key);
            return defaultValue;
        }
        return static_cast<int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<int64_t>();
    Fail("expected an integer", key);
    return defaultValue;
}

double JsonReader::GetDouble(std::string_view key, double defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    if (v->is_number()) return v->get<double>();
    Fail("expected a number", key);
    return defaultValue;
}

float JsonReader::GetFloat(std::string_view key, float defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    if (!v->is_number()) {
        Fail("expected a number", key);
        return defaultValue;
    }
    const double d = v->get<double>();
    // Checked while still a double, since casting a value beyond float's range is undefined; 1e39
    // is refused, as the largest float is about 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail("number out of range for a float", key);
        return defaultValue;
    }
    return static_cast<float>(d);
}

bool JsonReader::GetBool(std::string_view key, bool defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    Fail("expected true or false", key);
    return defaultValue;
}

std::string JsonReader::GetString(std::string_view key, std::string_view defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return std::string(defaultValue);
    if (v->is_string()) return v->get<std::string>();
    Fail("expected a string", key);
    return std::string(defaultValue);
}

Vector3 JsonReader::GetVector3(std::string_view key, const Vector3& defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    std::string error;
    if (const auto value = Vector3FromJson(*v, &error)) return *value;
    Fail(error, key);
    return defaultValue;
}

Color JsonReader::GetColor(std::string_view key, const Color& defaultValue) const {
    const OrderedJson* v = Field(key);
    if (!v) return defaultValue;
    std::string error;
    if (const auto value = ColorFromJson(*v, &error)) return *value;
    Fail(error, key);
    return defaultValue;
}

JsonReader JsonReader::Child(std::string_view key) const {
    const OrderedJson* v = Field(key);
    // Swapping the wrong value for the null node means it is reported once, here; reads below it
    // then give defaults without further errors.
    if (v && !v->is_object()) {
        Fail("expected an object", key);
        v = nullptr;
    }
    return At(v ? v : &NullNode(), FieldPath(key));
}

std::vector<JsonReader> JsonReader::Array(std::string_view key) const {
    const OrderedJson* v = Field(key);
    if (!v) return {};
    if (!v->is_array()) {
        Fail("expected an array", key);
        return {};
    }
    return At(v, FieldPath(key)).Items();
}

std::vector<JsonReader> JsonReader::Items() const {
    std::vector<JsonReader> out;
    if (!node->is_array()) {
        if (node != &NullNode()) Fail("expected an array");
        return out;
    }
    out.reserve(node->size());
    for (size_t i = 0; i < node->size(); ++i) out.push_back(At(&(*node)[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    std::vector<std::pair<std::string, JsonReader>> out;
    if (!node->is_object()) {
        // Tested by address, not by is_null(), so that only the reader of an absent or already
        // reported child stays silent.
        if (node != &NullNode()) Fail("expected an object");
        return out;
    }
    for (auto it = node->begin(); it != node->end(); ++it)
        out.emplace_back(it.key(), At(&it.value(), FieldPath(it.key())));
    return out;
}

}  // namespace hideout
