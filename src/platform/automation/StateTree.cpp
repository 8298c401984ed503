/*
 * Keeps a list of named functions and calls them on demand to put together JSON state. Nothing is
 * cached, so each Build reads the values of that moment. The constructor adds the built-in entries
 * through the same Register as everyone else, so their names are taken from the start.
 */
#include "platform/automation/StateTree.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace hideout {

StateTree::StateTree(World& w) : world(w) {
    Register("time", [this] {
        const FrameClock& t = world.GetTime();
        nlohmann::ordered_json j;
        j["time"] = t.TimeD();
        j["unscaledTime"] = t.UnscaledTimeD();
        j["timeScale"] = t.TimeScale();
        j["deltaTime"] = t.DeltaTime();
        j["unscaledDeltaTime"] = t.UnscaledDeltaTime();
        j["now"] = world.GetWallClock().Now().ToRoundTrip();
        return j;
    });
    // A provider may return a bare value; it need not be an object.
    Register("frame", [this] { return nlohmann::ordered_json(world.GetTime().FrameCount()); });
    Register("log", [] {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        // The braces hold pairs that start with a string, so the JSON library makes each line an
        // object.
        for (const LogLine& l : Log::Recent(LogLines)) lines.push_back({{"error", l.IsError}, {"text", l.Text}});
        return lines;
    });
}

void StateTree::Register(const std::string& name, Provider provider) {
    // StatePath splits unquoted text at these characters, so such a name could not be written
    // plainly as a path's root.
    if (name.empty() || name.find_first_of(".[]") != std::string::npos) {
        Log::Error("StateTree::Register: '" + name + "' is not a usable name (no dots or brackets)");
        return;
    }
    if (!provider) {
        Log::Error("StateTree::Register: no provider function for '" + name + "'");
        return;
    }
    if (Has(name)) {
        Log::Error("StateTree::Register: '" + name + "' is already registered");
        return;
    }
    providers.emplace_back(name, std::move(provider));
}

// Register refuses duplicates, so at most one entry matches.
void StateTree::Unregister(const std::string& name) {
    std::erase_if(providers, [&](const auto& p) { return p.first == name; });
}

bool StateTree::Has(const std::string& name) const {
    return std::any_of(providers.begin(), providers.end(), [&](const auto& p) { return p.first == name; });
}

std::vector<std::string> StateTree::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : providers) out.push_back(name);
    return out;
}

nlohmann::ordered_json StateTree::Call(const std::string& name, const Provider& provider) const {
    // A provider that throws (a json type error, usually) must not take the script run down.
    try {
        return provider();
    } catch (const std::exception& e) {
        // The failed provider's value becomes JSON null, so a path below it is reported as
        // missing.
        Log::Error("StateTree: provider '" + name + "' failed: " + e.what());
        return nullptr;
    }
}

nlohmann::ordered_json StateTree::Build() const {
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // A copy: a provider may register or unregister others while it runs.
    const auto list = providers;
    for (const auto& [name, fn] : list) tree[name] = Call(name, fn);
    return tree;
}

// An unknown name gives no value, whereas a provider that threw gives a value holding JSON null.
std::optional<nlohmann::ordered_json> StateTree::Build(const std::string& name) const {
    for (const auto& [n, fn] : providers)
        if (n == name) {
            const Provider copy = fn;
            return Call(n, copy);
        }
    return std::nullopt;
}

}  // namespace hideout
