/*
 * Builds a tree of game objects from a screen template's JSON: rectangles, widgets, groups, masks,
 * touch holes and registered components. BuildElement walks the JSON depth first, merging included
 * pieces into an element before reading its keys, and creates the objects while the root is
 * asleep. Touch holes and components are queued on the way, because they may refer to elements
 * that do not exist yet. Build then works through both queues and sets the root's active state
 * last. A wrong value or unknown name gives an error line and building goes on with a default or
 * without that part.
 */
#include "platform/ui/UIWidgetFactory.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Json.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITouchHole.h"

namespace hideout {

namespace {

using Keys = std::set<std::string>;
// Accepted on an element of any known type. CheckKeys compares against these sets, while the
// values are read elsewhere, so a new key has to be added both to a set and to the code that reads
// it; otherwise it works but is reported as unknown.
const Keys CommonKeys{"name",  "type",      "active",  "children",  "anchor",     "anchorMin", "anchorMax",
                      "pivot", "pos",       "size",    "offsetMin", "offsetMax",  "scale",     "group",
                      "mask",  "touchHole", "raycast", "rotation",  "components", "include",   "landscape"};
// What an element's "landscape" entry may change: its rectangle.
const Keys LandscapeKeys{"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin", "offsetMax"};
// Allowed for Button, ScrollView and InputField as well as Image, since AddWidget gives each of
// them an image through AddImage.
const Keys ImageKeys{"sprite", "color", "alpha", "imageType", "preserveAspect", "fill", "nativeSize", "borderScale"};
const Keys TextKeys{"text",        "fontSize", "align", "wrap",    "reflow", "truncate",
                    "lineSpacing", "color",    "alpha", "outline", "shadow"};
// The three label keys describe the child text that AddWidget creates; the size and colour are
// read only when "label" is present.
const Keys ButtonKeys{"interactable", "colors", "label", "labelSize", "labelColor"};
const Keys ScrollKeys{"horizontal", "vertical", "movement", "inertia", "elasticity", "deceleration", "content"};
const Keys InputKeys{"text",      "placeholder",      "characterLimit", "fontSize",
                     "textColor", "placeholderColor", "interactable"};

// Anchors and pivot that one "anchor" name stands for, as fractions of the rectangle with y up:
// (0, 0) is bottom-left and (1, 1) top-right. An axis whose Min and Max differ stretches with the
// parent; "stretch-top" has x from 0 to 1 but y fixed at 1.
struct Preset {
    const char* Name;
    Vector2 Min, Max, Pivot;
};
// clang-format off
const Preset Presets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},         {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},             {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},          {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},       {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},      {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
};
// clang-format on

const std::vector<std::string> AlignNames{"upper-left",  "upper-center",  "upper-right",
                                          "middle-left", "middle-center", "middle-right",
                                          "lower-left",  "lower-center",  "lower-right"};

}  // namespace

UIWidgetFactory::UIWidgetFactory(World& w, std::string f) : UITemplateValues(std::move(f)), world(w) {}

// CheckKeys and AddWidget branch on these exact strings, so a name added here also needs its keys
// and its branch there. "Rect" has no branch in AddWidget on purpose: it is a bare rectangle
// without a graphic.
const std::vector<std::string>& UIWidgetFactory::TypeNames() {
    static const std::vector<std::string> names{"Rect", "Image", "Text", "Button", "ScrollView", "InputField"};
    return names;
}

