/*
 * Fills one wheel slot from its data row and, on each update, picks again between the row's
 * primary and backup prize.
 */
#include "ui/LuckySpinItemControllerKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "ui/PrizeLook.h"

namespace hideout {

void LuckySpinItemControllerKesto::Setup(const LuckySpinPrizeDataZuro& data) {
    if (!itemIcon) itemIcon = FindElement<UIImage>("Icon");
    if (!itemNum) itemNum = FindElement<UIText>("Num");
    primaryPrize = data.PrimaryPrize;
    backUpPrize = data.BackUpPrize;
    UpdateData();
}

void LuckySpinItemControllerKesto::UpdateData() {
    const auto* store = DynamicDataManagerZuro::Ins;
    // Without a store nothing counts as owned, so the primary is offered.
    isPrimaryPrize = !store || store->IsPrimaryPrizeOffered(primaryPrize);
    PrizeLook::Show(GetWorld(), itemIcon.Get(), itemNum.Get(), nullptr, GetPrizeData());
}

}  // namespace hideout
