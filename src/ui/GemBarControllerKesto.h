#pragma once
// The gem counter of a screen: shows the player's gems from the progress store and follows
// every announced change (see CurrencyBarKesto). The flying-gems effect makes the store announce
// the new count when its last icon lands, so the counter changes then.
//
// Template kind "GemBar": {"text": path of the label (default "Value")}.
#include "platform/core/Object.h"
#include "ui/CurrencyBarKesto.h"

namespace hideout {

class UIComponentTypes;

class GemBarControllerKesto : public CurrencyBarKesto {
public:
    Handle<UIText> gemText;

    static void RegisterTemplateKind(UIComponentTypes& types);

protected:
    UIText* Label() const override { return gemText.Get(); }
    int Count(const DynamicDataManagerZuro& store) const override;
    Event<int>& Changes(DynamicDataManagerZuro& store) const override;
};

}  // namespace hideout