// Returns null when the top JSON value is not an object. The queues are emptied first so that
// nothing left from an earlier call is resolved against this tree.
GameObject* UIWidgetFactory::Build(const json& element, Transform* parent) {
    holes.clear();
    components.clear();
    // The empty parent path is how BuildElement recognises the root.
    GameObject* root = BuildElement(element, parent, "", 0);
    if (!root) return nullptr;
    for (const PendingHole& h : holes) {
        if (!h.Hole || !h.Owner) continue;
        // Looked up only now because the target may be a child built after its owner. The search
        // starts at the owner, and a target without a RectTransform counts as not found; the hole
        // then stays unset and UITouchHole uses its ScreenHole.
        Transform* target = h.Owner->transform.Find(h.Target);
        RectTransform* rt = target ? target->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (!rt)
            Error(h.Path, "touchHole names '" + h.Target + "', which is not an element below it");
        else
            h.Hole->Hole = rt;
    }
    // Runs after the whole tree and its touch holes are in place and before the root wakes, so a
    // component's Build can reach any element while the tree is still inactive.
    BuildComponents(*root);
    // The root was built asleep (BuildElement); the whole tree wakes now, unless the template
    // builds it inactive.
    root->SetActive(rootActive);
    return root;
}

// Returns a merged copy of the element. The loop also follows an "include" in the piece's own
// root, which becomes part of the merged result. On an error it stops and returns what has been
// merged so far, so the element is still built. Example: {"include": "Row", "size": [10, 10]} over
// a root with size [5, 5] and a color gives size [10, 10] and the piece's color.
UIWidgetFactory::json UIWidgetFactory::Expand(const json& e, const std::string& path) {
    json merged = e;
    while (merged.contains("include")) {
        // Copied because the entry is erased on the next line. The erasure has to come before the
        // merge: this element's keys win, so its old "include" would replace the piece's and the
        // same piece would be read again.
        const json include = merged["include"];
        merged.erase("include");
        if (!include.is_string() || include.get<std::string>().empty()) {
            Error(path, "'include' must be the name of a template piece");
            break;
        }
        const std::string piece = include.get<std::string>();
        // Counted over the elements above too: a piece that includes itself in a child would
        // otherwise nest until the stack runs out.
        if (openPieces.size() >= MaxIncludeDepth) {
            Error(path, "includes nest deeper than " + std::to_string(MaxIncludeDepth) + " at '" + piece +
                            "' (does a piece include itself?)");
            break;
        }
        // Pieces are found next to the template: with File() "ui/ShopUI.json", the piece "Row" is
        // the resource "ui/Row". An include inside a piece also starts from the template's folder,
        // not from the folder of that piece. A file name without a folder falls back to "ui".
        const std::string folder = std::filesystem::path(File()).parent_path().string();
        const std::string resource = (folder.empty() ? std::string("ui") : folder) + "/" + piece;
        const auto text = world.GetResources().LoadText(resource);
        if (!text) {
            Error(path, "includes '" + piece + "', but there is no template " + resource + ".json");
            break;
        }
        std::string parseError;
        const auto parsed = ParsePlainJsonOf(*text, parseError, resource + ".json");
        if (!parsed) {
            Error(path, "includes '" + piece + "', which does not parse: " + parseError);
            break;
        }
        const json& doc = *parsed;
        if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
            Error(path, "includes '" + piece + "', which has no \"root\" element (an object)");
            break;
        }
        // The piece's root is the base; this element's keys win, and its children and components
        // come after the piece's own.
        openPieces.push_back(piece);
        json base = doc["root"];
        for (const auto& [key, value] : merged.items()) {
            if ((key == "children" || key == "components") && value.is_array() && base.contains(key) &&
                base[key].is_array()) {
                // Lists are joined only when both sides are arrays. With piece children A, B and
                // element children C, the result is A, B, C.
                for (const auto& item : value) base[key].push_back(item);
            } else {
                // Replaced whole, not merged key by key: an element's "group" with just an alpha
                // drops the "interactable" that the piece's "group" had.
                base[key] = value;
            }
        }
        merged = std::move(base);
    }
    return merged;
}

