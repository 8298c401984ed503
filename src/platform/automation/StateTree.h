#pragma once
// The game's state as one JSON object, for scripts (expect, until, dump) and QA tools. Each
// module registers a provider under a top-level name and unregisters it when it goes away:
//
//     world.Service<StateTree>().Register("progress", [this] { return ToJson(); });
//
// A provider returns its current state each time it is asked; it is called only when a script
// reads it, never every frame. Built in: time, frame, log.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace hideout {

class StateTree : public WorldService {
public:
    using Provider = std::function<nlohmann::ordered_json()>;
    // How many recent log lines `log` holds.
    static constexpr size_t LogLines = 50;

    explicit StateTree(World& world);

    // Refused (error line) for an empty name, a name with '.', '[' or ']', an empty function,
    // or a name already taken (unregister it first).
    void Register(const std::string& name, Provider provider);
    // Unknown names are ignored: a module may unregister on every teardown path.
    void Unregister(const std::string& name);
    bool Has(const std::string& name) const;
    // In registration order.
    std::vector<std::string> Names() const;

    // Every provider, in registration order.
    nlohmann::ordered_json Build() const;
    // One provider's state, or none if nothing is registered under that name.
    std::optional<nlohmann::ordered_json> Build(const std::string& name) const;

private:
    nlohmann::ordered_json Call(const std::string& name, const Provider& provider) const;

    World& world;
    std::vector<std::pair<std::string, Provider>> providers;
};

}  // namespace hideout
