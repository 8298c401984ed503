#pragma once
// One prize on the prize screen: its picture, and its amount (coins, gems) or name (skin, box).
// It binds to its element's children "Icon", "Value" and "Name" when first set up.
#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class PrizeItemControllerKesto : public BaseUIComp {
public:
    Handle<UIImage> iconItem;
    Handle<UIText> numItem;
    Handle<UIText> nameItem;

    void Setup(const PrizeDataZuro& prize);
};

}  // namespace hideout
