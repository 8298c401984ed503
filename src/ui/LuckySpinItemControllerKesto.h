#pragma once
// One slot of the lucky-spin wheel: the prize it offers now (its primary, or its backup while
// the primary is a skin or box the player owns), shown as the prize's picture and, for coins and
// gems, its amount. It binds to its element's children "Icon" and "Num".
#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class LuckySpinItemControllerKesto : public BaseUIComp {
public:
    Handle<UIImage> itemIcon;
    Handle<UIText> itemNum;
    bool isPrimaryPrize = true;
    PrizeDataZuro primaryPrize;
    PrizeDataZuro backUpPrize;

    void Setup(const LuckySpinPrizeDataZuro& data);
    // Chooses the offered prize again (after an unlock) and shows it.
    void UpdateData();
    const PrizeDataZuro& GetPrizeData() const { return isPrimaryPrize ? primaryPrize : backUpPrize; }
};

}  // namespace hideout
