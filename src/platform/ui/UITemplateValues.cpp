/*
 * Reads single entries of a JSON element and checks their shape. The readers share one contract: a
 * missing key gives nullopt silently, while a wrong value gives nullopt plus one logged line that
 * also raises the error count. Choice is built on Text, and EaseOf on Choice, so a failure is
 * logged once, at the level that found it.
 */
#include "platform/ui/UITemplateValues.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hideout {

namespace {
// Gives 0 to 15, or -1 for a character that is no hex digit; ColorOf tests the sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string UITemplateValues::JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The readers report through here, which keeps Errors() equal to the number of lines logged.
void UITemplateValues::Error(const std::string& path, const std::string& text) {
    ++errors;
    Log::Error(file + ": element '" + path + "': " + text);
}

std::optional<Vector2> UITemplateValues::Vec2(const json& e, const char* key, const std::string& path) {
    // The key must be known to exist before the lookup below: [] on a const object has no defined
    // result for a missing key.
    if (!e.contains(key)) return std::nullopt;
    const json& v = e[key];
    // The size is tested before the elements, so v[0] and v[1] exist when read. Whole numbers pass
    // too, as is_number covers integers and floats.
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return Vector2{v[0].get<float>(), v[1].get<float>()};
    Error(path, std::string("'") + key + "' must be [x, y]");
    return std::nullopt;
}

std::optional<float> UITemplateValues::Number(const json& e, const char* key, const std::string& path) {
    if (!e.contains(key)) return std::nullopt;
    if (e[key].is_number()) return e[key].get<float>();
    Error(path, std::string("'") + key + "' must be a number");
    return std::nullopt;
}

std::optional<bool> UITemplateValues::Bool(const json& e, const char* key, const std::string& path) {
    if (!e.contains(key)) return std::nullopt;
    // Numbers do not count as booleans: 0 or 1 is reported as an error.
    if (e[key].is_boolean()) return e[key].get<bool>();
    Error(path, std::string("'") + key + "' must be true or false");
    return std::nullopt;
}

std::optional<std::string> UITemplateValues::Text(const json& e, const char* key, const std::string& path) {
    if (!e.contains(key)) return std::nullopt;
    if (e[key].is_string()) return e[key].get<std::string>();
    Error(path, std::string("'") + key + "' must be text");
    return std::nullopt;
}

std::optional<Color> UITemplateValues::ColorOf(const json& e, const char* key, const std::string& path) {
    if (!e.contains(key)) return std::nullopt;
    const json& v = e[key];
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the seven-character form, which never writes c[3], comes out
            // opaque.
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Steps over digit pairs: i = 0, 2, 4 (and 6 with alpha) reads s[i + 1] and s[i + 2]
            // into channel i / 2. "#FF8000" gives 255, 128 and 0, so about (1, 0.502, 0, 1).
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                ok = ok && hi >= 0 && lo >= 0;
                if (ok) c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            // A bad digit falls through to the shared error at the end, as a wrong length does.
            if (ok) return Color{c[0], c[1], c[2], c[3]};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
        return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
    }
    Error(path, std::string("'") + key + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
    return std::nullopt;
}

std::optional<int> UITemplateValues::Choice(const json& e, const char* key, const std::string& path,
                                            const std::vector<std::string>& choices) {
    auto s = Text(e, key, path);
    // Text has already logged a value of the wrong type, and a missing key is no error, so nothing
    // is added here.
    if (!s) return std::nullopt;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == *s) return static_cast<int>(i);
    Error(path, std::string("'") + key + "' is '" + *s + "', not one of " + JoinNames(choices));
    return std::nullopt;
}

std::optional<Vector3> UITemplateValues::Vec3(const json& e, const char* key, const std::string& path) {
    if (!e.contains(key)) return std::nullopt;
    const json& v = e[key];
    if (v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); }))
        return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    Error(path, std::string("'") + key + "' must be [x, y, z]");
    return std::nullopt;
}

std::optional<Ease> UITemplateValues::EaseOf(const json& e, const char* key, const std::string& path) {
    std::vector<std::string> names;
    // Names are collected in enum order from 0, so the index Choice returns is the enum value and
    // can be cast back. This relies on the values having no gaps below Count.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) names.emplace_back(Easing::Name(static_cast<Ease>(i)));
    auto i = Choice(e, key, path, names);
    if (!i) return std::nullopt;
    return static_cast<Ease>(*i);
}

}  // namespace hideout
