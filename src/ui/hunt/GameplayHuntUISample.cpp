// The pictures of the Hunt HUD: the screen as a match shows it, its events played by hand (the
// pictures have no match running).
#include "data/UIConfigKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"

namespace hideout {

namespace {
GameplayHuntUIControllerKesto* OpenHud(ScreenSampleStage& stage) {
    return dynamic_cast<GameplayHuntUIControllerKesto*>(stage.Open(UIConfigKesto::GameplayHunt, UIParams{}));
}
}  // namespace

void GameplayHuntUIControllerKesto::SampleCountdown(ScreenSampleStage& stage) {
    GameplayHuntUIControllerKesto* hud = OpenHud(stage);
    if (!hud) return;
    hud->OnPlayerChooseRole(TeamZuro::Hider);
    hud->OnHiderFound(11, 1);
    hud->OnWaitCountDown(12);
    stage.Advance(0.2);
}

void GameplayHuntUIControllerKesto::SampleLastSeconds(ScreenSampleStage& stage) {
    GameplayHuntUIControllerKesto* hud = OpenHud(stage);
    if (!hud) return;
    hud->OnPlayerChooseRole(TeamZuro::Seeker);
    hud->OnHiderFound(4, 2);
    hud->OnWaitCountDown(0);
    hud->OnStartGame();
    for (int t = 60; t >= 9; --t) hud->OnGameplayCountDown(t);
    stage.Advance(0.2);
}

}  // namespace hideout
