#pragma once
// Starts a program with arguments, directly (posix_spawnp: the PATH is searched), never through
// a shell, so an argument is never split or interpreted. The child gets /dev/null as its input
// and its own process group, so a Ctrl+C in the game's terminal does not reach a browser it
// opened. Without waiting, a detached thread reaps the child when it exits.
#include <functional>
#include <string>
#include <vector>

namespace hideout {

// What the URL opener calls: argv[0] is the program. False, with `error`, when it cannot start.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

class ProcessLauncher {
public:
    // Starts `argv` and returns at once.
    static bool Spawn(const std::vector<std::string>& argv, std::string& error);
    // Starts `argv` and waits for it: true when it exited with status 0 (tests, tools).
    static bool Run(const std::vector<std::string>& argv, std::string& error);
    // A ProgramLauncher that calls Spawn.
    static ProgramLauncher Launcher();

private:
    static bool Start(const std::vector<std::string>& argv, int& pid, std::string& error);
};

}  // namespace hideout
