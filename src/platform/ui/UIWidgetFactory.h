#pragma once
// Builds the elements of a screen template (UITemplate) as game objects with their components.
// Reports every problem as an error line naming the file and the element path, and goes on.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace hideout {

class GameObject;
class RectTransform;
class Transform;
class UIGraphic;
class UIImage;
class UIText;
class UITouchHole;
class World;

class UIWidgetFactory {
public:
    UIWidgetFactory(World& world, std::string file);

    // One element and everything below it, under `parent`.
    GameObject* Build(const nlohmann::json& element, Transform* parent);
    int Errors() const { return errors; }

    // The widget types a template can name: Rect, Image, Text, Button, ScrollView, InputField.
    static const std::vector<std::string>& TypeNames();

private:
    using json = nlohmann::json;

    GameObject* BuildElement(const json& e, Transform* parent, const std::string& parentPath, size_t index);
    void AddWidget(GameObject& go, const std::string& type, const json& e, const std::string& path,
                   Transform*& childParent, UIGraphic*& main);
    void Error(const std::string& path, const std::string& text);
    void CheckKeys(const json& e, const std::string& type, const std::string& path);

    std::optional<Vector2> Vec2(const json& e, const char* key, const std::string& path);
    std::optional<float> Number(const json& e, const char* key, const std::string& path);
    std::optional<bool> Bool(const json& e, const char* key, const std::string& path);
    std::optional<std::string> Text(const json& e, const char* key, const std::string& path);
    std::optional<Color> ColorOf(const json& e, const char* key, const std::string& path);
    // Index of the value among `choices`.
    std::optional<int> Choice(const json& e, const char* key, const std::string& path,
                              const std::vector<std::string>& choices);

    void ApplyRect(RectTransform& rt, const json& e, const std::string& path);
    UIImage* AddImage(GameObject& go, const json& e, const std::string& path, const char* defaultSprite,
                      const Color& defaultColor);
    void ApplyText(UIText& text, const json& e, const std::string& path);
    UIText* AddChildText(GameObject& parent, const std::string& name, const std::string& value, float size,
                         const Color& color, const Vector2& margin);

    World& world;
    std::string file;
    int errors = 0;
    struct PendingHole {
        Handle<UITouchHole> Hole;
        Handle<GameObject> Owner;
        std::string Target;
        std::string Path;
    };
    std::vector<PendingHole> holes;
};

}  // namespace hideout