// Checks the "components" entries and queues the usable ones for BuildComponents; nothing is built
// here. Returns the button maker of the last accepted entry whose kind has one, or null. The
// pointer leads into the registered kind, so it is meant for immediate use by AddWidget.
const std::function<UIButton*(GameObject&)>* UIWidgetFactory::CollectComponents(const json& e, GameObject& go,
                                                                                const std::string& path,
                                                                                const std::string& type) {
    if (!e.contains("components")) return nullptr;
    const json& list = e["components"];
    if (!list.is_array()) {
        Error(path, "'components' must be a list of {\"type\": ...} entries");
        return nullptr;
    }
    // May be null when no such service exists in the world; each entry is then reported as
    // unknown, with "none are registered".
    const auto* types = world.FindService<UIComponentTypes>();
    const std::function<UIButton*(GameObject&)>* button = nullptr;
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(path, "every entry of 'components' needs a \"type\"");
            continue;
        }
        const std::string kindName = entry["type"].get<std::string>();
        const UIComponentTypes::Kind* kind = types ? types->Find(kindName) : nullptr;
        if (!kind) {
            Error(path, "unknown component '" + kindName + "' (" +
                            (types && !types->Names().empty() ? "one of " + UITemplateValues::JoinNames(types->Names())
                                                              : std::string("none are registered")) +
                            ")");
            continue;
        }
        const std::string where = path + " (" + kindName + ")";
        // An unknown key is reported but the entry is still queued. rfind with position 0 tests
        // just the first character, so keys starting with '_' pass without an error and can hold
        // notes.
        for (const auto& [key, value] : entry.items())
            if (key != "type" && key.rfind('_', 0) != 0 &&
                std::find(kind->Keys.begin(), kind->Keys.end(), key) == kind->Keys.end())
                Error(where, "unknown key '" + key + "' (one of " + UITemplateValues::JoinNames(kind->Keys) + ")");
        if (kind->Button) {
            // BuildElement passes an empty type for an unknown widget, so a button component on a
            // placeholder is refused here too.
            if (type != "Button") {
                Error(where, "makes the element's button: put it on an element of type Button");
                continue;
            }
            button = &kind->Button;
        }
        // Button kinds are queued as well: the maker creates the button during AddWidget, and the
        // kind's Build runs later like that of other components.
        components.push_back({&go, entry, kindName, where});
    }
    return button;
}

// Builds in the order of queueing: an element's components come before those of its children, and
// within one element they follow the list.
void UIWidgetFactory::BuildComponents(GameObject& root) {
    const auto* types = world.FindService<UIComponentTypes>();
    // The queue is taken out and emptied before the loop, so an entry added while a component is
    // being built cannot disturb the iteration.
    const auto pending = std::move(components);
    components.clear();
    for (const PendingComponent& c : pending) {
        GameObject* go = c.Element.Get();
        const UIComponentTypes::Kind* kind = types ? types->Find(c.Type) : nullptr;
        // The object may be gone if a component built earlier destroyed it; such an entry is
        // skipped without an error line.
        if (!go || !kind) continue;
        UIComponentSpec spec(*this, c.Entry, *go, root, c.Path);
        kind->Build(spec);
    }
}

// Only reports; an unknown key changes nothing in what gets built. It sees the element after its
// includes are merged, so a wrong key in a piece is reported under the path of the element that
// includes it.
void UIWidgetFactory::CheckKeys(const json& e, const std::string& type, const std::string& path) {
    Keys allowed = CommonKeys;
    auto add = [&](const Keys& k) { allowed.insert(k.begin(), k.end()); };
    if (type == "Image" || type == "Button" || type == "ScrollView" || type == "InputField") add(ImageKeys);
    if (type == "Text") add(TextKeys);
    if (type == "Button") add(ButtonKeys);
    if (type == "ScrollView") add(ScrollKeys);
    if (type == "InputField") add(InputKeys);
    for (const auto& [key, value] : e.items())
        if (!allowed.count(key) && key.rfind('_', 0) != 0)
            Error(path, "unknown key '" + key + "' (not read for type " + type + ")");
}

