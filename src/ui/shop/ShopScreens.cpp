/*
 * Ties the shop's controllers to the screen names and template kinds they are built by, and lists
 * the functions that stage its sample pictures. RegisterControllers registers the four screens and
 * hands RegisterWidgetKinds over as a callback, since the kinds need a UIComponentTypes to go
 * into. Samples returns names and function pointers only, so no stage is touched until one of them
 * is called.
 */
#include "ui/shop/ShopScreens.h"

#include "data/UIConfigKesto.h"
#include "ui/UIScreenRegistry.h"
#include "ui/shop/HorizontalSpinControllKesto.h"
#include "ui/shop/NotEnoughUIControllerKesto.h"
#include "ui/shop/RollRandomUIControllerKesto.h"
#include "ui/shop/ShopDemoControllerKesto.h"
#include "ui/shop/ShopItemControllerKesto.h"
#include "ui/shop/ShopRotateInputKesto.h"
#include "ui/shop/ShopScrollArrowControllerKesto.h"
#include "ui/shop/ShopUIControllerKesto.h"
#include "ui/shop/UnlockUIControllerKesto.h"

namespace hideout {

void ShopScreens::RegisterControllers() {
    UIScreenRegistry::Register<ShopUIControllerKesto>(UIConfigKesto::Shop);
    UIScreenRegistry::Register<UnlockUIControllerKesto>(UIConfigKesto::Unlock);
    UIScreenRegistry::Register<NotEnoughUIControllerKesto>(UIConfigKesto::NotEnough);
    UIScreenRegistry::Register<RollRandomUIControllerKesto>(UIConfigKesto::SkinRoll);
    // Passed as a pointer, not called here; "shop" is the name this group of kinds is registered
    // under.
    UIScreenRegistry::RegisterWidgetKinds("shop", &ShopScreens::RegisterWidgetKinds);
}

void ShopScreens::RegisterWidgetKinds(UIComponentTypes& types) {
    ShopItemControllerKesto::RegisterTemplateKind(types);
    ShopDemoControllerKesto::RegisterTemplateKind(types);
    ShopRotateInputKesto::RegisterTemplateKind(types);
    ShopScrollArrowControllerKesto::RegisterTemplateKind(types);
    HorizontalSpinControllKesto::RegisterTemplateKind(types);
}

// Further states of a screen take its name with a suffix, such as "_Coins", so that no two samples
// share a name.
std::vector<ScreenSample> ShopScreens::Samples() {
    return {
        {UIConfigKesto::Shop, &ShopUIControllerKesto::Sample},
        {std::string(UIConfigKesto::Shop) + "_Boxes", &ShopUIControllerKesto::SampleBoxes},
        {UIConfigKesto::SkinRoll, &RollRandomUIControllerKesto::Sample},
        {UIConfigKesto::Unlock, &UnlockUIControllerKesto::Sample},
        {UIConfigKesto::NotEnough, &NotEnoughUIControllerKesto::SampleGems},
        {std::string(UIConfigKesto::NotEnough) + "_Coins", &NotEnoughUIControllerKesto::SampleCoins},
        {std::string(UIConfigKesto::NotEnough) + "_Soon", &NotEnoughUIControllerKesto::SampleComingSoon},
    };
}

}  // namespace hideout
