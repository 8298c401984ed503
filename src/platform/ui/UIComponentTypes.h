#pragma once
// The components a screen template can put on its elements by name, per world. The toolkit knows
// none of them; the game registers its widgets (a coin bar, a pop-up effect...) and templates then
// name them in an element's "components" list:
//
//     {"name": "CoinBar", "type": "Image", "sprite": "pill",
//      "components": [{"type": "CoinBar", "text": "Value"}]}
//
//     types.Register("CoinBar", {"text"}, [](UIComponentSpec& spec) {
//         auto* bar = spec.Add<CoinBarControllerKesto>();
//         bar->coinText = spec.Component<UIText>("text", "Value");
//     });
//
// A kind that makes a button (RegisterButton) replaces the plain UIButton of a "Button" element,
// so the element's button keys ("interactable", "colors", "label") apply to it.
//
// Components are added once the whole element tree of the template exists, and the tree wakes
// only after that, so their Awake and OnEnable see every setting and every element they name.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace hideout {

class GameObject;
class UIButton;
class UIComponentSpec;

class UIComponentTypes : public WorldService {
public:
    using Configure = std::function<void(UIComponentSpec&)>;
    using MakeButton = std::function<UIButton*(GameObject&)>;

    struct Kind {
        // The keys an entry may have besides "type"; any other is reported.
        std::vector<std::string> Keys;
        Configure Build;
        // Set for kinds that are buttons: adds the button in place of the plain one.
        MakeButton Button;
    };

    explicit UIComponentTypes(World& /*world*/) {}
    static UIComponentTypes& Of(World& world) { return world.Service<UIComponentTypes>(); }

    // A later registration of the same name replaces the earlier one.
    void Register(const std::string& type, std::vector<std::string> keys, Configure build);
    void RegisterButton(const std::string& type, std::vector<std::string> keys, MakeButton make, Configure build);
    // Null when nothing is registered under the name.
    const Kind* Find(const std::string& type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Kind> kinds;
};

}  // namespace hideout
