/*
 * Shows one page of a tutorial while the game's clock stands still. SetupTutorial stops time and
 * opens the page, and TurnOff undoes both and tells the listeners.
 */
#include "ui/TutorialControllerKesto.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "services/SoundManager.h"

namespace hideout {

void TutorialControllerKesto::Awake() {
    for (const auto& h : turnOffButton)
        if (UIButton* b = h.Get()) b->OnClick.Add(*this, [this] { TurnOff(true); });
}

void TutorialControllerKesto::SetupTutorial(int step) {
    GetWorld().GetTime().SetTimeScale(0.f);
    // Adds one to the stored progress at each opening, whatever page was asked for.
    if (advancesStep)
        if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins)
            progress->SetTutorialStep(progress->TutorialStep() + 1);
    // A bad number is reported but does not stop the opening: the loop below then matches no page
    // and hides them all.
    if (step < 0 || step >= static_cast<int>(tutorialStepObjects.size()))
        Log::Error("Tutorial '" + GetGameObject().Name() + "': no page " + std::to_string(step) + " (" +
                   std::to_string(tutorialStepObjects.size()) + " pages)");
    for (size_t i = 0; i < tutorialStepObjects.size(); ++i)
        if (GameObject* page = tutorialStepObjects[i].Get()) page->SetActive(static_cast<int>(i) == step);
    currentStep = step;
    GetGameObject().SetActive(true);
}

void TutorialControllerKesto::TurnOff(bool withSound) {
    // A second call finds the object inactive and returns, so the sound and the event come once
    // per opening.
    if (!GetGameObject().ActiveSelf()) return;
    GetWorld().GetTime().SetTimeScale(1.f);
    if (withSound)
        if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    // The state is cleared and the object hidden before the event, so a listener may call
    // SetupTutorial at once without having it undone here.
    currentStep = -1;
    GetGameObject().SetActive(false);
    OnTurnOff.Raise();
}

void TutorialControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("Tutorial", {"steps", "turnOffButton", "advancesStep"}, [](UIComponentSpec& spec) {
        auto* t = spec.Add<TutorialControllerKesto>();
        for (GameObject* page : spec.ElementsAt("steps")) t->tutorialStepObjects.emplace_back(page);
        // Takes a list or a single path; listed elements without a button are left out.
        if (spec.IsList("turnOffButton")) {
            for (GameObject* go : spec.ElementsAt("turnOffButton"))
                if (auto* b = go->GetComponent<UIButton>()) t->turnOffButton.emplace_back(b);
        } else if (spec.Has("turnOffButton")) {
            t->turnOffButton.emplace_back(spec.ComponentAt<UIButton>("turnOffButton"));
        }
        if (auto on = spec.Bool("advancesStep")) t->advancesStep = *on;
    });
}

}  // namespace hideout