// Builds one element and then its children by recursion. `index` serves only to name an element
// that has no name: the third child of "ShopUI" is reported as "ShopUI/#3". Returns null for a
// value that is not an object; the parent then carries on with its next child.
GameObject* UIWidgetFactory::BuildElement(const json& source, Transform* parent, const std::string& parentPath,
                                          size_t index) {
    std::string name = "Unnamed";
    const std::string fallbackPath = (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index + 1);
    if (!source.is_object()) {
        Error(fallbackPath, "is not an object");
        return nullptr;
    }
    // Holds for the root alone: a missing or empty name becomes "Unnamed", so the path handed down
    // to children is never empty.
    const bool isRoot = parentPath.empty();
    // Path for errors raised while expanding, when the final name may still be unknown because it
    // can come from the piece.
    const std::string sourcePath =
        source.contains("name") && source["name"].is_string()
            ? (parentPath.empty() ? "" : parentPath + "/") + source["name"].get<std::string>()
            : fallbackPath;
    // Expand adds the pieces it opens to openPieces, and they stay there while the children are
    // built, so nested includes count towards the depth limit. The resize after the children
    // returns to this length, so siblings do not add to each other's depth.
    const size_t piecesAbove = openPieces.size();
    // `e` refers either to the source or to this local copy, and the children are read through it,
    // so `expanded` has to live until the recursion is done. Without an include nothing is copied.
    const json expanded = source.contains("include") ? Expand(source, sourcePath) : json();
    const json& e = source.contains("include") ? expanded : source;
    if (e.contains("name") && e["name"].is_string() && !e["name"].get<std::string>().empty())
        name = e["name"].get<std::string>();
    else
        Error(fallbackPath, "has no name");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    std::string type = "Rect";
    if (auto t = Text(e, "type", path)) type = *t;
    const auto& types = TypeNames();
    const bool known = std::find(types.begin(), types.end(), type) != types.end();
    // Skipped for an unknown type, which has no key set to compare with; the type itself is
    // reported below.
    if (known) CheckKeys(e, type, path);

    GameObject* go = world.CreateGameObject(name, parent);
    // Asleep until every element and component exists (Build wakes it).
    if (isRoot) go->SetActive(false);
    auto* rt = go->AddComponent<RectTransform>();
    // Has to come before ApplyLandscape, which takes the rectangle set here as the portrait one.
    ApplyRect(*rt, e, path);
    ApplyLandscape(*go, *rt, e, path);

    // AddWidget may change both: a ScrollView moves `childParent` to its content object, and
    // `main` becomes the element's graphic. For a plain Rect `main` stays null, which makes
    // "raycast" an error there, whether true or false.
    Transform* childParent = &go->transform;
    UIGraphic* main = nullptr;
    // Before AddWidget, because a component may supply the button that AddWidget has to create.
    const auto* button = CollectComponents(e, *go, path, known ? type : "");
    if (known) {
        AddWidget(*go, type, e, path, childParent, main, button);
    } else {
        Error(path, "unknown widget type '" + type + "' (one of " + UITemplateValues::JoinNames(types) + ")");
        auto* img = go->AddComponent<UIImage>();
        img->SetSprite(SpriteAtlas::Of(world).Placeholder());
        main = img;
    }

    if (auto r = Bool(e, "raycast", path)) {
        if (main)
            main->RaycastTarget = *r;
        else
            Error(path, "'raycast' needs a graphic (an Image, Text, Button, ScrollView or InputField)");
    }
    if (e.contains("group")) {
        const json& g = e["group"];
        if (!g.is_object()) {
            Error(path, "'group' must be an object");
        } else {
            auto* group = go->AddComponent<CanvasGroup>();
            if (auto v = Number(g, "alpha", path)) group->Alpha = std::clamp(*v, 0.f, 1.f);
            if (auto v = Bool(g, "interactable", path)) group->Interactable = *v;
            if (auto v = Bool(g, "blocksRaycasts", path)) group->BlocksRaycasts = *v;
            if (auto v = Bool(g, "ignoreParentGroups", path)) group->IgnoreParentGroups = *v;
        }
    }
    // A ScrollView already has its RectMask, so "mask": true adds no second one, and "mask": false
    // does not remove it.
    if (auto m = Bool(e, "mask", path); m && *m && !go->GetComponent<RectMask>()) go->AddComponent<RectMask>();
    if (auto hole = Text(e, "touchHole", path)) holes.push_back({go->AddComponent<UITouchHole>(), go, *hole, path});

    if (e.contains("children")) {
        const json& children = e["children"];
        if (!children.is_array()) {
            Error(path, "'children' must be a list");
        } else {
            // A bad child is reported and left out, but still counts in the numbering of its
            // nameless siblings.
            for (size_t i = 0; i < children.size(); ++i) BuildElement(children[i], childParent, path, i);
        }
    }
    openPieces.resize(piecesAbove);
    // The root's state is only noted, since Build sets it after the components are built;
    // switching it here would be overwritten.
    if (auto a = Bool(e, "active", path); a && !*a) {
        if (isRoot)
            rootActive = false;
        else
            go->SetActive(false);
    }
    return go;
}

