#include "app/App.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <variant>

#include "app/DemoScene.h"
#include "app/ExitCodes.h"
#include "app/Screenshotter.h"
#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/StateTree.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTool.h"

namespace hideout {

namespace fs = std::filesystem;

App::App(AppOptions o) : options(std::move(o)) {}

App::~App() {
    driver.reset();
    shots.reset();
    world.reset();
    Log::SetFile("");
}

int App::Run() {
    if (options.PrefsCommand) return RunPrefs();
    if (auto code = Prepare()) return *code;
    return options.Headless ? RunHeadless() : RunWindow();
}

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
    if (p.Set) p.Type = options.PrefsType;
    return RunPrefsTool(p, std::cout, std::cerr);
}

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
    if (!DataDirectory::Ensure(dataDir, error)) {
        std::cerr << "hideout: the data directory cannot be used: " << error << "\n";
        return exitcode::DataDirUnusable;
    }

    // One log file per run; the previous run's is kept beside it.
    const fs::path logFile = dataDir / "hideout.log";
    std::error_code ec;
    if (fs::exists(logFile, ec)) fs::rename(logFile, dataDir / "hideout.log.1", ec);
    Log::SetConsole(true);
    Log::SetConsoleQuiet(options.Quiet);
    if (!Log::SetFile(logFile.string())) std::cerr << "hideout: cannot write the log file " << logFile << "\n";

    if (options.Assets && !fs::is_directory(*options.Assets)) {
        std::cerr << "hideout: --assets " << *options.Assets << " is not a folder\n";
        return exitcode::BadUsage;
    }

    seed = options.Seed ? *options.Seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    BuildWorld();

    auto& prefs = world->Service<PlayerPrefs>();
    const StoreOpenStatus status = prefs.Open(dataDir);
    if (!status) {
        std::cerr << "hideout: the saved progress cannot be opened: " << status.Error << "\n";
        return exitcode::DataDirUnusable;
    }
    return std::nullopt;
}

void App::BuildWorld() {
    world = std::make_unique<World>(WorldOptions{seed});
    Log::Info("Hideout starting, seed " + std::to_string(seed) + (options.Headless ? ", headless" : ", window"));
    if (options.Assets) world->GetResources().SetRoot(*options.Assets);

    world->Service<Screen>().SetSize(options.WindowWidth, options.WindowHeight);
    world->Service<Device>();
    world->Service<InputSystem>();
    // Headless frames are laid out for the same screen size the screenshots use.
    world->Service<RenderSystem>().SetRenderer(
        std::make_unique<NullRenderer>(glm::ivec2{options.WindowWidth, options.WindowHeight}));

    auto& state = world->Service<StateTree>();
    state.Register("app", [this] {
        nlohmann::ordered_json j;
        j["seed"] = seed;
        j["headless"] = options.Headless;
        j["dataDir"] = dataDir.string();
        return j;
    });

    // The data managers live in the main scene for the whole run.
    GameObject* data = world->CreateGameObject("GameData");
    data->SetActive(false);
    data->AddComponent<StaticDataManagerZuro>();
    data->AddComponent<DynamicDataManagerZuro>()->IsCheat = options.Cheat;
    data->SetActive(true);
    state.Register("progress", [] {
        return DynamicDataManagerZuro::Ins ? DynamicDataManagerZuro::Ins->ToState() : nlohmann::ordered_json();
    });
    state.Register("analytics", [this] {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (const AnalyticsEvent& e : world->Service<AnalyticsLogHub>().Recorder().Events()) {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const AnalyticsParam& p : e.Params) std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
            events.push_back({{"name", e.Name}, {"params", params}});
        }
        return nlohmann::ordered_json{{"events", events}};
    });

    BuildDemoScene(*world);
}

std::optional<int> App::QuitRequested() const {
    const Application& app = world->Service<Application>();
    if (!app.IsQuitRequested()) return std::nullopt;
    std::cerr << "hideout: " << app.Reason() << "\n";
    return app.ExitCode();
}

AutomationHooks App::MakeHooks() {
    AutomationHooks hooks;
    hooks.Screenshot = [this](const fs::path& path) -> ScreenshotResult {
        if (!shots) shots = std::make_unique<Screenshotter>(*world, options.WindowWidth, options.WindowHeight);
        std::string error;
        if (!shots->Capture(path, error)) return {false, error};
        return {true, "wrote " + path.string()};
    };
    hooks.Quit = [this] { quitRequested = true; };
    return hooks;
}

bool App::FinalScreenshot() {
    if (!options.Screenshot) return true;
    std::string error;
    if (!shots) shots = std::make_unique<Screenshotter>(*world, options.WindowWidth, options.WindowHeight);
    if (!shots->Capture(*options.Screenshot, error)) {
        std::cerr << "hideout: screenshot failed: " << error << "\n";
        return false;
    }
    std::cout << "Screenshot written to " << fs::absolute(*options.Screenshot).string() << "\n";
    return true;
}

}  // namespace hideout
