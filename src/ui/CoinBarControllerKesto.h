#pragma once
// The coin counter of a screen: shows the player's coins from the progress store and follows
// every announced change (see CurrencyBarKesto). The flying-coins effect makes the store announce
// the new count when its last icon lands, so the counter changes then.
//
// Template kind "CoinBar": {"text": path of the label (default "Value")}.
#include "platform/core/Object.h"
#include "ui/CurrencyBarKesto.h"

namespace hideout {

class UIComponentTypes;

class CoinBarControllerKesto : public CurrencyBarKesto {
public:
    Handle<UIText> coinText;

    static void RegisterTemplateKind(UIComponentTypes& types);

protected:
    UIText* Label() const override { return coinText.Get(); }
    int Count(const DynamicDataManagerZuro& store) const override;
    Event<int>& Changes(DynamicDataManagerZuro& store) const override;
};

}  // namespace hideout