// Adds the widget's components and hands results back through `childParent` and `main`. `maker`
// matters only for a Button and may be null.
void UIWidgetFactory::AddWidget(GameObject& go, const std::string& type, const json& e, const std::string& path,
                                Transform*& childParent, UIGraphic*& main,
                                const std::function<UIButton*(GameObject&)>* maker) {
    if (type == "Image") {
        main = AddImage(go, e, path, nullptr, Color::White());
    } else if (type == "Text") {
        auto* text = go.AddComponent<UIText>();
        ApplyText(*text, e, path);
        main = text;
    } else if (type == "Button") {
        main = AddImage(go, e, path, "button", Color::White());
        // A component's maker may supply its own kind of button; without one, or when it returns
        // null, a plain UIButton is added. The keys below apply to either.
        UIButton* button = maker ? (*maker)(go) : nullptr;
        if (!button) button = go.AddComponent<UIButton>();
        if (auto v = Bool(e, "interactable", path)) button->Interactable = *v;
        if (e.contains("colors")) {
            const json& c = e["colors"];
            if (auto v = ColorOf(c, "normal", path)) button->Colors.Normal = *v;
            if (auto v = ColorOf(c, "highlighted", path)) button->Colors.Highlighted = *v;
            if (auto v = ColorOf(c, "pressed", path)) button->Colors.Pressed = *v;
            if (auto v = ColorOf(c, "disabled", path)) button->Colors.Disabled = *v;
            if (auto v = Number(c, "fade", path)) button->Colors.FadeDuration = std::max(0.f, *v);
        }
        // The margin {12, 4} is taken off on both sides: on a 200 x 60 button the label gets 176 x
        // 52.
        if (auto label = Text(e, "label", path))
            AddChildText(go, "Label", *label, Number(e, "labelSize", path).value_or(36.f),
                         ColorOf(e, "labelColor", path).value_or(Color::White()), {12, 4});
    } else if (type == "ScrollView") {
        // White with alpha 0, so the scroll area has a graphic, which "raycast" needs, without
        // being seen unless the template gives a color or alpha.
        main = AddImage(go, e, path, nullptr, Color{1, 1, 1, 0});
        go.AddComponent<RectMask>();
        auto* scroll = go.AddComponent<UIScrollView>();
        if (auto v = Bool(e, "horizontal", path)) scroll->Horizontal = *v;
        if (auto v = Bool(e, "vertical", path)) scroll->Vertical = *v;
        // The chosen index is cast to the enum, so the names must stay in the order of
        // ScrollMovement.
        if (auto v = Choice(e, "movement", path, {"unrestricted", "elastic", "clamped"}))
            scroll->Movement = static_cast<ScrollMovement>(*v);
        if (auto v = Bool(e, "inertia", path)) scroll->Inertia = *v;
        if (auto v = Number(e, "elasticity", path)) scroll->Elasticity = std::max(0.f, *v);
        if (auto v = Number(e, "deceleration", path)) scroll->DecelerationRate = std::clamp(*v, 0.f, 1.f);
        // Children are placed under this extra object, but their error paths leave it out: a row
        // is reported as ".../List/Row" although it sits below "Content".
        GameObject* content = world.CreateGameObject("Content", &go.transform);
        auto* crt = content->AddComponent<RectTransform>();
        // A vertical list hangs from the top and grows down; a horizontal one starts at the left.
        if (scroll->Vertical || !scroll->Horizontal) {
            // Also used when both directions are on, or neither.
            crt->AnchorMin = {0, 1};
            crt->AnchorMax = {1, 1};
            crt->Pivot = {0.5f, 1};
        } else {
            crt->AnchorMin = {0, 0};
            crt->AnchorMax = {0, 1};
            crt->Pivot = {0, 0.5f};
        }
        // The stretched axis matches the scroll area and the other starts at zero, so the length
        // has to come from "content" or from a component. For a vertical list, "size": [0, 900]
        // means full width and 900 high.
        crt->SizeDelta = {0, 0};
        if (e.contains("content")) {
            if (e["content"].is_object())
                ApplyRect(*crt, e["content"], path + "/Content");
            else
                Error(path, "'content' must be an object with the content's rectangle");
        }
        scroll->Content = crt;
        childParent = &content->transform;
    } else if (type == "InputField") {
        main = AddImage(go, e, path, "panel", Color::White());
        auto* field = go.AddComponent<UIInputField>();
        // Shared by the placeholder and the typed text, so both have the same letter size.
        const float size = Number(e, "fontSize", path).value_or(32.f);
        auto* placeholder = AddChildText(go, "Placeholder", Text(e, "placeholder", path).value_or(""), size,
                                         ColorOf(e, "placeholderColor", path).value_or(Color::Hex(0x8A8F98)), {20, 6});
        auto* text =
            AddChildText(go, "Text", "", size, ColorOf(e, "textColor", path).value_or(Color::Hex(0x222222)), {20, 6});
        // AddChildText centres its text and leaves wrapping on; a field needs one line that starts
        // at the left.
        for (UIText* t : {placeholder, text}) {
            t->Alignment = TextAnchor::MiddleLeft;
            t->Wrap = false;
        }
        field->TextComponent = text;
        field->Placeholder = placeholder;
        // The fraction is dropped and negative values become 0: 12.7 gives 12 and -3 gives 0.
        if (auto v = Number(e, "characterLimit", path)) field->CharacterLimit = std::max(0, static_cast<int>(*v));
        if (auto v = Bool(e, "interactable", path)) field->Interactable = *v;
        // After the text components and the limit are set, so the field already has them when its
        // first text arrives.
        if (auto v = Text(e, "text", path)) field->SetTextWithoutNotify(*v);
    }
}

