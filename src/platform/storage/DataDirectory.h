#pragma once
// Where the player's data lives: $XDG_DATA_HOME/hideout, else $HOME/.local/share/hideout.
// Ensure() makes the folder and proves it writable before anything is stored there, so a bad
// folder is reported once, clearly, instead of as a later database error.
#include <filesystem>
#include <optional>
#include <string>

namespace hideout {

class DataDirectory {
public:
    // The folder name under the XDG data home.
    static constexpr const char* AppFolder = "hideout";

    // The default data folder, or none when neither XDG_DATA_HOME (absolute) nor HOME is set.
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::optional<std::filesystem::path> Default();

    // Creates `dir` with its parents if needed and checks that a file can really be created in
    // it (permission bits alone do not tell, e.g. for root or on read-only mounts). On failure
    // returns false and puts a message naming the folder and the reason in `error`.
    static bool Ensure(const std::filesystem::path& dir, std::string& error);
};

}  // namespace hideout
