/*
 * Runs the name form with its optional consent question. Init loads the stored name, hides or
 * shows the question and slides the panel in; both exit buttons then meet in Leave, which submits
 * the name, records consent and slides out, in that order. The consent switch changes only
 * consentChoice, and nothing is saved until Leave gets past the name check.
 */
#include "ui/ProfileUIControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "data/PlayerName.h"
#include "data/PlayerSettings.h"
#include "data/UIConfigKesto.h"
#include "platform/core/World.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/NameHintKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/SwitchKesto.h"

namespace hideout {

void ProfileUIControllerKesto::Awake() {
    BindEffect();
    closeButton = FindElement<ButtonScaleKesto>("Panel/Card/CloseButton");
    nameInput = FindElement<UIInputField>("Panel/Card/NameSide/NameInput");
    if (auto* rt = FindElement<RectTransform>("Panel/Card/NameSide/NameHint"))
        nameHint = rt->GetGameObject().AddComponent<NameHintKesto>();
    changeNameButton = FindElement<ButtonScaleKesto>("Panel/Card/OkButton");
    if (auto* rt = FindElement<RectTransform>("Panel/Card/ConsentGroup")) consentGroup = &rt->GetGameObject();
    consentButton = FindElement<ButtonScaleKesto>("Panel/Card/ConsentGroup/ConsentButton");
    if (nameInput) nameInput->CharacterLimit = PlayerName::MaxLength;
    if (changeNameButton)
        changeNameButton->OnClick.Add(*this, [this] {
            // The argument is the only difference between the two exits: false lets a refused name
            // hold the screen open, true does not.
            if (Accept()) Leave(false);
        });
    if (closeButton)
        closeButton->OnClick.Add(*this, [this] {
            if (Accept()) Leave(true);
        });
    if (consentButton)
        consentButton->OnClick.Add(*this, [this] {
            if (!Accept()) return;
            consentChoice = !consentChoice;
            if (auto* s = consentButton->GetComponent<SwitchKesto>()) s->Show(consentChoice);
        });
}

void ProfileUIControllerKesto::Init(const InitParams& /*initParams*/) {
    if (nameInput && DynamicDataManagerZuro::Ins)
        nameInput->SetTextWithoutNotify(DynamicDataManagerZuro::Ins->UserName());
    if (nameHint) nameHint->Clear();
    const bool ask = !GetWorld().Service<PlayerSettings>().IsConsentAsked();
    if (consentGroup) consentGroup->SetActive(ask);
    // Reset on every opening, together with the switch below, so that the value Leave may save
    // matches what the player sees.
    consentChoice = false;
    if (consentButton)
        if (auto* s = consentButton->GetComponent<SwitchKesto>()) s->Show(false);
    SlideIn();
}

void ProfileUIControllerKesto::Leave(bool keepBadName) {
    if (nameInput && nameHint && DynamicDataManagerZuro::Ins) {
        const bool stored = nameHint->Submit(*nameInput, *DynamicDataManagerZuro::Ins, false);
        // Returning here also skips the consent step, so after a refused OK the question is still
        // open and the player can change the switch.
        if (!stored && !keepBadName) return;  // the hint says why; the player fixes it
    }
    // Saved only while the question is visible. On later openings consentChoice is false merely
    // because Init reset it, and saving that would overwrite the player's earlier answer.
    if (IsAskingConsent()) GetWorld().Service<PlayerSettings>().SetConsent(consentChoice);
    SlideOut();
}

void ProfileUIControllerKesto::Sample(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::ProfileSetup);
    stage.Advance(0.8);
    auto* screen = dynamic_cast<ProfileUIControllerKesto*>(stage.Canvas().GetLoaded(UIConfigKesto::ProfileSetup));
    // Three spaces followed by a tap on OK take the refused path through Leave, so the panel stays
    // up with its hint.
    if (screen && screen->nameInput) screen->nameInput->SetText("   ");
    stage.Tap(std::string(UIConfigKesto::ProfileSetup) + "/Panel/Card/OkButton");
    stage.Advance(0.1);
}

}  // namespace hideout