// --- pieces ------------------------------------------------------------------------------------

void UIWidgetFactory::ApplyLandscape(GameObject& go, RectTransform& rt, const json& e, const std::string& path) {
    if (!e.contains("landscape")) return;
    const json& l = e["landscape"];
    if (!l.is_object()) {
        Error(path, "'landscape' must be an object of rectangle keys");
        return;
    }
    for (const auto& [key, value] : l.items())
        if (!LandscapeKeys.count(key) && key.rfind('_', 0) != 0)
            Error(path, "'landscape' has '" + key + "'; it may only change " +
                            UITemplateValues::JoinNames({LandscapeKeys.begin(), LandscapeKeys.end()}));
    auto* layout = go.AddComponent<OrientationLayout>();
    // Takes the portrait rectangle, applies the landscape keys on top of it, takes the result,
    // then puts portrait back. Keys missing from "landscape" therefore keep their portrait values:
    // pos [0, -20] with a landscape entry of just "size" keeps that pos in both.
    layout->Portrait = OrientationLayout::Rect::Of(rt);
    ApplyRect(rt, l, path + "/landscape");
    layout->Landscape = OrientationLayout::Rect::Of(rt);
    layout->Portrait.ApplyTo(rt);
}

// Keys that are absent leave the rectangle as it is, which ApplyLandscape and the ScrollView's
// content rely on. The order sets what wins: the preset comes first, single anchors and pivot
// refine it, then pos and size, and the offsets last.
void UIWidgetFactory::ApplyRect(RectTransform& rt, const json& e, const std::string& path) {
    if (auto name = Text(e, "anchor", path)) {
        const auto* p =
            std::find_if(std::begin(Presets), std::end(Presets), [&](const Preset& x) { return *name == x.Name; });
        if (p == std::end(Presets)) {
            std::vector<std::string> names;
            for (const Preset& x : Presets) names.push_back(x.Name);
            Error(path, "'anchor' is '" + *name + "', not one of " + UITemplateValues::JoinNames(names));
        } else {
            rt.AnchorMin = p->Min, rt.AnchorMax = p->Max, rt.Pivot = p->Pivot;
            // A stretched axis follows the parent exactly unless "size" or the offsets say otherwise.
            if (p->Min.x != p->Max.x) rt.SizeDelta.x = 0;
            // For "stretch-top" both y anchors are 1, so the height is kept and only the width is
            // reset to 0.
            if (p->Min.y != p->Max.y) rt.SizeDelta.y = 0;
        }
    }
    if (auto v = Vec2(e, "anchorMin", path)) rt.AnchorMin = *v;
    if (auto v = Vec2(e, "anchorMax", path)) rt.AnchorMax = *v;
    if (auto v = Vec2(e, "pivot", path)) rt.Pivot = *v;
    if (auto v = Vec2(e, "pos", path)) rt.AnchoredPosition = *v;
    if (auto v = Vec2(e, "size", path)) rt.SizeDelta = *v;
    if (auto v = Vec2(e, "offsetMin", path)) rt.SetOffsetMin(*v);
    if (auto v = Vec2(e, "offsetMax", path)) rt.SetOffsetMax(*v);
    if (e.contains("scale")) {
        // One number scales x and y alike, 0.5 giving (0.5, 0.5, 1); a pair sets them separately.
        // z stays 1.
        const json& s = e["scale"];
        if (s.is_number())
            rt.GetTransform().SetLocalScale({s.get<float>(), s.get<float>(), 1.f});
        else if (auto v = Vec2(e, "scale", path))
            rt.GetTransform().SetLocalScale({v->x, v->y, 1.f});
    }
    // Degrees about z, counter-clockwise on screen.
    if (auto v = Number(e, "rotation", path)) rt.GetTransform().SetLocalEulerAngles({0, 0, *v});
}

