/*
 * Passes one prize and the element's own widgets to PrizeLook::Show; a child not found is searched
 * for again on the next call.
 */
#include "ui/PrizeItemControllerKesto.h"

#include "ui/PrizeLook.h"

namespace hideout {

void PrizeItemControllerKesto::Setup(const PrizeDataZuro& prize) {
    if (!iconItem) iconItem = FindElement<UIImage>("Icon");
    if (!numItem) numItem = FindElement<UIText>("Value");
    if (!nameItem) nameItem = FindElement<UIText>("Name");
    PrizeLook::Show(GetWorld(), iconItem.Get(), numItem.Get(), nameItem.Get(), prize);
}

}  // namespace hideout
