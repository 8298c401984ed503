/*
 * Keeps a name-to-kind table that both Register functions write and Find reads; a null Button is
 * what tells a plain component from a kind that makes a button.
 */
#include "platform/ui/UIComponentTypes.h"

#include "platform/core/Log.h"

namespace hideout {

void UIComponentTypes::Register(const std::string& type, std::vector<std::string> keys, Configure build) {
    if (type.empty() || !build) {
        Log::Error("UIComponentTypes::Register: a component kind needs a name and a builder ('" + type + "')");
        // A refused call leaves an earlier kind of the same name in place.
        return;
    }
    kinds[type] = Kind{std::move(keys), std::move(build), nullptr};
}

void UIComponentTypes::RegisterButton(const std::string& type, std::vector<std::string> keys, MakeButton make,
                                      Configure build) {
    if (type.empty() || !make || !build) {
        Log::Error("UIComponentTypes::RegisterButton: a button kind needs a name, a maker and a builder ('" + type +
                   "')");
        return;
    }
    kinds[type] = Kind{std::move(keys), std::move(build), std::move(make)};
}

const UIComponentTypes::Kind* UIComponentTypes::Find(const std::string& type) const {
    auto it = kinds.find(type);
    // Points into the map: it stays valid when other names are added, and registering the same
    // name again changes the Kind behind it.
    return it == kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> UIComponentTypes::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, kind] : kinds) out.push_back(name);
    return out;
}

}  // namespace hideout
