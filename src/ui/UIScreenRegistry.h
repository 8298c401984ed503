#pragma once
// Which controller class runs each screen: screen name -> factory that adds the controller to
// the screen's root object once its elements are built (so the controller's Awake can bind to
// them). Process-wide; the game registers its screens at start-up:
//
//     UIScreenRegistry::Register<SettingUIControllerKesto>(UIConfigKesto::Setting);
//
// A screen with no registered controller gets a plain BaseUIMenu. Screens that bring widgets of
// their own register their template kinds too (RegisterWidgetKinds).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class UIComponentTypes;

class UIScreenRegistry {
public:
    using Factory = std::function<BaseUIMenu*(GameObject& screenRoot)>;
    using KindsRegistrar = void (*)(UIComponentTypes& types);

    // A later registration of the same name replaces the earlier one.
    static void Register(const std::string& name, Factory factory);
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [](GameObject& root) -> BaseUIMenu* { return root.AddComponent<T>(); });
    }
    static void Unregister(const std::string& name);
    // Null when nothing is registered under the name.
    static const Factory* Find(const std::string& name);
    static std::vector<std::string> Names();

    // Screens whose templates use widget kinds of their own register them here (under a name, so
    // a second registration replaces the first); every canvas registers them in its world when it
    // wakes, with the common widgets.
    static void RegisterWidgetKinds(const std::string& name, KindsRegistrar registrar);
    static void AddWidgetKinds(UIComponentTypes& types);
};

}  // namespace hideout
