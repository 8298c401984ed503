/*
 * Starts Survival matches from a mode given as text, on the command line or by a later request.
 * Build and Start only leave the text with the SurvivalStarter component. Its Update takes the
 * text once the match manager exists and the scene is ready, resolves it to a mode row and has the
 * keyboard HUD play that row. Start therefore works only in a world where Build has run.
 */
#include "app/SurvivalScene.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "app/ExitCodes.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalKeyboardHud.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "gameplay/survival/SurvivalMatchState.h"
#include "platform/automation/StateTree.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII text.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The mode row named by `text` (its number or its name, in any case), or none.
std::optional<int> ResolveMode(const std::string& text, const ModeDatabaseZuro& modes) {
    int row = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    // Only text that is a number to its last character counts as a row: "2" is row 2, while "2x"
    // goes on to the name search. A number outside the table gives none without trying the names.
    if (ec == std::errc() && end == text.data() + text.size())
        return row >= 0 && row < static_cast<int>(modes.Data.size()) ? std::optional<int>(row) : std::nullopt;
    for (size_t i = 0; i < modes.Data.size(); ++i)
        if (Lower(modes.Data[i].ModeName) == Lower(text)) return static_cast<int>(i);
    return std::nullopt;
}

std::string ModeList(const ModeDatabaseZuro& modes) {
    std::string out;
    // Gives a list such as "0 'A', 1 'B'" for the error text.
    for (size_t i = 0; i < modes.Data.size(); ++i)
        out += (i ? ", " : "") + std::to_string(i) + " '" + modes.Data[i].ModeName + "'";
    return out;
}

// Starts the asked-for match once everything is ready (the keyboard HUD beside it plays it).
class SurvivalStarter : public Component {
public:
    // Empty means that no match is waiting to be started.
    std::string pending;
    bool fromCommandLine = false;

    void Awake() override {
        GetWorld().Service<StateTree>().Register("match", [] {
            OrderedJson j = GameManagerSurvivorZuro::Ins ? SurvivalMatchState::ToJson(*GameManagerSurvivorZuro::Ins)
                                                         : OrderedJson::object();
            // Set with or without a manager, so the entry can be read while the scene is still
            // loading.
            j["ready"] = SurvivalMainScene::IsReady();
            return j;
        });
    }
    void OnDestroy() override { GetWorld().Service<StateTree>().Unregister("match"); }

    // The row of `text` (an error line and none when there is no such mode).
    std::optional<int> Resolve(const std::string& text, std::string& why) const {
        // The catalogue is used without a null check, so callers must first know that the data is
        // loaded: Update tests IsReady, Start tests IsDataLoaded.
        const ModeDatabaseZuro& modes = *StaticDataManagerZuro::Ins->ModeData;
        const auto row = ResolveMode(text, modes);
        if (!row) why = "no mode '" + text + "' (the modes: " + ModeList(modes) + ")";
        return row;
    }

    Handle<SurvivalKeyboardHud> hud;

    void Update() override {
        GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
        // Returning here keeps the request, which is tried again on the next frame.
        if (!match || !SurvivalMainScene::IsReady()) return;
        if (!pending.empty()) {
            const std::string text = std::move(pending);
            // A moved-from string has no guaranteed content, so it is cleared explicitly. Clearing
            // before the text is resolved also means a bad mode is reported once, not on every
            // frame.
            pending.clear();
            std::string why;
            const auto row = Resolve(text, why);
            Application& app = GetWorld().Service<Application>();
            if (!row) {
                Log::Error("Survival: " + why);
                if (fromCommandLine) app.RequestQuit(exitcode::BadUsage, "--survival: " + why);
            } else if (!match->IsModeAvailable(*row)) {
                if (fromCommandLine)
                    app.RequestQuit(exitcode::BadGameData, "--survival " + text + ": " +
                                                               match->ModeUnavailableReason(*row) +
                                                               " (the mode cannot be played)");
            } else if (SurvivalKeyboardHud* keys = hud.Get()) {
                // Without the home screen, its first run's step: a fresh install's first match is
                // the tutorial's.
                if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins; progress->TutorialStep() == 0)
                    progress->SetTutorialStep(1);
                keys->Play(*row);
            }
            // Set after the first request has been dealt with, whatever its outcome, so that a bad
            // mode in a later one no longer ends the run.
            fromCommandLine = false;
        }
    }
};

SurvivalStarter* Starter(World& world) { return world.FindObjectOfType<SurvivalStarter>(); }

}  // namespace

void SurvivalScene::Build(World& world, const std::string& mode) {
    SurvivalMainScene::Build(world);
    GameObject* go = world.CreateGameObject("SurvivalStarter");
    auto* starter = go->AddComponent<SurvivalStarter>();
    starter->hud = go->AddComponent<SurvivalKeyboardHud>();
    starter->pending = mode;
    // With an empty mode the scene is built and no match is queued.
    starter->fromCommandLine = !mode.empty();
}

std::optional<std::string> SurvivalScene::Start(World& world, const std::string& mode) {
    SurvivalStarter* starter = Starter(world);
    if (!starter || !GameManagerSurvivorZuro::Ins)
        return "the Survival scene is not loaded (run hideout --survival MODE)";
    // Before the catalogues are loaded a mode cannot be checked, so the request is accepted as it
    // is and Update finds out later whether the mode exists.
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->IsDataLoaded) {
        std::string why;
        if (!starter->Resolve(mode, why)) return why;
    }
    // Replaces a request that Update has not taken yet, so the last one wins.
    starter->pending = mode;
    return std::nullopt;
}

}  // namespace hideout
