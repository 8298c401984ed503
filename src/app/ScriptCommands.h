#pragma once
// The commands the game adds to the automation script language (see docs/automation.md): each a
// usage line, which is also the pattern the script parser checks, and what running it does.
// A module that wants a command adds a row to the table in ScriptCommands.cpp.
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/AutomationHooks.h"
#include "platform/automation/Script.h"

namespace hideout {

class World;

class ScriptCommands {
public:
    using Handler = std::function<GameCommandResult(World&, const std::vector<std::string>& words)>;
    struct Row {
        std::string Usage;
        Handler Run;
    };

    static const std::vector<Row>& Table();
    // The usages, for Script::Load.
    static GameCommands Usages();
    // Runs the first row whose usage the words match.
    static GameCommandResult Run(World& world, const std::vector<std::string>& words);
};

}  // namespace hideout
