/*
 * Takes the game from a finished match back to the home screen, asking the canvas what is open
 * before it closes anything by name. LeaveToHome is the whole path: home screen, menu music,
 * result screen, match HUD, then the mode's controller.
 */
#include "ui/results/MatchExit.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/MatchControllers.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {
constexpr int MenuMusic = 0;
}  // namespace

void MatchExit::ShowHome(World& /*world*/) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (canvas && canvas->HasScreen(UIConfigKesto::Home)) {
        canvas->OpenUI(UIConfigKesto::Home, std::nullopt, 99);
        return;
    }
    Log::Info("No HomeUI screen yet: back to the main scene with no match running");
}

void MatchExit::CloseIfOpen(const std::string& name) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (canvas && canvas->IsOpened(name)) canvas->CloseUI(name);
}

void MatchExit::CloseIfOpen(BaseUIMenu& screen) {
    CanvasManager* canvas = CanvasManager::Ins;
    // Without a canvas or an id there is no list to look in, so the screen is closed directly. The
    // same happens below when its layer does not list it.
    if (!canvas || screen.UIID.empty()) {
        screen.Close();
        return;
    }
    const auto names = canvas->OpenedNames(screen.UILayer);
    if (std::find(names.begin(), names.end(), screen.UIID) != names.end())
        canvas->CloseUI(&screen);
    else
        screen.Close();
}

void MatchExit::LeaveToHome(BaseUIMenu& screen) {
    // Fetched up front, because the controller lookup at the end needs it after the screen has
    // been closed.
    World& world = screen.GetWorld();
    ShowHome(world);
    if (SoundManager* sound = SoundManager::Ins) sound->ChangeBGM(MenuMusic);
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const GameMode mode = progress ? progress->CurGameMode : GameMode::Survival;
    // The result screen goes first, so the match's own clean-up finds nothing of it left open.
    CloseIfOpen(screen);
    CloseIfOpen(mode == GameMode::Hunt ? UIConfigKesto::GameplayHunt : UIConfigKesto::Gameplay);
    if (IMatchController* match = world.Service<MatchControllers>().For(mode)) match->OnLeaveGame();
}

}  // namespace hideout
