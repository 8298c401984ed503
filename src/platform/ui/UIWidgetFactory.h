#pragma once
// Builds the elements of a screen template (UITemplate) as game objects with their components.
// Reports every problem as an error line naming the file and the element path, and goes on.
//
// The tree is built inactive: the components named in "components" lists (UIComponentTypes) are
// added once every element exists, and only then does the tree wake, so every Awake and OnEnable
// sees its settings. An element with "include" is built from another template's root (a piece
// such as a currency bar, read from the same folder), with its own keys on top.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/UITemplateValues.h"

namespace hideout {

class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIGraphic;
class UIImage;
class UIText;
class UITouchHole;
class World;

class UIWidgetFactory : public UITemplateValues {
public:
    UIWidgetFactory(World& world, std::string file);

    // One element and everything below it, under `parent`.
    GameObject* Build(const nlohmann::json& element, Transform* parent);

    // The widget types a template can name: Rect, Image, Text, Button, ScrollView, InputField.
    static const std::vector<std::string>& TypeNames();
    // How deep pieces may include pieces, counting those of the elements above.
    static constexpr size_t MaxIncludeDepth = 8;

private:
    GameObject* BuildElement(const json& e, Transform* parent, const std::string& parentPath, size_t index);
    // The element with its included piece (and the pieces that one includes) merged in; each
    // piece merged is added to openPieces.
    json Expand(const json& e, const std::string& path);
    // Records the element's "components" entries; returns the maker of a button kind among them.
    const std::function<UIButton*(GameObject&)>* CollectComponents(const json& e, GameObject& go,
                                                                   const std::string& path, const std::string& type);
    void BuildComponents(GameObject& root);
    void AddWidget(GameObject& go, const std::string& type, const json& e, const std::string& path,
                   Transform*& childParent, UIGraphic*& main, const std::function<UIButton*(GameObject&)>* button);
    void CheckKeys(const json& e, const std::string& type, const std::string& path);

    // The element's "landscape" entry: its rectangle in landscape, switched with the screen.
    void ApplyLandscape(GameObject& go, RectTransform& rt, const json& e, const std::string& path);
    void ApplyRect(RectTransform& rt, const json& e, const std::string& path);
    UIImage* AddImage(GameObject& go, const json& e, const std::string& path, const char* defaultSprite,
                      const Color& defaultColor);
    void ApplyText(UIText& text, const json& e, const std::string& path);
    UIText* AddChildText(GameObject& parent, const std::string& name, const std::string& value, float size,
                         const Color& color, const Vector2& margin);

    World& world;
    struct PendingHole {
        Handle<UITouchHole> Hole;
        Handle<GameObject> Owner;
        std::string Target;
        std::string Path;
    };
    std::vector<PendingHole> holes;
    struct PendingComponent {
        Handle<GameObject> Element;
        json Entry;
        std::string Type;
        std::string Path;
    };
    std::vector<PendingComponent> components;
    bool rootActive = true;
    // The pieces the element being built and those above it came from, outermost first.
    std::vector<std::string> openPieces;
};

}  // namespace hideout
