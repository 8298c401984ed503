#include "ui/GameScreens.h"

#include "data/UIConfigKesto.h"
#include "ui/UIScreenRegistry.h"
#include "ui/WidgetsDemoUIControllerKesto.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"
#include "ui/hunt/SelectRoleHuntUIControllerKesto.h"
#include "ui/hunt/TutorialHuntControllerKesto.h"
#include "ui/results/LoseCoinUIControllerKesto.h"
#include "ui/results/LoseUIControllerKesto.h"
#include "ui/results/NoRewardUIControllerKesto.h"
#include "ui/results/WinUIControllerKesto.h"
#include "ui/survival/GameplayUIControllerKesto.h"
#include "ui/survival/SelectWeaponUIControllerKesto.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
    UIScreenRegistry::Register<GameplayHuntUIControllerKesto>(UIConfigKesto::GameplayHunt);
    UIScreenRegistry::Register<SelectRoleHuntUIControllerKesto>(UIConfigKesto::SelectRole);
    UIScreenRegistry::Register<TutorialHuntControllerKesto>(UIConfigKesto::Tutorial);
    UIScreenRegistry::Register<WinUIControllerKesto>(UIConfigKesto::Win);
    UIScreenRegistry::Register<LoseUIControllerKesto>(UIConfigKesto::Lose);
    UIScreenRegistry::Register<LoseCoinUIControllerKesto>(UIConfigKesto::LoseCoin);
    UIScreenRegistry::Register<NoRewardUIControllerKesto>(UIConfigKesto::NoReward);
    UIScreenRegistry::Register<GameplayUIControllerKesto>(UIConfigKesto::Gameplay);
    UIScreenRegistry::Register<SelectWeaponUIControllerKesto>(UIConfigKesto::SelectWeapon);
}

std::vector<ScreenSample> GameScreens::Samples() {
    return {
        {WidgetsDemoUIControllerKesto::Name, &WidgetsDemoUIControllerKesto::Sample},
        {"GameplayHuntUI_countdown", &GameplayHuntUIControllerKesto::SampleCountdown},
        {"GameplayHuntUI_lastSeconds", &GameplayHuntUIControllerKesto::SampleLastSeconds},
        {"SelectRoleUI_choice", &SelectRoleHuntUIControllerKesto::SampleChoice},
        {"SelectRoleUI_announce", &SelectRoleHuntUIControllerKesto::SampleAnnounce},
        {UIConfigKesto::Tutorial, &TutorialHuntControllerKesto::Sample},
        {UIConfigKesto::Win, &WinUIControllerKesto::Sample},
        {"LoseUI_caught", &LoseUIControllerKesto::SampleCaught},
        {"LoseUI_timeUp", &LoseUIControllerKesto::SampleTimeUp},
        {UIConfigKesto::LoseCoin, &LoseCoinUIControllerKesto::Sample},
        {UIConfigKesto::NoReward, &NoRewardUIControllerKesto::Sample},
        {"GameplayUI_countdown", &GameplayUIControllerKesto::SampleCountdown},
        {"GameplayUI_lastSeconds", &GameplayUIControllerKesto::SampleLastSeconds},
        {"GameplayUI_howToPlay", &GameplayUIControllerKesto::SampleHowToPlay},
        {"GameplayUI_gunLesson", &GameplayUIControllerKesto::SampleGunLesson},
        {"GameplayUI_shootNow", &GameplayUIControllerKesto::SampleShootNow},
        {"SelectWeaponUI_choice", &SelectWeaponUIControllerKesto::Sample},
        {"SelectWeaponUI_free", &SelectWeaponUIControllerKesto::SampleTutorial},
    };
}

}  // namespace hideout
