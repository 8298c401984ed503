#include "platform/storage/Json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace hideout {

namespace {

constexpr const char* kVectorShape = R"(expected a vector ({"x","y","z"} or [x,y,z]))";
constexpr const char* kColorShape = R"(expected a colour ([r,g,b,a] or {"r","g","b","a"}))";

// nlohmann's messages start with "[json.exception.parse_error.101] "; players' bug reports read
// better without it.
std::string WithoutExceptionTag(const char* what) {
    std::string text(what);
    if (!text.empty() && text[0] == '[') {
        const auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// A number that fits a float (finite and within float range), else none.
std::optional<float> AsFloat(const OrderedJson& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

void SetError(std::string* error, const char* message) {
    if (error) *error = message;
}

// Reads `count` numbers from an array into `out`.
bool ReadArray(const OrderedJson& v, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const auto f = AsFloat(v[i]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// Reads named numbers from an object; `optionalLast` lets the last name be left out.
bool ReadObject(const OrderedJson& v, const char* const* names, float* out, size_t count, bool optionalLast) {
    for (size_t i = 0; i < count; ++i) {
        const auto it = v.find(names[i]);
        if (it == v.end()) {
            if (optionalLast && i + 1 == count) continue;
            return false;
        }
        const auto f = AsFloat(*it);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

}  // namespace

std::optional<OrderedJson> ParseJson(std::string_view text, std::string& error, std::string_view source) {
    error.clear();
    try {
        return OrderedJson::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const std::exception& e) {
        error = (source.empty() ? std::string() : std::string(source) + ": ") + WithoutExceptionTag(e.what());
        return std::nullopt;
    }
}

std::optional<OrderedJson> ParseJsonOrLog(std::string_view text, std::string_view source, std::string_view what,
                                          JsonShape shape, std::vector<std::string>* errors) {
    std::string error;
    auto doc = ParseJson(text, error);
    const std::string subject = what.empty() ? std::string(source) : fmt::format("{}: {}", source, what);
    std::string line;
    if (!doc)
        line = what.empty() ? fmt::format("{}: {}", source, error)
                            : fmt::format("{} is not valid JSON: {}", subject, error);
    else if (shape == JsonShape::Object && !doc->is_object())
        line = fmt::format("{}{} a JSON object", subject, what.empty() ? ": not" : " is not");
    else if (shape == JsonShape::Array && !doc->is_array())
        line = fmt::format("{}{} a JSON list", subject, what.empty() ? ": not" : " is not");
    else
        return doc;
    Log::Error(line);
    if (errors) errors->push_back(std::move(line));
    return std::nullopt;
}

std::string DumpCompact(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string DumpPretty(const OrderedJson& value, int indent) {
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities; dump would write null anyway
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    std::from_chars(buf, res.ptr, d);
    return d;
}

OrderedJson Vector3ToJson(const Vector3& v) {
    return {{"x", FloatToJson(v.x)}, {"y", FloatToJson(v.y)}, {"z", FloatToJson(v.z)}};
}

OrderedJson ColorToJson(const Color& c) {
    return {{"r", FloatToJson(c.r)}, {"g", FloatToJson(c.g)}, {"b", FloatToJson(c.b)}, {"a", FloatToJson(c.a)}};
}

std::optional<Vector3> Vector3FromJson(const OrderedJson& value, std::string* error) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    float xyz[3] = {0, 0, 0};
    const bool ok = value.is_array()    ? value.size() == 3 && ReadArray(value, xyz, 3)
                    : value.is_object() ? ReadObject(value, kNames, xyz, 3, false)
                                        : false;
    if (!ok) {
        SetError(error, kVectorShape);
        return std::nullopt;
    }
    return Vector3{xyz[0], xyz[1], xyz[2]};
}

std::optional<Color> ColorFromJson(const OrderedJson& value, std::string* error) {
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    float rgba[4] = {1, 1, 1, 1};
    const bool ok = value.is_array() ? (value.size() == 3 || value.size() == 4) && ReadArray(value, rgba, value.size())
                    : value.is_object() ? ReadObject(value, kNames, rgba, 4, true)
                                        : false;
    if (!ok) {
        SetError(error, kColorShape);
        return std::nullopt;
    }
    return Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::optional<OrderedJson> LoadJsonResource(const Resources& resources, const std::string& name, std::string& error) {
    const auto file = resources.Resolve(name);
    const auto text = file ? resources.LoadText(name) : std::nullopt;
    if (!text) {
        error = name + ": no such data file under " + resources.Root().string();
        Log::Error(error);
        return std::nullopt;
    }
    auto doc = ParseJson(*text, error, file->filename().string());
    if (!doc) Log::Error(error);
    return doc;
}

}  // namespace hideout
