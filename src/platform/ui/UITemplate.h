#pragma once
// A screen layout written as JSON (assets/ui/<Name>.json; the format is in docs/ui.md): a tree
// of named elements with their rectangles and widgets, and the layer the screen lives on.
//
// Bad input never stops the game. Every problem is one error line naming the file and the
// element ("ui/ShopUI.json: element 'ShopUI/Tabs/Skin': unknown widget type 'Tab'"), and
// Instantiate still builds something visible: a text that does not parse or has no root gives a
// magenta placeholder panel with the error written on it; an element of an unknown type becomes
// a placeholder image (its children are still built); a missing sprite shows the placeholder.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hideout {

class GameObject;
class Transform;
class World;

class UITemplate {
public:
    // `file` names the source in error lines ("ui/HomeUI.json").
    static UITemplate Parse(std::string_view text, std::string file);
    // Reads a resource through the world's Resources ("ui/HomeUI" finds assets/ui/HomeUI.json).
    static UITemplate Load(World& world, const std::string& resourceName);

    bool Ok() const { return error.empty(); }
    // Why the whole template is unusable (empty when it is usable).
    const std::string& Error() const { return error; }
    const std::string& File() const { return file; }
    // The "layer" entry, or empty.
    std::string Layer() const;
    // The root element's name (the file's base name when the template is unusable).
    std::string RootName() const;
    const nlohmann::json& Document() const { return document; }

    // Builds the tree under `parent` (null: a root object) and returns its root object.
    GameObject* Instantiate(World& world, Transform* parent) const;
    // Error lines the last Instantiate wrote about elements.
    int ElementErrors() const { return elementErrors; }

private:
    GameObject* BuildPlaceholder(World& world, Transform* parent) const;

    std::string file;
    std::string error;
    nlohmann::json document;
    mutable int elementErrors = 0;
};

}  // namespace hideout
