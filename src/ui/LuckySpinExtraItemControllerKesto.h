#pragma once
// One extra prize on the lucky spin's bar: claimable once, when the spins made reach its
// threshold. Its look by state, never by colour alone:
//   not reached   the button is off (greyed) and a padlock shows
//   claimable     the button is on and a gold ring pulses round it
//   claimed       the button is off and a tick shows; the primary prize is shown
// It binds to its element's children "Icon", "Num", "Step", "Glow", "Done" and "Lock".
#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class ButtonScaleKesto;
class LuckySpinZuro;

class LuckySpinExtraItemControllerKesto : public BaseUIComp {
public:
    Handle<UIImage> itemIcon;
    Handle<UIText> itemNum;
    Handle<UIText> stepNum;
    Handle<ButtonScaleKesto> button;
    bool isPrimaryPrize = true;
    PrizeDataZuro primaryPrize;
    PrizeDataZuro backUpPrize;
    int numUnlock = 0;
    int itemId = 0;

    void Setup(int id, const LuckySpinExtraPrizeDataZuro& data, const LuckySpinZuro& rules);
    // While unclaimed, the offered prize as a wheel slot's; once claimed, the primary.
    void UpdateData();
    // The button and the marks for the spins made and the claim.
    void UpdateState();
    const PrizeDataZuro& GetPrizeData() const { return isPrimaryPrize ? primaryPrize : backUpPrize; }

private:
    const LuckySpinZuro* rules = nullptr;
    Handle<GameObject> glow, done, lock;
};

}  // namespace hideout
