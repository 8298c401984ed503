#include "ui/GameScreens.h"

#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
}

std::vector<ScreenSample> GameScreens::Samples() {
    return {
        {WidgetsDemoUIControllerKesto::Name, &WidgetsDemoUIControllerKesto::Sample},
    };
}

}  // namespace hideout
