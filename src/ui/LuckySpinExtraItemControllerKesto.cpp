/*
 * Shows one extra prize of the lucky spin and its state. Setup copies the prize data and finds the
 * child elements, then runs UpdateData for the picture and UpdateState for the button and marks;
 * both read the rules afresh, so they can be called again after a change.
 */
#include "ui/LuckySpinExtraItemControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "data/LuckySpinZuro.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PrizeLook.h"

namespace hideout {

void LuckySpinExtraItemControllerKesto::Setup(int id, const LuckySpinExtraPrizeDataZuro& data,
                                              const LuckySpinZuro& spinRules) {
    // Just the address is kept, so the rules must outlive this item's use of them.
    rules = &spinRules;
    itemId = id;
    numUnlock = data.NumGet;
    primaryPrize = data.PrimaryPrize;
    backUpPrize = data.BackUpPrize;
    itemIcon = FindElement<UIImage>("Icon");
    itemNum = FindElement<UIText>("Num");
    stepNum = FindElement<UIText>("Step");
    button = GetComponent<ButtonScaleKesto>();
    // A missing child leaves its handle unset, which UpdateState checks before use.
    for (auto [name, slot] : {std::pair{"Glow", &glow}, {"Done", &done}, {"Lock", &lock}})
        if (Transform* t = GetTransform().Find(name)) *slot = &t->GetGameObject();
    if (stepNum) stepNum->Text = std::to_string(numUnlock);
    UpdateData();
    UpdateState();
}

void LuckySpinExtraItemControllerKesto::UpdateData() {
    if (!rules) return;
    // A claimed prize keeps its last choice and shows its primary.
    if (!rules->IsExtraClaimed(itemId)) isPrimaryPrize = rules->IsExtraPrimaryOffered(itemId);
    const PrizeDataZuro& shown = rules->IsExtraClaimed(itemId) ? primaryPrize : GetPrizeData();
    PrizeLook::Show(GetWorld(), itemIcon.Get(), itemNum.Get(), nullptr, shown);
}

void LuckySpinExtraItemControllerKesto::UpdateState() {
    if (!rules) return;
    const bool claimed = rules->IsExtraClaimed(itemId);
    const bool open = rules->CanClaimExtra(itemId);
    if (button) button->SetInteractable(open);
    if (glow) glow->SetActive(open);
    if (done) done->SetActive(claimed);
    // The lock covers the remaining case: neither claimable now nor already claimed.
    if (lock) lock->SetActive(!open && !claimed);
}

}  // namespace hideout
