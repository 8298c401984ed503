#include "app/ScriptCommands.h"

#include <charconv>

#include "app/SurvivalScene.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/core/World.h"
#include "ui/CanvasManager.h"
#include "ui/UIAutomation.h"

namespace hideout {

namespace {

// ui open NAME [PARAM...]: opens a screen on top of its layer, as the game does; no parameters
// open it with none, otherwise each word is one int parameter.
GameCommandResult OpenScreen(World&, const std::vector<std::string>& words) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return {false, "no screen manager is running"};
    const std::string& name = words[2];
    InitParams params;
    if (words.size() > 3) {
        params.emplace();
        for (size_t i = 3; i < words.size(); ++i) {
            int v = 0;
            const std::string& w = words[i];
            const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            if (ec != std::errc() || end != w.data() + w.size())
                return {false, "parameter '" + w + "' is not a whole number"};
            params->emplace_back(v);
        }
    }
    if (!canvas->GetLoaded(name) && !canvas->HasTemplate(name)) return {false, "there is no screen named " + name};
    canvas->OpenUI(name, params, 99);
    return {};
}

// ui close NAME: closes the screen as its own close button would.
GameCommandResult CloseScreen(World&, const std::vector<std::string>& words) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return {false, "no screen manager is running"};
    BaseUIMenu* screen = canvas->GetLoaded(words[2]);
    if (!screen) return {false, words[2] + " has never been opened"};
    canvas->CloseUI(screen);
    return {};
}

// ui type PATH [TEXT...]: the text field at PATH gets the rest of the line (words joined by one
// space; none: empty) as a player would type it.
GameCommandResult TypeText(World& world, const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 3; i < words.size(); ++i) text += (i > 3 ? " " : "") + words[i];
    const TapResult r = UIAutomation::Type(world, words[2], text);
    if (r.Status != TapStatus::Ok) return {false, r.Message};
    return {};
}

// hunt start hider|seeker: leaves a running Hunt match, if any, and starts one with the player
// in that role (the game's main scene: --hunt).
GameCommandResult StartHunt(World&, const std::vector<std::string>& words) {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm) return {false, "no Hunt match here (run the game's main scene: --hunt)"};
    gm->StartMatch(words[2] == "hider" ? TeamZuro::Hider : TeamZuro::Seeker);
    return {};
}

// hunt play: leaves a running Hunt match, if any, and starts one as the home screen's bonus
// button does: the role screen chooses the player's side.
GameCommandResult PlayHunt(World&, const std::vector<std::string>&) {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm) return {false, "no Hunt match here (run the game's main scene: --hunt)"};
    gm->StartMatch(std::nullopt);
    return {};
}

// survival start MODE: leaves a running Survival match, if any, and starts one of MODE (a mode
// row or its name) once the data is ready (the Survival scene: --survival).
GameCommandResult StartSurvival(World& world, const std::vector<std::string>& words) {
    if (auto why = SurvivalScene::Start(world, words[2])) return {false, *why};
    return {};
}

}  // namespace

const std::vector<ScriptCommands::Row>& ScriptCommands::Table() {
    static const std::vector<Row> rows{
        {"ui open NAME [PARAM...]", OpenScreen}, {"ui close NAME", CloseScreen}, {"ui type PATH [TEXT...]", TypeText},
        {"hunt start hider|seeker", StartHunt},  {"hunt play", PlayHunt},        {"survival start MODE", StartSurvival},
    };
    return rows;
}

GameCommands ScriptCommands::Usages() {
    GameCommands out;
    for (const Row& r : Table()) out.push_back(r.Usage);
    return out;
}

GameCommandResult ScriptCommands::Run(World& world, const std::vector<std::string>& words) {
    for (const Row& r : Table())
        if (Script::MatchesUsage(words, r.Usage)) return r.Run(world, words);
    return {false, "the game runs no such command here"};
}

}  // namespace hideout
