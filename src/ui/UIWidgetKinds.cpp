/*
 * Fills one world's table of component types with the widget kinds that screen templates can use.
 * Each widget class registers its own kind through RegisterTemplateKind, and the screen registry
 * adds the kinds that screens brought along.
 */
#include "ui/UIWidgetKinds.h"

#include "platform/ui/UIComponentTypes.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CoinBarControllerKesto.h"
#include "ui/ConfettiEffectKesto.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/DelayShowEffectKesto.h"
#include "ui/GemBarControllerKesto.h"
#include "ui/LoopScaleEffectControllerKesto.h"
#include "ui/MoveEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/RewardMeterKesto.h"
#include "ui/RotateAnimControllerKesto.h"
#include "ui/RotateEffectControllerKesto.h"
#include "ui/ScaleEffectControllerKesto.h"
#include "ui/SwitchKesto.h"
#include "ui/TutorialControllerKesto.h"
#include "ui/TutorialSpotlightKesto.h"
#include "ui/UIScreenRegistry.h"
#include "ui/UpdateCanvasSafeSize.h"

namespace hideout {

// A new common widget needs its header above and a line here. The order of the calls is the order
// in which the kinds reach the type table.
void UIWidgetKinds::RegisterAll(World& world) {
    UIComponentTypes& types = UIComponentTypes::Of(world);
    CoinBarControllerKesto::RegisterTemplateKind(types);
    GemBarControllerKesto::RegisterTemplateKind(types);
    ButtonScaleKesto::RegisterTemplateKind(types);
    CurrencyGetEffectControllerKesto::RegisterTemplateKind(types);
    PopupEffectControllerKesto::RegisterTemplateKind(types);
    DelayShowEffectKesto::RegisterTemplateKind(types);
    LoopScaleEffectControllerKesto::RegisterTemplateKind(types);
    MoveEffectControllerKesto::RegisterTemplateKind(types);
    RotateAnimControllerKesto::RegisterTemplateKind(types);
    RotateEffectControllerKesto::RegisterTemplateKind(types);
    ScaleEffectControllerKesto::RegisterTemplateKind(types);
    SwitchKesto::RegisterTemplateKind(types);
    UpdateCanvasSafeSize::RegisterTemplateKind(types);
    // Runs the registrars known at this moment. One that a screen adds later does not reach this
    // world until RegisterAll runs for it again, so screens have to register their kinds first.
    UIScreenRegistry::AddWidgetKinds(types);
    RewardMeterKesto::RegisterTemplateKind(types);
    ConfettiEffectKesto::RegisterTemplateKind(types);
    TutorialControllerKesto::RegisterTemplateKind(types);
    TutorialSpotlightKesto::RegisterTemplateKind(types);
}

}  // namespace hideout
