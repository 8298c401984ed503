#include "ui/GameScreens.h"

#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"
#include "ui/shop/ShopScreens.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
    ShopScreens::RegisterControllers();
}

std::vector<ScreenSample> GameScreens::Samples() {
    std::vector<ScreenSample> samples{
        {WidgetsDemoUIControllerKesto::Name, &WidgetsDemoUIControllerKesto::Sample},
    };
    for (ScreenSample& s : ShopScreens::Samples()) samples.push_back(std::move(s));
    return samples;
}

}  // namespace hideout
