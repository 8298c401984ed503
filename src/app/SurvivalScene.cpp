#include "app/SurvivalScene.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "app/ExitCodes.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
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

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The mode row named by `text` (its number or its name, in any case), or none.
std::optional<int> ResolveMode(const std::string& text, const ModeDatabaseZuro& modes) {
    int row = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (ec == std::errc() && end == text.data() + text.size())
        return row >= 0 && row < static_cast<int>(modes.Data.size()) ? std::optional<int>(row) : std::nullopt;
    for (size_t i = 0; i < modes.Data.size(); ++i)
        if (Lower(modes.Data[i].ModeName) == Lower(text)) return static_cast<int>(i);
    return std::nullopt;
}

std::string ModeList(const ModeDatabaseZuro& modes) {
    std::string out;
    for (size_t i = 0; i < modes.Data.size(); ++i)
        out += (i ? ", " : "") + std::to_string(i) + " '" + modes.Data[i].ModeName + "'";
    return out;
}

std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", std::max(0, seconds) / 60, std::max(0, seconds) % 60);
    return text;
}

// Starts the asked-for match once everything is ready, stands in for the result screens with
// keys while they are not built, and draws the strip of the match's numbers.
class SurvivalStarter : public Component {
public:
    std::string pending;
    bool fromCommandLine = false;

    void Awake() override {
        GetWorld().Service<StateTree>().Register("match", [] {
            OrderedJson j = GameManagerSurvivorZuro::Ins ? SurvivalMatchState::ToJson(*GameManagerSurvivorZuro::Ins)
                                                         : OrderedJson::object();
            j["ready"] = SurvivalMainScene::IsReady();
            return j;
        });
    }
    void OnDestroy() override { GetWorld().Service<StateTree>().Unregister("match"); }

    // The row of `text` (an error line and none when there is no such mode).
    std::optional<int> Resolve(const std::string& text, std::string& why) const {
        const ModeDatabaseZuro& modes = *StaticDataManagerZuro::Ins->ModeData;
        const auto row = ResolveMode(text, modes);
        if (!row) why = "no mode '" + text + "' (the modes: " + ModeList(modes) + ")";
        return row;
    }

    void Play(int row) {
        GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
        if (!match) return;
        if (match->Phase() != SurvivalPhase::Idle) match->OnLeaveGame();
        match->TurnOnOffMode(true);
        match->OnPlayButtonClick(row);
    }

    void Update() override {
        GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
        if (!match || !SurvivalMainScene::IsReady()) return;
        if (!pending.empty()) {
            const std::string text = std::move(pending);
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
            } else {
                Play(*row);
            }
            fromCommandLine = false;
            return;
        }
        Keys(*match);
    }

    void LateUpdate() override {
        const GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
        auto* render = GetWorld().FindService<RenderSystem>();
        if (!match || !render || HasScreen(UIConfigKesto::Gameplay) || !match->CurMode()) return;
        const Screen& screen = GetWorld().Service<Screen>();
        const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
        const float size = std::clamp(std::min(w, h) * 0.034f, 13.f, 30.f);
        Canvas2D& c = render->Canvas();
        c.FillRect({0, 0, w, size * 3.4f}, Color{0.06f, 0.08f, 0.16f, 0.62f});
        const ModeDataZuro& mode = *match->CurMode();
        std::string line = mode.ModeName + "   " + mode.CollectText + " " + std::to_string(match->NumItemCollected()) +
                           "/" + std::to_string(match->NumItemToCollect()) + "   " + Clock(match->GameplayTime()) +
                           "   collectors " + std::to_string(match->NumCollecter()) + "/" +
                           std::to_string(match->NumPlayerSpawn());
        c.DrawText(line, {w * 0.5f, size * 0.35f}, size, Color::White(), TextAlign::Center);
        std::string status;
        Color tint = Color::Hex(0xFFD23F);
        switch (match->Phase()) {
            case SurvivalPhase::Loading:
                status = "Loading ...";
                break;
            case SurvivalPhase::Countdown:
                status = "Gates open in " + std::to_string(match->CountdownLeft());
                break;
            case SurvivalPhase::Playing:
                status = "Collect and deliver!   C: camera   Esc: leave";
                break;
            case SurvivalPhase::Won:
                status = "YOU WIN!   R: again   N: next mode   Esc: leave";
                tint = Color::Hex(0x5CE07A);
                break;
            case SurvivalPhase::Lost:
                status = match->LoseCause() == GameManagerSurvivorZuro::LoseCaught
                             ? "CAUGHT!   V: revive   R: again   Esc: leave"
                             : "TIME UP!   T: 20 s more   R: again   Esc: leave";
                tint = Color::Hex(0xF0323C);
                break;
            case SurvivalPhase::Idle:
                status = "R: play again   N: next mode";
                break;
        }
        c.DrawText(status, {w * 0.5f, size * 1.95f}, size * 0.8f, tint, TextAlign::Center);
    }

private:
    bool HasScreen(const char* name) const {
        const CanvasManager* canvas = CanvasManager::Ins;
        return canvas && GetWorld().GetResources().Resolve(canvas->TemplateResource(name) + ".json");
    }

    void Keys(GameManagerSurvivorZuro& match) {
        const InputSystem& input = GetWorld().Service<InputSystem>();
        const int modes = static_cast<int>(StaticDataManagerZuro::Ins->ModeData->Data.size());
        // Between matches (the result screens closed): R plays the mode again, N the next one.
        const bool ended = match.Phase() == SurvivalPhase::Idle;
        if (input.WasKeyPressed(Key::C)) match.ChangeCamView();
        if (input.WasKeyPressed(Key::Escape) && match.Phase() != SurvivalPhase::Idle) match.OnLeaveGame();
        if (ended && input.WasKeyPressed(Key::R)) Play(match.CurModeId());
        if (ended && input.WasKeyPressed(Key::N))
            for (int k = 1; k <= modes; ++k)
                if (match.IsModeAvailable((match.CurModeId() + k) % modes)) {
                    Play((match.CurModeId() + k) % modes);
                    break;
                }
    }
};

SurvivalStarter* Starter(World& world) { return world.FindObjectOfType<SurvivalStarter>(); }

}  // namespace

void SurvivalScene::Build(World& world, const std::string& mode) {
    SurvivalMainScene::Build(world);
    auto* starter = world.CreateGameObject("SurvivalStarter")->AddComponent<SurvivalStarter>();
    starter->pending = mode;
    starter->fromCommandLine = true;
}

std::optional<std::string> SurvivalScene::Start(World& world, const std::string& mode) {
    SurvivalStarter* starter = Starter(world);
    if (!starter || !GameManagerSurvivorZuro::Ins)
        return "the Survival scene is not loaded (run hideout --survival MODE)";
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->IsDataLoaded) {
        std::string why;
        if (!starter->Resolve(mode, why)) return why;
    }
    starter->pending = mode;
    return std::nullopt;
}

}  // namespace hideout
