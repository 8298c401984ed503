#include "ui/GameScreens.h"

#include "data/UIConfigKesto.h"
#include "ui/PrizeUIControllerKesto.h"
#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
    UIScreenRegistry::Register<PrizeUIControllerKesto>(UIConfigKesto::Prize);
}

std::vector<ScreenSample> GameScreens::Samples() {
    return {
        {WidgetsDemoUIControllerKesto::Name, &WidgetsDemoUIControllerKesto::Sample},
        {UIConfigKesto::Prize, &PrizeUIControllerKesto::Sample},
    };
}

}  // namespace hideout