// Adds an image and applies its keys, later steps overriding earlier ones. `defaultSprite` may be
// null, which leaves an image without a sprite unless the template names one.
UIImage* UIWidgetFactory::AddImage(GameObject& go, const json& e, const std::string& path, const char* defaultSprite,
                                   const Color& defaultColor) {
    auto* img = go.AddComponent<UIImage>();
    img->SetColor(defaultColor);
    std::optional<std::string> sprite = Text(e, "sprite", path);
    if (!sprite && defaultSprite) sprite = defaultSprite;
    if (sprite) img->SetSprite(SpriteAtlas::Of(world).Get(*sprite, File() + ": element '" + path + "'"));
    if (auto c = ColorOf(e, "color", path)) img->SetColor(*c);
    // After "color", so it replaces that colour's alpha: "#FF000080" with "alpha": 1 is opaque
    // red.
    if (auto a = Number(e, "alpha", path)) img->SetAlpha(std::clamp(*a, 0.f, 1.f));
    // Sprites with nine-slice borders are sliced unless the template says otherwise.
    if (img->GetSprite() && img->GetSprite()->HasBorder()) img->Type = ImageType::Sliced;
    // The index is cast, so the names follow the order of ImageType; the method and origin lists
    // below depend on their enums in the same way. A "fill" object overrides this choice with
    // Filled.
    if (auto t = Choice(e, "imageType", path, {"simple", "sliced", "filled"})) img->Type = static_cast<ImageType>(*t);
    if (auto v = Bool(e, "preserveAspect", path)) img->PreserveAspect = *v;
    if (auto v = Number(e, "borderScale", path)) img->BorderScale = std::max(0.f, *v);
    if (e.contains("fill")) {
        const json& f = e["fill"];
        if (!f.is_object()) {
            Error(path, "'fill' must be an object");
        } else {
            img->Type = ImageType::Filled;
            if (auto m = Choice(f, "method", path, {"horizontal", "vertical", "radial"}))
                img->Method = static_cast<FillMethod>(*m);
            // Without a valid "origin", vertical and radial fills start at the bottom, while a
            // horizontal one keeps the image's default.
            if (auto o = Choice(f, "origin", path, {"left", "right", "bottom", "top"}))
                img->Origin = static_cast<FillOrigin>(*o);
            else if (img->Method != FillMethod::Horizontal)
                img->Origin = FillOrigin::Bottom;
            if (auto a = Number(f, "amount", path)) img->SetFillAmount(*a);
            if (auto c = Bool(f, "clockwise", path)) img->Clockwise = *c;
        }
    }
    // Last, and after ApplyRect, because it needs the sprite and is meant to win over "size".
    if (auto v = Bool(e, "nativeSize", path); v && *v) img->SetNativeSize();
    return img;
}

