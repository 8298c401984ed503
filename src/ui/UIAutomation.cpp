/*
 * Lets scripts tap, type into and read the user interface by element path. Tap and Type both
 * resolve the path through Find, then check that the element can be used, and report failure as a
 * TapResult with a reason instead of acting. State goes the other way: it walks the visible
 * screens and the free-standing canvases with Collect and writes what it finds under paths of the
 * same form, so a path read from the state can be handed to Tap or Type.
 */
#include "ui/UIAutomation.h"

#include <functional>

#include "platform/automation/StateTree.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {

// Walks the names of `rest` below `root`; on a miss says which name is missing where.
GameObject* Walk(GameObject& root, const std::string& rest, const std::string& rootName, std::string& why) {
    GameObject* at = &root;
    std::string walked = rootName;
    size_t start = 0;
    // An empty `rest` skips the loop and gives the root itself. "Card/CloseButton" takes two
    // passes: Card is looked up below the root, then CloseButton below Card. `walked` grows along
    // the way so that the message can say how far the path held.
    while (start <= rest.size() && !rest.empty()) {
        const size_t slash = rest.find('/', start);
        const std::string name = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = at->transform.Find(name);
        if (!next) {
            why = "no element named " + name + " under " + walked;
            return nullptr;
        }
        at = &next->GetGameObject();
        walked += "/" + name;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// Turns the UI system's verdict into a TapResult; the reason is kept for the two refusals and
// dropped for Ok.
TapResult FromCheck(UITapCheck check, const std::string& why) {
    switch (check) {
        case UITapCheck::Hidden:
            return {TapStatus::Hidden, why};
        case UITapCheck::NotInteractable:
            return {TapStatus::NotInteractable, why};
        case UITapCheck::Ok:
            break;
    }
    return {TapStatus::Ok, ""};
}

// Depth-first walk that fills both maps. Paths are keys, so when two elements share one, the
// element visited later overwrites the earlier value.
void Collect(const UISystem& ui, GameObject& go, const std::string& path, nlohmann::ordered_json& texts,
             nlohmann::ordered_json& buttons) {
    // An inactive object ends the walk here, since nothing below it can be active in the hierarchy
    // either.
    if (!go.ActiveInHierarchy()) return;
    if (const auto* field = go.GetComponent<UIInputField>(); field && ui.IsShown(go)) texts[path] = field->GetText();
    if (const auto* text = go.GetComponent<UIText>();
        text && text->Enabled() && !text->Text.empty() && ui.IsShown(go)) {
        // A text directly under an input field is left out, because the field has already reported
        // its content under its own path.
        const auto* parentField =
            go.transform.Parent() ? go.transform.Parent()->GetGameObject().GetComponent<UIInputField>() : nullptr;
        if (!parentField) texts[path] = text->Text;
    }
    if (const auto* button = go.GetComponent<UIButton>(); button && ui.IsShown(go))
        buttons[path] = button->IsInteractable();
    for (Transform* child : go.transform.Children())
        Collect(ui, child->GetGameObject(), path + "/" + child->GetGameObject().Name(), texts, buttons);
}

}  // namespace

// A loaded screen whose UIID equals the first name settles the search, even when it fails: a
// hidden screen or a missing element is not looked up again among the canvases. Other paths go to
// FindPath whole, first name included.
GameObject* UIAutomation::Find(World& world, const std::string& path, TapResult& failure) {
    UISystem& ui = UISystem::Of(world);
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    std::string why;
    CanvasManager* canvas = CanvasManager::Ins;
    if (BaseUIMenu* screen = canvas ? canvas->GetLoaded(head) : nullptr) {
        if (!screen->GetGameObject().ActiveInHierarchy()) {
            failure = {TapStatus::Hidden, head + " is not shown"};
            return nullptr;
        }
        GameObject* element = Walk(screen->GetGameObject(), rest, head, why);
        if (!element) failure = {TapStatus::NotFound, why};
        return element;
    }
    if (GameObject* found = ui.FindPath(path)) return found;
    if (!canvas && ui.Canvases().empty())
        failure = {TapStatus::NotFound, "no user interface is loaded"};
    else
        failure = {TapStatus::NotFound, "no screen named " + head + " is loaded"};
    return nullptr;
}

// Being shown is checked before the element's type, so a hidden element that is no text field
// answers Hidden, not NotInteractable.
TapResult UIAutomation::Type(World& world, const std::string& path, const std::string& text) {
    TapResult failure;
    GameObject* element = Find(world, path, failure);
    if (!element) return failure;
    UISystem& ui = UISystem::Of(world);
    std::string why;
    if (!ui.IsShown(*element, &why)) return {TapStatus::Hidden, why};
    auto* field = element->GetComponent<UIInputField>();
    if (!field) return {TapStatus::NotInteractable, element->Name() + " is not a text field"};
    if (!field->IsInteractable()) return {TapStatus::NotInteractable, element->Name() + " takes no typing"};
    // What a player typing it would get: control characters dropped, the field's limit applied.
    field->SetText("");
    field->Insert(text);
    return {TapStatus::Ok, ""};
}

// Ok means that the tap passed the check and was queued; its handlers have not run when this
// returns.
TapResult UIAutomation::Tap(World& world, const std::string& path) {
    UISystem& ui = UISystem::Of(world);
    TapResult failure;
    GameObject* element = Find(world, path, failure);
    if (!element) return failure;
    std::string why;
    const UITapCheck check = ui.CheckTap(*element, &why);
    if (check != UITapCheck::Ok) return FromCheck(check, why);
    ui.QueueTap(*element);
    return {TapStatus::Ok, ""};
}

nlohmann::ordered_json UIAutomation::State(World& world) {
    nlohmann::ordered_json j;
    const UISystem& ui = UISystem::Of(world);
    CanvasManager* canvas = CanvasManager::Ins;
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    nlohmann::ordered_json layers = nlohmann::ordered_json::object();
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    if (canvas) {
        for (BaseUIMenu* screen : canvas->VisibleScreens()) {
            screens.push_back(screen->UIID);
            Collect(ui, screen->GetGameObject(), screen->UIID, texts, buttons);
        }
        for (hideout::UILayer layer : {UILayer::Menu, UILayer::Popup, UILayer::Top})
            layers[std::string(UILayerName(layer))] = canvas->OpenedNames(layer);
    }
    // Canvases of their own (the widget gallery, tools): their top elements by name, as taps see them.
    for (UICanvas* c : ui.Canvases()) {
        // Canvases below the canvas manager are skipped, as their screens were collected above.
        if (canvas && c->GetGameObject().transform.IsChildOf(canvas->GetTransform())) continue;
        for (Transform* top : c->GetTransform().Children())
            if (top->GetGameObject().ActiveInHierarchy())
                Collect(ui, top->GetGameObject(), top->GetGameObject().Name(), texts, buttons);
    }
    j["screens"] = screens;
    j["layers"] = layers;
    j["texts"] = texts;
    j["buttons"] = buttons;
    const UIInputField* focus = ui.FocusedField();
    // The first branch is wrapped in the JSON type so that both branches share one type; nullptr
    // then becomes JSON null.
    j["focus"] = focus ? nlohmann::ordered_json(UISystem::PathOf(focus->GetGameObject())) : nullptr;
    return j;
}

// The tree keeps a callback, so each query builds the state anew. The callback holds a plain
// pointer to the world, which therefore has to outlive the registration.
void UIAutomation::RegisterState(World& world) {
    World* w = &world;
    world.Service<StateTree>().Register("ui", [w] { return State(*w); });
}

void UIAutomation::UnregisterState(World& world) { world.Service<StateTree>().Unregister("ui"); }

}  // namespace hideout
