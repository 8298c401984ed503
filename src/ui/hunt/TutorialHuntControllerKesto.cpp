/*
 * Shows one tutorial page with the game stopped and keeps its spotlight on the HUD's attack
 * button. Awake collects the pages, Init picks one and sets the time scale to 0, and LateUpdate
 * aims the spotlights anew. Close must follow each Init, since it is what sets the time scale back
 * to 1 and advances the stored step.
 */
#include "ui/hunt/TutorialHuntControllerKesto.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/World.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/ScreenSampleStage.h"
#include "ui/TutorialSpotlightKesto.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"

namespace hideout {

// Pages are counted from Page0 up to the first missing number: with Page0 and Page2 only Page0 is
// found.
void TutorialHuntControllerKesto::Awake() {
    for (int i = 0;; ++i) {
        Transform* t = GetTransform().Find("Page" + std::to_string(i));
        if (!t) break;
        tutorialStep.emplace_back(&t->GetGameObject());
        // Every page takes the touches except over the attack button, darkens the rest and points at it.
        spotlights.emplace_back(t->GetGameObject().GetComponent<TutorialSpotlightKesto>());
    }
}

// Looked up on each call and not kept, so a HUD loaded later is still found. Null when the canvas,
// the HUD or its button is missing.
RectTransform* TutorialHuntControllerKesto::Target() const {
    const CanvasManager* canvas = CanvasManager::Ins;
    auto* hud =
        canvas ? dynamic_cast<GameplayHuntUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::GameplayHunt)) : nullptr;
    if (!hud || !hud->attackButton) return nullptr;
    return hud->attackButton->GetComponent<RectTransform>();
}

void TutorialHuntControllerKesto::Init(const InitParams& params) {
    const int page = ParamInt(params, 0);
    // A page number with no matching page hides them all.
    for (size_t i = 0; i < tutorialStep.size(); ++i)
        if (GameObject* g = tutorialStep[i].Get()) g->SetActive(static_cast<int>(i) == page);
    BaseUIMenu::Init(params);
    FollowTarget();
    GetWorld().GetTime().SetTimeScale(0.f);
}

// Repeated so that the spotlights follow the button if it moves or its HUD is loaded after Init.
void TutorialHuntControllerKesto::LateUpdate() { FollowTarget(); }

void TutorialHuntControllerKesto::FollowTarget() {
    RectTransform* target = Target();
    for (const auto& h : spotlights)
        if (TutorialSpotlightKesto* s = h.Get()) s->SetTarget(target);
}

void TutorialHuntControllerKesto::Close() {
    if (!GetGameObject().ActiveSelf()) return;  // closed already: the step moves on once
    GetWorld().GetTime().SetTimeScale(1.f);
    // Without the progress data the game still runs on and the screen closes; only the step is not
    // stored.
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins)
        progress->SetTutorialStep(progress->TutorialStep() + 1);
    BaseUIMenu::Close();
}

void TutorialHuntControllerKesto::Sample(ScreenSampleStage& stage) {
    auto* hud = dynamic_cast<GameplayHuntUIControllerKesto*>(stage.Open(UIConfigKesto::GameplayHunt, UIParams{}));
    if (hud) {
        // The role comes first because the attack button stays hidden until the player is a
        // seeker, and the hint points at it.
        hud->OnPlayerChooseRole(TeamZuro::Seeker);
        hud->OnHiderFound(10, 2);
        hud->OnStartGame();
        hud->OnGameplayCountDown(52);
    }
    stage.Open(UIConfigKesto::Tutorial, UIParams{0});
    stage.Advance(0.4);
}

}  // namespace hideout
