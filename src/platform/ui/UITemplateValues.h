#pragma once
// Typed values of a screen template's entries, each read with its check: a value of the wrong
// shape is one error line naming the file, the element path and the key ("ui/HomeUI.json: element
// 'HomeUI/TopBar': 'size' must be [x, y]"), and the caller keeps its default.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"
#include "platform/tween/Easing.h"

namespace hideout {

class UITemplateValues {
public:
    using json = nlohmann::json;

    // `file` names the source in error lines ("ui/HomeUI.json").
    explicit UITemplateValues(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }
    // Error lines written so far.
    int Errors() const { return errors; }
    void Error(const std::string& path, const std::string& text);

    std::optional<Vector2> Vec2(const json& e, const char* key, const std::string& path);
    std::optional<Vector3> Vec3(const json& e, const char* key, const std::string& path);
    std::optional<float> Number(const json& e, const char* key, const std::string& path);
    std::optional<bool> Bool(const json& e, const char* key, const std::string& path);
    std::optional<std::string> Text(const json& e, const char* key, const std::string& path);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    std::optional<Color> ColorOf(const json& e, const char* key, const std::string& path);
    // Index of the value among `choices`.
    std::optional<int> Choice(const json& e, const char* key, const std::string& path,
                              const std::vector<std::string>& choices);
    // A tween ease by its name ("Linear", "OutBack", ...).
    std::optional<Ease> EaseOf(const json& e, const char* key, const std::string& path);

    static std::string JoinNames(const std::vector<std::string>& names);

private:
    std::string file;
    int errors = 0;
};

}  // namespace hideout
