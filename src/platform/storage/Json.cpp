#include "platform/storage/Json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Utf8.h"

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

// What one pass over the text finds without parsing it.
struct Scan {
    size_t TooDeepAt = std::string_view::npos;  // byte offset of the first bracket past the limit
    size_t TopLevelMembers = 0;
};

// Brackets and member colons outside strings. Stops at the first bracket past `limit`.
Scan ScanText(std::string_view text, int limit) {
    Scan scan;
    int depth = 0;
    bool inString = false, topIsObject = false, seenTop = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (!seenTop) topIsObject = c == '{';
                seenTop = true;
                if (++depth > limit) {
                    scan.TooDeepAt = i;
                    return scan;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            case ':':
                if (depth == 1 && topIsObject) ++scan.TopLevelMembers;
                break;
            default:
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r') seenTop = true;
                break;
        }
    }
    return scan;
}

// "line 3, column 5" of a byte offset, counted as nlohmann counts (1-based, bytes).
std::string Position(std::string_view text, size_t offset) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

std::string Prefixed(std::string_view source, const std::string& message) {
    return source.empty() ? message : fmt::format("{}: {}", source, message);
}

// Builds an OrderedJson from the parser's events in time linear in the members: the ordered map's
// own insert searches the members for the key, which makes an object of n members n² steps (200,000
// remote keys took minutes). A repeated key keeps its first place and takes the later value, as
// the ordered map does.
class OrderedBuilder {
public:
    using Number = OrderedJson::number_integer_t;
    using Unsigned = OrderedJson::number_unsigned_t;
    using Float = OrderedJson::number_float_t;

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(Number v) { return Add(v); }
    bool number_unsigned(Unsigned v) { return Add(v); }
    bool number_float(Float v, const std::string&) { return Add(v); }
    bool string(std::string& v) { return Add(std::move(v)); }
    bool binary(OrderedJson::binary_t& v) { return Add(OrderedJson::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(OrderedJson::object()); }
    bool key(std::string& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(OrderedJson::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

    OrderedJson Result;
    std::string error;

private:
    struct Level {
        OrderedJson* Node;
        std::unordered_map<std::string, size_t> Index;  // objects: member position by key
    };

    // Places `v` where the parser is (the root, the next array item or the pending member); the
    // new value's address.
    OrderedJson* Place(OrderedJson&& v) {
        if (levels.empty()) {
            Result = std::move(v);
            return &Result;
        }
        Level& top = levels.back();
        if (top.Node->is_array()) {
            auto& items = top.Node->get_ref<OrderedJson::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        auto& members = static_cast<OrderedJson::object_t::Container&>(top.Node->get_ref<OrderedJson::object_t&>());
        const auto [it, fresh] = top.Index.try_emplace(pendingKey, members.size());
        if (!fresh) {
            members[it->second].second = std::move(v);
            return &members[it->second].second;
        }
        members.emplace_back(std::move(pendingKey), std::move(v));
        return &members.back().second;
    }
    bool Add(OrderedJson&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(OrderedJson&& container) {
        // Containers are moved into their parent before they are filled, so a parent's vector
        // never moves a child that is being built (the child is always the parent's last item).
        levels.push_back({Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        levels.pop_back();
        return true;
    }

    std::vector<Level> levels;
    std::string pendingKey;
};

template <class J>
std::optional<J> ParseDocument(std::string_view text, std::string& error) {
    try {
        return J::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const std::exception& e) {
        error = WithoutExceptionTag(e.what());
        return std::nullopt;
    }
}

template <>
std::optional<OrderedJson> ParseDocument<OrderedJson>(std::string_view text, std::string& error) {
    OrderedBuilder builder;
    if (!OrderedJson::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                                false)) {
        error = WithoutExceptionTag(builder.error.c_str());
        return std::nullopt;
    }
    return std::move(builder.Result);
}

// `source` names the text in the repair line, and in `error` when `prefixError`.
template <class J>
std::optional<J> ParseChecked(std::string_view text, std::string& error, std::string_view source,
                              bool prefixError = true) {
    error.clear();
    // Outside text may carry stray bytes (a Latin-1 "é"); they cost a character, not the document.
    std::string repaired;
    if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        size_t count = 0;
        repaired = RepairUtf8(text, &count);
        Log::Error(Prefixed(source.empty() ? std::string_view("JSON text") : source,
                            fmt::format("{} malformed UTF-8 sequence{} replaced with U+FFFD (the first at {})", count,
                                        count == 1 ? "" : "s", Position(text, bad))));
        text = repaired;
    }
    const std::string_view prefix = prefixError ? source : std::string_view();
    if (const Scan scan = ScanText(text, JsonMaxDepth); scan.TooDeepAt != std::string_view::npos) {
        error = Prefixed(prefix,
                         fmt::format("{}: nested deeper than {} levels", Position(text, scan.TooDeepAt), JsonMaxDepth));
        return std::nullopt;
    }
    auto doc = ParseDocument<J>(text, error);
    if (!doc) error = Prefixed(prefix, error);
    return doc;
}

}  // namespace

std::optional<OrderedJson> ParseJson(std::string_view text, std::string& error, std::string_view source) {
    return ParseChecked<OrderedJson>(text, error, source);
}

std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string& error, std::string_view source) {
    return ParseChecked<nlohmann::json>(text, error, source);
}

std::optional<nlohmann::json> ParsePlainJsonOf(std::string_view text, std::string& error, std::string_view source) {
    return ParseChecked<nlohmann::json>(text, error, source, false);
}

size_t CountTopLevelMembers(std::string_view text) {
    return ScanText(text, std::numeric_limits<int>::max()).TopLevelMembers;
}

std::optional<OrderedJson> ParseJsonOrLog(std::string_view text, std::string_view source, std::string_view what,
                                          JsonShape shape, std::vector<std::string>* errors) {
    std::string error;
    // The line below names the source; the repair line needs it too.
    auto doc = ParseChecked<OrderedJson>(text, error, source, false);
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

std::string DumpCompact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpPretty(const OrderedJson& value, int indent) {
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

void AppendNewMember(OrderedJson& object, std::string key, OrderedJson value) {
    if (object.is_null()) object = OrderedJson::object();
    // ordered_map is a vector of pairs underneath; its own insert searches for the key first.
    auto& members = static_cast<OrderedJson::object_t::Container&>(object.get_ref<OrderedJson::object_t&>());
    members.emplace_back(std::move(key), std::move(value));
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
