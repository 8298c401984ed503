#pragma once
// The program: reads the options, prepares the data directory and the store, builds the world
// and runs it in a window or headless (with the automation driver when a script is given).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "platform/core/DateTime.h"
#include "platform/storage/DataDirectoryLock.h"

namespace hideout {

class Script;
class ScriptDriver;
class Screenshotter;
class World;
struct AutomationHooks;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs to the end and returns the process exit code (see ExitCodes.h).
    int Run();

    // Where the simulated wall clock of a seeded headless run without --clock starts: 10:00 local
    // time on Monday 1 June 2026.
    static DateTime SeededClockStart();

private:
    int RunPrefs();
    int RunNotifications();
    int RunScreens();
    // Every option that names a file, a time or a display, before anything is touched; an exit
    // code (with the reason printed) when one is unusable.
    std::optional<int> CheckOptions();
    // A window run needs a display: SDL falling back to its offscreen driver is refused (exit 5)
    // unless SDL_VIDEODRIVER=offscreen was set on purpose.
    std::optional<int> CheckDisplay() const;
    int RunSim();
    // Data directory, log file, world, wall clock, store and the main scene; an exit code when
    // something is unusable.
    std::optional<int> Prepare();
    // The world and its platform services (no game objects yet).
    void BuildWorld();
    // The headless run's simulated wall clock: --clock, else SeededClockStart() with --seed, else
    // the system time at start.
    void SetUpClock();
    // The SDKs, the service managers and the data managers (the store must be open: they read it
    // as they wake), the state-tree providers and the demo scene.
    void BuildMainScene();
    // The game's main scene (--hunt, sim): the pool, the Hunt's part, the "match" state entry.
    void BuildGame();
    AutomationHooks MakeHooks();
    int RunHeadless();
    int RunWindow();
    // Window runs: the first frames, until the data is loaded (at most half a second), before the
    // window opens; `seconds` gets the time they took. An exit code when the game asked to stop.
    std::optional<int> LoadBeforeWindow(double& seconds);
    // The exit code when the game asked to stop (bad data, say), with its reason printed.
    std::optional<int> QuitRequested() const;
    // One picture of the current frame: the window's own in a window run, else drawn offscreen.
    bool Capture(const std::filesystem::path& png, std::string& error);
    // Writes --screenshot at the end of a run; false (with a message) if it could not.
    bool FinalScreenshot();
    // The exit code once the loop stopped: a script that --seconds cut short fails (1, its line
    // printed); otherwise `code`.
    int ScriptStoppedBySeconds(int code) const;
    // At the end of a run: changes the store could not write are tried once more; still unsaved,
    // the run fails (3, with a line) instead of ending as if all were well.
    int FinishSaving(int code);
    // Milliseconds since the program started (the App was made).
    double MillisecondsSinceStart() const;
    // After each frame: logs once when the catalogues and the progress are loaded, with the time
    // since start.
    void NoteDataLoaded();

    AppOptions options;
    std::filesystem::path dataDir;
    // Held for the whole run: a second game on the same data directory is refused.
    std::optional<DataDirectoryLock> dataLock;
    uint64_t seed = 0;
    std::optional<DateTime> clockStart;  // --clock, read
    std::unique_ptr<Script> script;      // --script, loaded and checked
    std::unique_ptr<World> world;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<Screenshotter> shots;
    bool quitRequested = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool dataLoadedNoted = false;
};

}  // namespace hideout
