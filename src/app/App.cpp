/*
 * Turns parsed options into one run of the program and its exit code. Run first hands the two
 * store tools their own short paths, then checks the options, and sends what remains to the
 * screens, a sim, or a headless or window loop. A sim and a game run both go through Prepare,
 * which settles the data directory, its lock, the log, the seed, the world, the clock and the
 * store in that order, since later steps read what earlier ones set. Scene building then wires
 * services, data managers and the state tree that scripts query. The world is shared by almost all
 * of it, so the helpers that point into it must go first at the end.
 */
#include "app/App.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <variant>

#include "app/AppState.h"
#include "app/DemoScene.h"
#include "app/ExitCodes.h"
#include "app/GameDataFiles.h"
#include "app/HuntSim.h"
#include "app/HuntTour.h"
#include "app/ListeningAid.h"
#include "app/MainScene.h"
#include "app/ModelGallery.h"
#include "app/Sandbox.h"
#include "app/SaveNotice.h"
#include "app/Screenshotter.h"
#include "app/ScriptCommands.h"
#include "app/SurvivalScene.h"
#include "app/SurvivalSim.h"
#include "app/SurvivalTour.h"
#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/PlayerSettings.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/StateTree.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/NotificationsTool.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTool.h"
#include "platform/ui/UIGallery.h"
#include "services/AdManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesSettings.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/GameScreens.h"
#include "ui/StaticClass.h"
#include "ui/UIAutomation.h"

