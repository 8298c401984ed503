#pragma once
// Everything the command line can set.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hideout {

struct AppOptions {
    bool Headless = false;
    std::filesystem::path DataDir;  // empty: the platform default
    std::optional<uint64_t> Seed;   // empty: drawn from the clock and printed
    std::optional<std::filesystem::path> Script;
    std::optional<double> Seconds;  // stop after this much time (> 0)
    double FixedDt = 1.0 / 60.0;
    std::optional<std::filesystem::path> Screenshot;  // written at the end of the run
    int WindowWidth = 540;
    int WindowHeight = 960;
    std::optional<std::filesystem::path> Assets;
    std::optional<std::string> Clock;  // start of the simulated wall clock (round-trip text)
    bool Quiet = false;
    // `--fps`: frame times on screen and in the log (headless: in the log at the end).
    bool ShowFps = false;
    // `--no-frame-cap`: a window run neither waits for vsync nor paces its frames.
    bool NoFrameCap = false;
    // Development switch: full currencies and everything unlocked, in memory only.
    bool Cheat = false;
    // The movement test ground (docs/movement.md) instead of the demo scene.
    bool Sandbox = false;
    // Show the widget gallery instead of the main scene.
    bool UiGallery = false;
    // Show every model in a grid instead of the main scene (docs/models.md).
    bool Gallery = false;
    // Walk round a map instead of the game (--tour 1 to 5: the Survival maps, docs/survival.md;
    // --tour 6: the Hunt house, docs/hunt.md).
    std::optional<int> Tour;
    // The game's main scene (the Hunt's part so far); with a role, a Hunt match starts at once
    // ("hider" or "seeker"; empty: none until a script's `hunt start`).
    std::optional<std::string> Hunt;
    // `--survival MODE`: a Survival match of that mode row (or name) without the home screen.
    std::optional<std::string> Survival;
    // Play every sound effect and the music, then stop.
    bool Sounds = false;
    // `--screens DIR`: pictures of every screen in both orientations, then stop.
    std::optional<std::filesystem::path> ScreensDir;
    // Where --screens puts its contact sheet (empty: DIR/screens.png).
    std::filesystem::path ContactSheet;
    // `--text-size 100|125|150` with --screens: the text size the pictures are taken at.
    int ScreensTextSize = 100;
    // The remote-configuration "server" file (else <data dir>/remote_config.json).
    std::optional<std::filesystem::path> RemoteConfigFile;
    // The analytics and remote-configuration SDKs act as if their dependencies were missing.
    bool RemoteConfigBroken = false;

    // `hideout prefs ...`
    bool PrefsCommand = false;
    std::optional<std::string> PrefsSet;   // KEY=VALUE
    std::optional<std::string> PrefsType;  // int, float, string; none: the stored key's
    std::optional<std::string> PrefsDelete;

    // `hideout sim --mode hunt|survival ...`
    bool SimCommand = false;
    std::string SimMode = "hunt";
    std::string SimRole = "random";
    std::string SimRow = "all";
    int SimMatches = 10;
    std::optional<std::filesystem::path> SimJson;

    // `hideout notifications --data-dir DIR`
    bool NotificationsCommand = false;
    std::filesystem::path NotificationsDataDir;  // empty: not given
};

}  // namespace hideout
