// The Survival HUD's tutorial steps after the first page, its gun button and its keys.
#include "data/DynamicDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/World.h"
#include "platform/input/InputActions.h"
#include "platform/input/InputSystem.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/MatchHudKesto.h"
#include "ui/TutorialControllerKesto.h"
#include "ui/survival/GameplayUIControllerKesto.h"
#include "ui/survival/SelectWeaponUIControllerKesto.h"

namespace hideout {

namespace {

SelectWeaponUIControllerKesto* GunChoice() {
    const CanvasManager* canvas = CanvasManager::Ins;
    return canvas ? dynamic_cast<SelectWeaponUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::SelectWeapon))
                  : nullptr;
}

// Open and not on its way out (it slides away after a gun or No thanks).
bool GunChoiceOn() {
    const SelectWeaponUIControllerKesto* s = GunChoice();
    return s && s->GetGameObject().ActiveSelf() && s->IsOn;
}

}  // namespace

int GameplayUIControllerKesto::Step() const {
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    return progress ? progress->TutorialStep() : 0;
}

void GameplayUIControllerKesto::SetStep(int step) {
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) progress->SetTutorialStep(step);
}

bool GameplayUIControllerKesto::Covered() const {
    const CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return false;
    for (const BaseUIMenu* s : canvas->VisibleScreens())
        if (s && s != this && s->UILayer != UILayer::Menu) return true;
    return false;
}

bool GameplayUIControllerKesto::TutorialShown() const {
    const TutorialControllerKesto* a = tutorialGroup.Get();
    const TutorialControllerKesto* b = noButtonTutorialGroup.Get();
    return (a && a->IsShown()) || (b && b->IsShown());
}

bool GameplayUIControllerKesto::Pressable(const ButtonScaleKesto* b) { return MatchHudKesto::Pressable(b); }

void GameplayUIControllerKesto::Update() {
    UpdateTutorial();
    UpdateGunButton();
    // A ring round the shot button while a monster can be hit.
    if (GameObject* ring = shotInRange.Get(); ring && ring->ActiveSelf() != canShoot) ring->SetActive(canShoot);
    Keys();
}

void GameplayUIControllerKesto::UpdateTutorial() {
    const GameManagerSurvivorZuro* gm = Match();
    const PlayerControllerSurvivalZuro* p = Player();
    if (!gm || !p) return;
    const bool playing = gm->Phase() == SurvivalPhase::Playing;
    const int step = Step();
    // The free gun, once the first delivery is made (also at the start of a match after a restart).
    if (step == StepFreeGun && playing && !p->HasGun() && !freeGunOffered && !Covered() && !TutorialShown()) {
        CanvasManager* canvas = CanvasManager::Ins;
        if (canvas && canvas->HasScreen(UIConfigKesto::SelectWeapon)) {
            freeGunOffered = true;
            canvas->OpenUI(UIConfigKesto::SelectWeapon, UIParams{true}, 99);
        }
        return;
    }
    // Declined: the gun lesson is skipped, the Hunt tutorial still comes.
    if (step == StepFreeGun && freeGunOffered && !GunChoiceOn() && !p->HasGun()) {
        SetStep(StepSurvivalDone);
        return;
    }
    // The gun page, as the choice goes (its closing lets time run again; the page stops it).
    if (shotLessonPending && !GunChoiceOn()) {
        shotLessonPending = false;
        if (Step() == StepFreeGun && p->HasGun())
            if (TutorialControllerKesto* t = tutorialGroup.Get()) t->SetupTutorial(1);
        return;
    }
    // A monster in sight before the first shot: shoot it now.
    if (step == StepShot && playing && canShoot && p->BulletNum() > 0 && !p->IsShooting() && !isPlayShotTutorial &&
        !Covered() && !TutorialShown() && !IsPaused()) {
        if (TutorialControllerKesto* t = noButtonTutorialGroup.Get()) {
            isPlayShotTutorial = true;
            t->SetupTutorial(0);
        }
    }
}

void GameplayUIControllerKesto::UpdateGunButton() {
    ButtonScaleKesto* b = gunButton.Get();
    if (!b) return;
    const GameManagerSurvivorZuro* gm = Match();
    if (!gm) return;  // no match: nothing to offer (the pictures set it by hand)
    const PlayerControllerSurvivalZuro* p = Player();
    const CanvasManager* canvas = CanvasManager::Ins;
    const int step = Step();
    // During the countdown, once a match, outside the first match's lessons (they give the gun).
    const bool offer = gm->Phase() == SurvivalPhase::Countdown && p && !p->HasGun() && !gunTakenThisMatch &&
                       (step == 0 || step >= StepShot) && canvas && canvas->HasScreen(UIConfigKesto::SelectWeapon);
    if (b->GetGameObject().ActiveSelf() != offer) b->GetGameObject().SetActive(offer);
}

void GameplayUIControllerKesto::Keys() {
    if (!GetGameObject().ActiveInHierarchy() || Covered()) return;
    World& world = GetWorld();
    const InputSystem& keys = world.Service<InputSystem>();
    InputActions& actions = InputActions::Of(world);
    const bool shoot = actions.WasPressed(InputActions::Action);
    TutorialControllerKesto* page = tutorialGroup.Get();
    if (noButtonTutorialGroup && noButtonTutorialGroup->IsShown()) {
        if (shoot) OnShotButtonClick();  // the only way out
        return;
    }
    if (page && page->IsShown()) {
        if (keys.WasKeyPressed(Key::Enter) || actions.WasPressed(InputActions::Jump))
            page->TurnOff(true);
        else if (shoot && page->CurrentStep() == 1)
            OnShotButtonClick();
        return;
    }
    if (IsPaused()) {
        if (actions.WasPressed(InputActions::Back) || keys.WasKeyPressed(Key::Enter)) OnResumeClick();
        return;
    }
    if (shoot && Pressable(shotButton.Get())) OnShotButtonClick();
    if ((actions.WasPressed(InputActions::Jump) || keys.WasKeyPressed(Key::E)) && Pressable(transformButton.Get()))
        OnTransformButtonClick();
    if (keys.WasKeyPressed(Key::C) && Pressable(cameraControlButton.Get())) OnCameraControlButtonClick();
    if (keys.WasKeyPressed(Key::B) && Pressable(magnetButton.Get())) OnMagnetButtonClick();
    if (keys.WasKeyPressed(Key::V) && Pressable(speedButton.Get())) OnSpeedButtonClick();
    if (keys.WasKeyPressed(Key::G) && Pressable(gunButton.Get())) OnGunButtonClick();
    if (actions.WasPressed(InputActions::Back) && Pressable(settingButton.Get())) OnSettingButtonClick();
    const Key chat[] = {Key::Num1, Key::Num2, Key::Num3};
    for (size_t i = 0; i < commentButton.size(); ++i)
        if (keys.WasKeyPressed(chat[i]) && Pressable(commentButton[i].Get())) OnCommentButtonClick(static_cast<int>(i));
}

}  // namespace hideout
