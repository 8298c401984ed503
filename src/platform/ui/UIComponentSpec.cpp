/*
 * Reads one component entry for its builder: typed settings are passed on to the shared
 * UITemplateValues together with this entry and path, and element paths are turned into objects. A
 * path that leads nowhere or a malformed list is reported through Error under the same path, and
 * the caller gets null or a shorter list.
 */
#include "platform/ui/UIComponentSpec.h"

#include "platform/core/World.h"
#include "platform/ui/UITemplateValues.h"

namespace hideout {

// Everything but the path is kept by reference, so the template values, the JSON entry and both
// objects must outlive the spec.
UIComponentSpec::UIComponentSpec(UITemplateValues& f, const nlohmann::json& e, GameObject& el, GameObject& r,
                                 std::string p)
    : values(f), entry(e), element(el), root(r), path(std::move(p)) {}

World& UIComponentSpec::GetWorld() const { return element.GetWorld(); }

std::optional<float> UIComponentSpec::Number(const char* key) { return values.Number(entry, key, path); }
std::optional<bool> UIComponentSpec::Bool(const char* key) { return values.Bool(entry, key, path); }
std::optional<Vector2> UIComponentSpec::Vec2(const char* key) { return values.Vec2(entry, key, path); }
std::optional<std::string> UIComponentSpec::Text(const char* key) { return values.Text(entry, key, path); }

std::optional<Vector3> UIComponentSpec::Vec3(const char* key) { return values.Vec3(entry, key, path); }

std::optional<int> UIComponentSpec::Choice(const char* key, const std::vector<std::string>& choices) {
    return values.Choice(entry, key, path, choices);
}

std::optional<Ease> UIComponentSpec::EaseOf(const char* key) { return values.EaseOf(entry, key, path); }

void UIComponentSpec::Error(const std::string& text) { values.Error(path, text); }

GameObject* UIComponentSpec::Resolve(const std::string& target, const char* key) {
    GameObject* found = nullptr;
    // An empty path counts as the element itself, just like a dot; ElementAt therefore filters out
    // an empty fallback before it gets here.
    if (target.empty() || target == ".") {
        found = &element;
    } else if (target == "/") {
        found = &root;
    } else if (target[0] == '/') {
        // Drops the leading slash, since the search starts at the root's own transform:
        // "/TopBar/Coin" is looked up as "TopBar/Coin".
        Transform* t = root.transform.Find(target.substr(1));
        found = t ? &t->GetGameObject() : nullptr;
    } else {
        Transform* t = element.transform.Find(target);
        found = t ? &t->GetGameObject() : nullptr;
    }
    if (!found)
        Error(std::string("'") + key + "' names '" + target +
              "', which is not an element (paths are relative to this element, or from the template's root "
              "when they start with /)");
    return found;
}

GameObject* UIComponentSpec::ElementAt(const char* key, const std::string& fallback) {
    if (!entry.contains(key)) return fallback.empty() ? nullptr : Resolve(fallback, key);
    auto target = Text(key);
    // A key that is present never uses the fallback: if its value cannot be read as text, the
    // result is null.
    return target ? Resolve(*target, key) : nullptr;
}

std::vector<GameObject*> UIComponentSpec::ElementsAt(const char* key) {
    std::vector<GameObject*> out;
    if (!entry.contains(key)) return out;
    const nlohmann::json& list = entry[key];
    if (!list.is_array()) {
        Error(std::string("'") + key + "' must be a list of element paths");
        return out;
    }
    for (const auto& item : list) {
        if (!item.is_string()) {
            Error(std::string("'") + key + "' must be a list of element paths");
            // One bad item costs only itself, so the result can be shorter than the list and
            // positions need not match it.
            continue;
        }
        if (GameObject* go = Resolve(item.get<std::string>(), key)) out.push_back(go);
    }
    return out;
}

}  // namespace hideout
