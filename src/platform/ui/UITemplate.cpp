/*
 * Turns the JSON text of a screen into a tree of game objects. Load finds the text and passes it
 * to Parse, which keeps the document and records the first problem in its shape. An empty error
 * means usable, and the later calls branch on that: Instantiate hands the root element to a
 * UIWidgetFactory, or builds a panel showing the error.
 */
#include "platform/ui/UITemplate.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIWidgetFactory.h"

namespace hideout {

UITemplate UITemplate::Parse(std::string_view text, std::string file) {
    UITemplate t;
    t.file = std::move(file);
    std::string parseError;
    auto doc = ParsePlainJsonOf(text, parseError, t.file);
    if (!doc) {
        t.error = t.file + ": does not parse: " + parseError;
        Log::Error(t.error);
        return t;
    }
    t.document = std::move(*doc);
    // Checks go from the outside in and stop at the first failure. Each [] lookup runs after
    // contains has found the key, because on a non-const document [] would insert a null entry.
    if (!t.document.is_object()) {
        t.error = t.file + ": the template must be a JSON object with a \"root\" element";
    } else if (!t.document.contains("root") || !t.document["root"].is_object()) {
        t.error = t.file + ": has no \"root\" element (an object)";
    } else if (t.document.contains("layer") && !t.document["layer"].is_string()) {
        t.error = t.file + ": \"layer\" must be text (Menu, Popup or Top)";
    }
    if (!t.error.empty()) Log::Error(t.error);
    return t;
}

UITemplate UITemplate::Load(World& world, const std::string& resourceName) {
    const auto path = world.GetResources().Resolve(resourceName);
    const std::string file =
        path ? std::filesystem::relative(*path, world.GetResources().Root()).string() : resourceName + ".json";
    const auto text = world.GetResources().LoadText(resourceName);
    if (!text) {
        UITemplate t;
        t.file = file;
        t.error = file + ": no such template in " + world.GetResources().Root().string();
        Log::Error(t.error);
        return t;
    }
    return Parse(*text, file);
}

std::string UITemplate::Layer() const {
    // Parse has already rejected a layer that is not text, so get cannot throw here.
    if (!Ok() || !document.contains("layer")) return {};
    return document["layer"].get<std::string>();
}

std::string UITemplate::RootName() const {
    if (Ok() && document["root"].contains("name") && document["root"]["name"].is_string())
        return document["root"]["name"].get<std::string>();
    // Also reached when a usable root has no name or one that is not text: "ui/HomeUI.json" gives
    // "HomeUI".
    return std::filesystem::path(file).stem().string();
}

GameObject* UITemplate::Instantiate(World& world, Transform* parent) const {
    // Reset first, so a build that ends in the placeholder reports 0 and not the count of an
    // earlier build.
    elementErrors = 0;
    if (!Ok()) return BuildPlaceholder(world, parent);
    UIWidgetFactory factory(world, file);
    GameObject* root = factory.Build(document["root"], parent);
    elementErrors = factory.Errors();
    return root;
}

GameObject* UITemplate::BuildPlaceholder(World& world, Transform* parent) const {
    GameObject* root = world.CreateGameObject(RootName(), parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* image = root->AddComponent<UIImage>();
    image->SetSprite(SpriteAtlas::Of(world).Placeholder());
    image->SetAlpha(0.85f);
    image->RaycastTarget = false;
    GameObject* label = world.CreateGameObject("Error", &root->transform);
    auto* rt = label->AddComponent<RectTransform>();
    rt->Stretch();
    // Insets the message by 24 units on each side: a 400 x 300 panel leaves it 352 x 252.
    rt->SetOffsetMin({24, 24});
    rt->SetOffsetMax({-24, -24});
    auto* text = label->AddComponent<UIText>();
    text->Text = error;
    text->FontSize = 28;
    text->Alignment = TextAnchor::MiddleCenter;
    text->Outline = true;
    return root;
}

}  // namespace hideout
