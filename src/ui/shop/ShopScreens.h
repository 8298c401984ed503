#pragma once
// The shop's screens ("ShopUI", "UnlockUI", "NotEnoughUI", "SkinRollUI"): their controllers, the
// template kinds of their widgets, and their pictures' sample states. GameScreens lists them with
// the others.
#include <vector>

#include "ui/ScreenSampleStage.h"

namespace hideout {

class UIComponentTypes;

class ShopScreens {
public:
    static void RegisterControllers();
    static void RegisterWidgetKinds(UIComponentTypes& types);
    static std::vector<ScreenSample> Samples();
};

}  // namespace hideout
