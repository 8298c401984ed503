#pragma once
// The program: reads the options, prepares the data directory and the store, builds the world
// and runs it in a window or headless (with the automation driver when a script is given).
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppOptions.h"

namespace hideout {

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

private:
    int RunPrefs();
    int RunNotifications();
    int RunScreens();
    // Data directory, log file, world, wall clock, store and the main scene; an exit code when
    // something is unusable.
    std::optional<int> Prepare();
    // The world and its platform services (no game objects yet).
    void BuildWorld();
    // The headless run's simulated wall clock (--clock); an exit code when it cannot be read.
    std::optional<int> SetUpClock();
    // The SDKs, the service managers and the data managers (the store must be open: they read it
    // as they wake), the state-tree providers and the demo scene.
    void BuildMainScene();
    AutomationHooks MakeHooks();
    int RunHeadless();
    int RunWindow();
    // The exit code when the game asked to stop (bad data, say), with its reason printed.
    std::optional<int> QuitRequested() const;
    // Writes --screenshot at the end of a run; false (with a message) if it could not.
    bool FinalScreenshot();

    AppOptions options;
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    std::unique_ptr<World> world;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<Screenshotter> shots;
    bool quitRequested = false;
};

}  // namespace hideout