// Absent keys keep the defaults of UIText, such as size 32 and middle-centre alignment.
void UIWidgetFactory::ApplyText(UIText& text, const json& e, const std::string& path) {
    if (auto v = Text(e, "text", path)) text.Text = *v;
    if (auto v = Number(e, "fontSize", path)) text.FontSize = std::max(1.f, *v);
    // AlignNames lists the names in the order of TextAnchor: "middle-left" is index 3, which is
    // MiddleLeft. Changing one order without the other would shift alignments silently.
    if (auto v = Choice(e, "align", path, AlignNames)) text.Alignment = static_cast<TextAnchor>(*v);
    if (auto v = Bool(e, "wrap", path)) text.Wrap = *v;
    if (auto v = Bool(e, "reflow", path)) text.Reflow = *v;
    if (auto v = Bool(e, "truncate", path)) text.Truncate = *v;
    if (auto v = Number(e, "lineSpacing", path)) text.LineSpacing = std::max(0.1f, *v);
    if (auto c = ColorOf(e, "color", path)) text.SetColor(*c);
    if (auto a = Number(e, "alpha", path)) text.SetAlpha(std::clamp(*a, 0.f, 1.f));
    // Both effects take true, false or an object, and an object switches the effect on. An empty
    // one keeps the defaults, for an outline black at 0.85 alpha and 2 units wide.
    for (const char* key : {"outline", "shadow"}) {
        if (!e.contains(key)) continue;
        const json& v = e[key];
        const bool outline = key[0] == 'o';
        if (v.is_boolean()) {
            (outline ? text.Outline : text.Shadow) = v.get<bool>();
        } else if (v.is_object()) {
            (outline ? text.Outline : text.Shadow) = true;
            if (auto c = ColorOf(v, "color", path)) (outline ? text.OutlineColor : text.ShadowColor) = *c;
            if (outline) {
                if (auto d = Number(v, "distance", path)) text.OutlineDistance = *d;
            } else if (auto o = Vec2(v, "offset", path)) {
                text.ShadowOffset = *o;
            }
        } else {
            Error(path, std::string("'") + key + "' must be true, false or an object");
        }
    }
}

// Creates a child object whose text fills the parent less `margin` on each side. The upper offset
// is negated because it is measured inwards from the top-right corner, with y up.
UIText* UIWidgetFactory::AddChildText(GameObject& parent, const std::string& name, const std::string& value, float size,
                                      const Color& color, const Vector2& margin) {
    GameObject* go = world.CreateGameObject(name, &parent.transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    rt->SetOffsetMin(margin);
    rt->SetOffsetMax(-margin);
    auto* text = go->AddComponent<UIText>();
    text->Text = value;
    text->FontSize = size;
    text->SetColor(color);
    text->Alignment = TextAnchor::MiddleCenter;
    return text;
}

}  // namespace hideout
