// The pictures of the Survival HUD: the screen as a match shows it, its events played by hand (the
// pictures have no match running).
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/TutorialControllerKesto.h"
#include "ui/survival/GameplayUIControllerKesto.h"

namespace hideout {

namespace {

GameplayUIControllerKesto* OpenHud(ScreenSampleStage& stage, int modeRow) {
    auto* hud = dynamic_cast<GameplayUIControllerKesto*>(stage.Open(UIConfigKesto::Gameplay, UIParams{}));
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (hud && data && data->IsDataLoaded) hud->OnGameLoaded(data->ModeData->Data[static_cast<size_t>(modeRow)], 10);
    return hud;
}

// A match under way: 75 s left, 14 of 24 delivered, 8 of 10 collectors alive, a gun with 2 of 3.
void Running(GameplayUIControllerKesto& hud) {
    hud.OnWaitCountDown(0);
    hud.OnStartGame();
    hud.OnGameplayCountDown(75);
    hud.OnItemDropOff(14, 24);
    hud.OnCollectorDie(8, 10);
    hud.OnWeaponBulletNumChange(2, 3);
}

}  // namespace

void GameplayUIControllerKesto::SampleCountdown(ScreenSampleStage& stage) {
    stage.Store().SetNumLevelPlay(2);  // the second match: the hand at the magnet
    GameplayUIControllerKesto* hud = OpenHud(stage, 0);
    if (!hud) return;
    hud->OnWaitCountDown(12);
    if (ButtonScaleKesto* gun = hud->gunButton.Get()) gun->GetGameObject().SetActive(true);
    stage.Advance(0.3);
}

void GameplayUIControllerKesto::SampleLastSeconds(ScreenSampleStage& stage) {
    stage.Store().SetNumLevelPlay(3);  // the third match: the hand at the speed booster
    GameplayUIControllerKesto* hud = OpenHud(stage, 1);
    if (!hud) return;
    Running(*hud);
    for (int t = 75; t >= 9; --t) hud->OnGameplayCountDown(t);
    hud->OnCanShot(true);
    hud->OnMagnetButtonClick();  // bought (without an ad service a video counts as watched)
    stage.Advance(0.3);
}

void GameplayUIControllerKesto::SampleHowToPlay(ScreenSampleStage& stage) {
    stage.Store().SetTutorialStep(StepHowToPlay);
    GameplayUIControllerKesto* hud = OpenHud(stage, 0);
    if (!hud) return;
    hud->OnWaitCountDown(9);
    stage.Advance(0.3);
}

void GameplayUIControllerKesto::SampleGunLesson(ScreenSampleStage& stage) {
    stage.Store().SetTutorialStep(StepFreeGun);
    GameplayUIControllerKesto* hud = OpenHud(stage, 0);
    if (!hud) return;
    Running(*hud);
    hud->OnWeaponBulletNumChange(3, 3);
    if (TutorialControllerKesto* t = hud->tutorialGroup.Get()) t->SetupTutorial(1);
    stage.Advance(0.3);
}

void GameplayUIControllerKesto::SampleShootNow(ScreenSampleStage& stage) {
    stage.Store().SetTutorialStep(StepShot);
    GameplayUIControllerKesto* hud = OpenHud(stage, 0);
    if (!hud) return;
    Running(*hud);
    hud->OnCanShot(true);
    if (TutorialControllerKesto* t = hud->noButtonTutorialGroup.Get()) {
        hud->isPlayShotTutorial = true;
        t->SetupTutorial(0);
    }
    stage.Advance(0.3);
}

}  // namespace hideout
