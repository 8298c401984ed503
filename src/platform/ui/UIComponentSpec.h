#pragma once
// One entry of an element's "components" list while its kind builds it: the element, the entry's
// settings read with the template's own checks (a wrong value is one error line naming the file,
// the element and the key, and the setting keeps its default) and the elements the entry names.
//
// Element paths are relative to the element ("Value", "Icons/Coin"), "." is the element itself,
// and a path that starts with "/" goes from the root of the template being built ("/TopBar/Coin").
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/Easing.h"

namespace hideout {

class UITemplateValues;

class UIComponentSpec {
public:
    UIComponentSpec(UITemplateValues& values, const nlohmann::json& entry, GameObject& element, GameObject& root,
                    std::string path);

    GameObject& Element() const { return element; }
    GameObject& Root() const { return root; }
    World& GetWorld() const;
    // The element's path, then the entry's type: "HomeUI/TopBar/CoinBar (CoinBar)".
    const std::string& Path() const { return path; }
    bool Has(const char* key) const { return entry.contains(key); }
    bool IsList(const char* key) const { return entry.contains(key) && entry[key].is_array(); }

    template <class T, class... Args>
    T* Add(Args&&... args) {
        return element.AddComponent<T>(std::forward<Args>(args)...);
    }

    std::optional<float> Number(const char* key);
    std::optional<bool> Bool(const char* key);
    std::optional<Vector2> Vec2(const char* key);
    // [x, y, z].
    std::optional<Vector3> Vec3(const char* key);
    std::optional<std::string> Text(const char* key);
    // Index of the value among `choices`.
    std::optional<int> Choice(const char* key, const std::vector<std::string>& choices);
    // A tween ease by name ("Linear", "OutBack", ...).
    std::optional<Ease> EaseOf(const char* key);

    // The element named by the path in `key`, or by `fallback` when the key is absent (an empty
    // fallback: none, without an error). Null, with an error line, when there is no such element.
    GameObject* ElementAt(const char* key, const std::string& fallback = "");
    // Its component T; null, with an error line, when the element lacks it.
    template <class T>
    T* ComponentAt(const char* key, const std::string& fallback = "");
    // A list of paths in `key`.
    std::vector<GameObject*> ElementsAt(const char* key);

    void Error(const std::string& text);

private:
    GameObject* Resolve(const std::string& target, const char* key);

    UITemplateValues& values;
    const nlohmann::json& entry;
    GameObject& element;
    GameObject& root;
    std::string path;
};

template <class T>
T* UIComponentSpec::ComponentAt(const char* key, const std::string& fallback) {
    GameObject* go = ElementAt(key, fallback);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c) Error(std::string("'") + key + "' names '" + go->Name() + "', which lacks the component it needs");
    return c;
}

}  // namespace hideout