namespace hideout {

namespace fs = std::filesystem;

App::App(AppOptions o) : options(std::move(o)) {}

// The world may be missing here: the prefs and notifications tools never build one, a refused
// option returns before it exists, and RunSim drops it early when it used a scratch folder.
App::~App() {
    // The driver and the screenshotter were both built on a reference to the world, so they are
    // released while it still exists.
    driver.reset();
    shots.reset();
    // Every analytics, attribution and notifications line is written before the world goes.
    if (world)
        if (auto* sdks = world->FindService<Sdks>()) sdks->Flush();
    // The log file is let go only after the world, so lines written while the world is torn down
    // still have somewhere to go.
    world.reset();
    Log::SetFile("");
}

// The prefs and notifications commands leave before CheckOptions, so the checks on a script or a
// clock do not apply to them. Only the headless and window loops pass through FinishSaving; the
// screens and sim commands return their own code.
int App::Run() {
    if (options.PrefsCommand) return RunPrefs();
    if (options.NotificationsCommand) return RunNotifications();
    // Every option is checked before the data directory, the log or the SDKs are touched: a
    // mistyped command leaves the last good run's log and data as they were.
    if (auto code = CheckOptions()) return *code;
    if (options.ScreensDir) return RunScreens();
    if (options.SimCommand) return RunSim();
    if (auto code = Prepare()) return *code;
    return FinishSaving(options.Headless ? RunHeadless() : RunWindow());
}

int App::FinishSaving(int code) {
    if (!world) return code;
    KeyValueStore& store = world->Service<PlayerPrefs>().Store();
    // Flush is reached only when the store reports that saving fails, so a healthy run costs no
    // extra write here. If that retry succeeds, the run keeps its code and prints nothing.
    if (!store.SavingFails() || store.Flush()) return code;
    std::cerr << "hideout: progress could not be saved: " << store.UnsavedCount() << " change"
              << (store.UnsavedCount() == 1 ? "" : "s") << " not written to " << store.Path().string() << " ("
              << store.SaveError() << ")\n";
    // An earlier failure outranks the unsaved progress: a run that ended with ExpectationFailed
    // keeps that code, and only Ok becomes DataDirUnusable.
    return code == exitcode::Ok ? exitcode::DataDirUnusable : code;
}

// Stops at the first unusable option. What it reads is kept for later: clockStart for SetUpClock
// and script for the driver, so neither is parsed twice.
std::optional<int> App::CheckOptions() {
    if (options.Assets && !fs::is_directory(*options.Assets)) {
        std::cerr << "hideout: --assets " << options.Assets->string() << " is not a folder\n";
        return exitcode::BadUsage;
    }
    if (options.Clock) {
        clockStart = DateTime::ParseRoundTrip(*options.Clock);
        if (!clockStart) {
            std::cerr << "hideout: --clock expects a date-time such as 2026-12-23T10:00:00+01:00, not '"
                      << *options.Clock << "'\n";
            return exitcode::BadUsage;
        }
    }
    if (options.RemoteConfigFile && !fs::is_regular_file(*options.RemoteConfigFile)) {
        // A folder fails the regular-file test just as a missing path does, so the message tells
        // the two apart.
        std::cerr << "hideout: --remote-config " << options.RemoteConfigFile->string()
                  << (fs::exists(*options.RemoteConfigFile) ? " is not a file" : " does not exist") << "\n";
        return exitcode::BadUsage;
    }
    if (options.Script) {
        // The script is parsed against the game's own command usages, so an error in a game
        // command can be reported here instead of halfway through a run.
        script = std::make_unique<Script>(Script::Load(*options.Script, ScriptCommands::Usages()));
        if (!script->Ok()) {
            // All errors are printed before leaving, so a script with three mistakes shows three
            // lines in one go.
            for (const ScriptError& e : script->Errors()) std::cerr << script->Describe(e) << "\n";
            return exitcode::BadUsage;
        }
    }
    if (!options.Headless) return CheckDisplay();
    return std::nullopt;
}

// Works without Prepare: no world is built, the log is not rotated and App does not take its data
// directory lock. The folder is --data-dir when given, else the default one; with neither it is a
// usage error.
int App::RunPrefs() {
    Log::SetConsoleQuiet(true);  // stdout carries the JSON; only errors belong on the console
    PrefsToolOptions p;
    if (!options.DataDir.empty()) {
        p.DataDir = options.DataDir;
    } else if (auto d = DataDirectory::Default()) {
        p.DataDir = *d;
    } else {
        std::cerr << "hideout prefs: no data directory: give --data-dir\n";
        return exitcode::BadUsage;
    }
    p.Set = options.PrefsSet;
    p.Delete = options.PrefsDelete;
    p.Type = options.PrefsType;
    return RunPrefsTool(p, std::cout, std::cerr);
}

int App::RunNotifications() {
    Log::SetConsoleQuiet(true);  // stdout carries one JSON object a line
    // The same default folder as the game and the prefs tool.
    fs::path dir = options.NotificationsDataDir;
    // Unlike RunPrefs, a missing default is not refused here: the tool is then called with an
    // empty path.
    if (dir.empty())
        if (auto d = DataDirectory::Default()) dir = *d;
    return RunNotificationsTool(dir, std::cout, std::cerr);
}

// Sets the options as if the matching scene had been asked for, lets Prepare build it, then hands
// the world to the sim. There is no early return after Prepare, so a scratch folder is removed on
// failure too.
int App::RunSim() {
    // A sim never touches the player's own progress: a fresh folder unless one is given.
    std::optional<fs::path> scratch;
    if (options.DataDir.empty()) {
        // The process id keeps two sims running at once in separate folders. Ids are reused, so a
        // folder left under the same name is cleared first.
        scratch = fs::temp_directory_path() / ("hideout-sim-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(*scratch, ec);
        // Prepare reads the directory from the options, so the scratch path has to be stored there
        // before it is called.
        options.DataDir = *scratch;
    }
    options.Quiet = true;
    if (options.SimMode == "survival")
        options.Survival = "";  // the Survival scene, no match until the sim asks
    else
        options.Hunt = "";
    int code = 0;
    if (auto failed = Prepare()) {
        code = *failed;
    } else {
        Log::SetEnabled(false);  // the sim's own lines are its report; error lines still count
        // The progress bar is meant for a terminal; with stderr sent to a file or a pipe it stays
        // off.
        const bool bar = ::isatty(::fileno(stderr)) != 0;
        if (options.SimMode == "survival") {
            SurvivalSimOptions sim;
            sim.Row = options.SimRow;
            sim.Matches = options.SimMatches;
            // Prepare has already settled the seed, so the sim gets the same number the world was
            // built with, even when no --seed was given.
            sim.Seed = seed;
            sim.Json = options.SimJson;
            sim.FixedDt = options.FixedDt;
            sim.ProgressBar = bar;
            code = SurvivalSim::Run(*world, sim, std::cout, std::cerr);
        } else {
            HuntSimOptions sim;
            sim.Role = options.SimRole;
            sim.Matches = options.SimMatches;
            sim.Seed = seed;
            sim.Json = options.SimJson;
            sim.FixedDt = options.FixedDt;
            sim.ProgressBar = bar;
            code = HuntSim::Run(*world, sim, std::cout, std::cerr);
        }
        Log::SetEnabled(true);
        // A stop asked for by the game replaces the sim's own result, because figures from a run
        // with bad data should not pass as a normal outcome.
        if (auto quit = QuitRequested()) code = *quit;
    }
    if (scratch) {
        // The store and the log file live inside the scratch folder, so the world and the log let
        // go of it before it is deleted.
        world.reset();
        Log::SetFile("");
        std::error_code ec;
        fs::remove_all(*scratch, ec);
    }
    return code;
}

// Returns an empty optional on success. After a failure the members set so far stay as they are,
// and the destructor releases them.
std::optional<int> App::Prepare() {
    if (!options.DataDir.empty()) {
        dataDir = options.DataDir;
    } else if (auto d = DataDirectory::Default()) {
        dataDir = *d;
    } else {
        std::cerr << "hideout: no data directory (neither XDG_DATA_HOME nor HOME is set): give --data-dir\n";
        return exitcode::DataDirUnusable;
    }
    std::string error;
    // The folder has to exist before the lock is taken and the log is opened in it.
    if (!DataDirectory::Ensure(dataDir, error)) {
        std::cerr << "hideout: the data directory cannot be used: " << error << "\n";
        return exitcode::DataDirUnusable;
    }
    // Before the log is rotated: a second game must not touch the running one's files.
    dataLock = DataDirectoryLock::Acquire(dataDir, error);
    if (!dataLock) {
        std::cerr << "hideout: " << error << "\n";
        return exitcode::DataDirUnusable;
    }

    // One log file per run; the previous run's is kept beside it.
    const fs::path logFile = dataDir / "hideout.log";
    std::error_code ec;
    // The rename replaces an older hideout.log.1, so two logs at most are kept under these names.
    // A failed rename is ignored: keeping the old log is not worth refusing to start.
    if (fs::exists(logFile, ec)) fs::rename(logFile, dataDir / "hideout.log.1", ec);
    Log::SetConsole(true);
    Log::SetConsoleQuiet(options.Quiet);
    // A log that cannot be written is reported but does not end the run, unlike an unusable
    // directory or store.
    if (!Log::SetFile(logFile.string())) std::cerr << "hideout: cannot write the log file " << logFile << "\n";

    // Without --seed the seed is the system clock's tick count, different from run to run.
    // BuildWorld logs it, so the number can be passed back with --seed.
    seed = options.Seed ? *options.Seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    BuildWorld();
    // The clock is set before the store is opened and the scene is built, so whatever reads the
    // date in those steps sees the simulated time.
    SetUpClock();

    auto& prefs = world->Service<PlayerPrefs>();
    // A cheat run plays on a copy of the saved progress held in memory: nothing it does is saved.
    const StoreOpenStatus status = options.Cheat ? prefs.OpenInMemoryCopy(dataDir) : prefs.Open(dataDir);
    if (!status) {
        std::cerr << "hideout: the saved progress cannot be opened: " << status.Error << "\n";
        return exitcode::DataDirUnusable;
    }
    BuildMainScene();
    return std::nullopt;
}

DateTime App::SeededClockStart() { return DateTime::FromLocal(2026, 6, 1, 10, 0, 0); }

void App::SetUpClock() {
    // Window runs read the system clock; headless runs simulate it, before anything reads it.
    if (!options.Headless) return;
    WallClock& clock = world->GetWallClock();
    if (clockStart)
        clock.Simulate(*clockStart);
    else if (options.Seed)
        clock.Simulate(SeededClockStart());  // a seed alone repeats a run, dates included
    else
        clock.Simulate(DateTime::SystemNow());
}

void App::BuildWorld() {
    world = std::make_unique<World>(WorldOptions{seed});
    Log::Info("Hideout starting, seed " + std::to_string(seed) + (options.Headless ? ", headless" : ", window"));
    // The asset root is changed before anything is loaded; BuildMainScene reads the services
    // settings through the same resources.
    if (options.Assets) world->GetResources().SetRoot(*options.Assets);

    world->Service<Screen>().SetSize(options.WindowWidth, options.WindowHeight);
    world->Service<Device>();
    world->Service<InputSystem>();
    // Headless frames are laid out for the same screen size the screenshots use.
    world->Service<RenderSystem>().SetRenderer(
        std::make_unique<NullRenderer>(glm::ivec2{options.WindowWidth, options.WindowHeight}));
    // Built navigation meshes are kept between runs, keyed by their map's geometry.
    NavWorld::Of(*world).SetCacheFolder((dataDir / "navcache").string());

    auto& state = world->Service<StateTree>();
    // State entries are functions called when the tree is read, so they report current values.
    // They capture this, which holds because App owns the world and outlives it.
    state.Register("app", [this] {
        nlohmann::ordered_json j;
        j["seed"] = seed;
        j["headless"] = options.Headless;
        j["dataDir"] = dataDir.string();
        return j;
    });
}

void App::BuildMainScene() {
    SdksOptions sdk;
    sdk.DataDir = dataDir;
    sdk.Headless = options.Headless;
    sdk.Seed = seed;
    sdk.RemoteConfigFile = options.RemoteConfigFile;
    sdk.RemoteConfigBroken = options.RemoteConfigBroken;
    world->Service<Sdks>().Start(sdk);

    // Services first (the ad SDK starts, remote configuration and analytics hang on it), kept
    // across scene loads; then the data managers, for the whole run.
    std::vector<std::string> errors;
    const ServicesSettings services = ServicesSettings::Load(world->GetResources(), errors);
    GameObject* managers = world->CreateGameObject("Services");
    // The object is off while its managers are added and switched on once they are all there, so
    // none wakes before the others exist. The data object below does the same, which lets
    // SideFileChecks and IsCheat be set before the managers read them.
    managers->SetActive(false);
    services.AddManagers(*managers);
    managers->AddComponent<SoundManager>();
    managers->SetActive(true);
    // The screens' canvas, kept across scene loads, and the controllers its screens run.
    GameScreens::RegisterControllers();
    world->CreateGameObject("Canvas")->AddComponent<CanvasManager>(true);

    GameObject* data = world->CreateGameObject("GameData");
    data->SetActive(false);
    data->AddComponent<StaticDataManagerZuro>()->SideFileChecks = GameDataFiles::Checks(*world);
    data->AddComponent<DynamicDataManagerZuro>()->IsCheat = options.Cheat;
    data->SetActive(true);

    auto& state = world->Service<StateTree>();
    // Ins is looked up on each read, since the manager may not be there yet or may be gone; the
    // entry is then null.
    state.Register("progress", [] {
        return DynamicDataManagerZuro::Ins ? DynamicDataManagerZuro::Ins->ToState() : nlohmann::ordered_json();
    });
    state.Register("ads", [] { return AdManager::Ins ? AdManager::Ins->ToState() : nlohmann::ordered_json(); });
    state.Register("remote", [] {
        return RemoteConfigManager::Ins ? RemoteConfigManager::Ins->ToState() : nlohmann::ordered_json();
    });
    // Events as sent (normalised) by the analytics service, and those the progress store
    // reported before the service was installed.
    state.Register("analytics", [this] {
        // Without the service an empty object stands in, so the recorded list is still reported
        // under the same key.
        nlohmann::ordered_json j =
            LogEventManager::Ins ? LogEventManager::Ins->ToState() : nlohmann::ordered_json::object();
        nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
        for (const AnalyticsEvent& e : world->Service<AnalyticsLogHub>().Recorder().Events()) {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            // The visit stores each value with its own type, so a number stays a number in the
            // JSON. Should a name occur twice in one event, the later value wins.
            for (const AnalyticsParam& p : e.Params) std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
            recorded.push_back({{"name", e.Name}, {"params", params}});
        }
        j["recorded"] = std::move(recorded);
        return j;
    });

    state.Register("audio", [this] { return AudioStateJson(*world); });
    // The player's settings: consent, text size, motion, the sound switches, the rating answer.
    state.Register("settings", [this] {
        nlohmann::ordered_json j = world->Service<PlayerSettings>().ToState();
        // With no sound manager both switches read as on.
        j["sfx"] = !SoundManager::Ins || SoundManager::Ins->IsSFXOn();
        j["music"] = !SoundManager::Ins || SoundManager::Ins->IsMusicOn();
        j["rated"] = StaticClass::IsRated(*world);
        j["timeScale"] = world->GetTime().TimeScale();
        return j;
    });
    // Whether the progress reaches the file; the notice over the screen while it does not.
    GameObject* notice = world->CreateGameObject("SaveNotice");
    notice->AddComponent<SaveNotice>();
    world->DontDestroyOnLoad(notice);
    state.Register("storage", [this] {
        const KeyValueStore& store = world->Service<PlayerPrefs>().Store();
        nlohmann::ordered_json j;
        j["savingFails"] = store.SavingFails();
        j["unsavedChanges"] = store.UnsavedCount();
        j["saveError"] = store.SaveError();
        j["notice"] = store.SavingFails() ? SaveNotice::Title : "";
        return j;
    });
    UIAutomation::RegisterState(*world);

    // The first match wins, so the order is the priority: --sandbox is ignored beside the UI
    // gallery, and a scene asked for with --hunt is built only if nothing above it was chosen. A
    // tour name that HuntTour does not know goes to SurvivalTour.
    if (options.UiGallery)
        BuildUiGallery(*world);
    else if (options.Sandbox)
        Sandbox::Build(*world);
    else if (options.Gallery)
        ModelGallery::Build(*world);
    else if (options.Tour && HuntTour::Has(*options.Tour))
        HuntTour::Build(*world, *options.Tour);
    else if (options.Tour)
        SurvivalTour::Build(*world, *options.Tour);
    else if (options.Survival)
        SurvivalScene::Build(*world, *options.Survival);
    else if (options.Hunt)
        BuildGame();
    else
        BuildDemoScene(*world);
    // Added on top of whichever scene was built, not in place of it.
    if (options.Sounds) world->CreateGameObject("ListeningAid")->AddComponent<ListeningAid>();
}

void App::BuildGame() {
    const HuntMainScene::Parts parts = MainScene::Build(*world);
    world->Service<StateTree>().Register("match", [] {
        return GameManagerHuntZuro::Ins ? GameManagerHuntZuro::Ins->ToState() : nlohmann::ordered_json();
    });
    // Only the exact word hider gives the hider team; any other non-empty value plays as seeker.
    // An empty value starts no match here, and a headless or scripted run then waits for something
    // else to start one.
    if (options.Hunt && !options.Hunt->empty())
        parts.Manager->StartMatch(*options.Hunt == "hider" ? TeamZuro::Hider : TeamZuro::Seeker);
    else if (options.Hunt && !options.Headless && !options.Script)
        parts.Manager->StartMatch(std::nullopt);  // a player at the window: the role screen asks
}

// Prints the reason on every call that finds a request, so a caller should act on the code at once
// and not ask again.
std::optional<int> App::QuitRequested() const {
    const Application& app = world->Service<Application>();
    if (!app.IsQuitRequested()) return std::nullopt;
    std::cerr << "hideout: " << app.Reason() << "\n";
    return app.ExitCode();
}

AutomationHooks App::MakeHooks() {
    AutomationHooks hooks;
    hooks.Screenshot = [this](const fs::path& path) -> ScreenshotResult {
        std::string error;
        if (!Capture(path, error)) return {false, error};
        return {true, "wrote " + path.string()};
    };
    // Only raises a flag. The headless loop tests it right after pumping the driver and leaves by
    // its normal end, so the closing log line and the final screenshot still happen.
    hooks.Quit = [this] { quitRequested = true; };
    hooks.Tap = [this](const std::string& path) { return UIAutomation::Tap(*world, path); };
    hooks.Game = [this](const std::vector<std::string>& words) { return ScriptCommands::Run(*world, words); };
    world->Service<Sdks>().ConnectAutomation(hooks);  // ad next OUTCOME
    AdManager::ConnectAutomation(hooks);              // ads rewarded|full PLACEMENT
    return hooks;
}

// A headless world has a null renderer and so no picture of its own; a Screenshotter is made at
// the first request and reused for later ones.
bool App::Capture(const fs::path& png, std::string& error) {
    if (!options.Headless) {
        // A window run draws with GL already: its own frame is the picture.
        std::error_code ec;
        // A bare name such as shot.png has no parent to create. An error here is not reported
        // separately, because saving the picture then fails and gives the message.
        if (png.has_parent_path()) fs::create_directories(png.parent_path(), ec);
        if (world->Service<RenderSystem>().SaveScreenshot(png)) return true;
        error = "could not write " + png.string();
        return false;
    }
    if (!shots) shots = std::make_unique<Screenshotter>(*world, options.WindowWidth, options.WindowHeight);
    return shots->Capture(png, error);
}

// No screenshot asked for counts as success, so the caller can treat false purely as a failure.
bool App::FinalScreenshot() {
    if (!options.Screenshot) return true;
    std::string error;
    if (!Capture(*options.Screenshot, error)) {
        std::cerr << "hideout: screenshot failed: " << error << "\n";
        return false;
    }
    std::cout << "Screenshot written to " << fs::absolute(*options.Screenshot).string() << "\n";
    return true;
}

double App::MillisecondsSinceStart() const {
    // The steady clock is not moved by changes to the system time, nor by the simulated wall clock
    // of a headless run.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void App::NoteDataLoaded() {
    // Called after each frame, so the flag is tested first and ends the work cheaply once the line
    // is logged. Ins is tested before IsDataLoaded because the manager may not exist yet.
    if (dataLoadedNoted || !DynamicDataManagerZuro::Ins || !DynamicDataManagerZuro::Ins->IsDataLoaded) return;
    dataLoadedNoted = true;
    Log::Info("Start-up: catalogues and progress loaded after {:.0f} ms", MillisecondsSinceStart());
}

int App::ScriptStoppedBySeconds(int code) const {
    // With no script, or one that reached its end, the code passes through unchanged. For a script
    // cut short, Ok becomes ExpectationFailed, while a code that already reports a failure is
    // kept.
    if (!driver || driver->IsFinished()) return code;
    // A script that has not finished has not passed.
    std::cerr << "hideout: --seconds ended the run at line " << driver->CurrentLine() << " of the script, before it "
              << "finished\n";
    return code == exitcode::Ok ? exitcode::ExpectationFailed : code;
}

}  // namespace hideout
