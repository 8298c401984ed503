#include "ui/GameScreens.h"

#include "data/UIConfigKesto.h"
#include "ui/DailyGiftUIControllerKesto.h"
#include "ui/LuckySpinUIControllerKesto.h"
#include "ui/PrizeUIControllerKesto.h"
#include "ui/ProfileUIControllerKesto.h"
#include "ui/RateUIControllerKesto.h"
#include "ui/SettingUIControllerKesto.h"
#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
    UIScreenRegistry::Register<PrizeUIControllerKesto>(UIConfigKesto::Prize);
    UIScreenRegistry::Register<LuckySpinUIControllerKesto>(UIConfigKesto::LuckySpin);
    UIScreenRegistry::Register<DailyGiftUIControllerKesto>(UIConfigKesto::DailyGift);
    UIScreenRegistry::Register<SettingUIControllerKesto>(UIConfigKesto::Setting);
    UIScreenRegistry::Register<ProfileUIControllerKesto>(UIConfigKesto::ProfileSetup);
    UIScreenRegistry::Register<RateUIControllerKesto>(UIConfigKesto::Rate);
}

void GameScreens::UnregisterControllers() {
    for (const char* name :
         {WidgetsDemoUIControllerKesto::Name, UIConfigKesto::Prize, UIConfigKesto::LuckySpin, UIConfigKesto::DailyGift,
          UIConfigKesto::Setting, UIConfigKesto::ProfileSetup, UIConfigKesto::Rate})
        UIScreenRegistry::Unregister(name);
}

std::vector<ScreenSample> GameScreens::Samples() {
    return {
        {WidgetsDemoUIControllerKesto::Name, &WidgetsDemoUIControllerKesto::Sample},
        {UIConfigKesto::LuckySpin, &LuckySpinUIControllerKesto::SampleReady},
        {std::string(UIConfigKesto::LuckySpin) + "-timer", &LuckySpinUIControllerKesto::SampleTimer},
        {UIConfigKesto::DailyGift, &DailyGiftUIControllerKesto::SampleClaimable},
        {std::string(UIConfigKesto::DailyGift) + "-video", &DailyGiftUIControllerKesto::SampleVideo},
        {UIConfigKesto::Prize, &PrizeUIControllerKesto::Sample},
        {UIConfigKesto::Setting, &SettingUIControllerKesto::SampleSettings},
        {std::string(UIConfigKesto::Setting) + "-pause", &SettingUIControllerKesto::SamplePause},
        {UIConfigKesto::ProfileSetup, &ProfileUIControllerKesto::Sample},
        {UIConfigKesto::Rate, &RateUIControllerKesto::Sample},
    };
}

}  // namespace hideout
