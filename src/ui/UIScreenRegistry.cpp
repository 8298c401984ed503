/*
 * Holds two process-wide tables keyed by name: the factories that create screen controllers, and
 * the functions that register screens' own widget kinds.
 */
#include "ui/UIScreenRegistry.h"

#include <map>

#include "platform/core/Log.h"

namespace hideout {

namespace {
// Built on the first call, so a registration made during static initialisation already finds a
// table.
std::map<std::string, UIScreenRegistry::Factory>& Table() {
    static std::map<std::string, UIScreenRegistry::Factory> table;
    return table;
}
std::map<std::string, UIScreenRegistry::KindsRegistrar>& Kinds() {
    static std::map<std::string, UIScreenRegistry::KindsRegistrar> kinds;
    return kinds;
}
}  // namespace

void UIScreenRegistry::Register(const std::string& name, Factory factory) {
    if (name.empty() || !factory) {
        Log::Error("UIScreenRegistry::Register: a screen needs a name and a factory ('" + name + "')");
        return;
    }
    Table()[name] = std::move(factory);
}

void UIScreenRegistry::Unregister(const std::string& name) { Table().erase(name); }

// The pointer refers to the table's own entry and dangles once that name is unregistered.
const UIScreenRegistry::Factory* UIScreenRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

// The names come out in alphabetical order, not in order of registration.
std::vector<std::string> UIScreenRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Table()) out.push_back(name);
    return out;
}

void UIScreenRegistry::RegisterWidgetKinds(const std::string& name, KindsRegistrar registrar) {
    // A null registrar is ignored, so AddWidgetKinds can call each entry unchecked.
    if (registrar) Kinds()[name] = registrar;
}

void UIScreenRegistry::AddWidgetKinds(UIComponentTypes& types) {
    for (const auto& [name, registrar] : Kinds()) registrar(types);
}

}  // namespace hideout
