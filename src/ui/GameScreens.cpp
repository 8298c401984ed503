/*
 * Connects the game's screen names to the controller classes that run them, and lists the set-ups
 * in which their pictures are taken. RegisterControllers and UnregisterControllers change the
 * shared UIScreenRegistry, while Samples just builds and returns a fresh list. The shop's screens
 * are delegated to ShopScreens for registration and for samples, but their names are removed here.
 * The lists are kept by hand and nothing here compares them, so a new screen has to be added to
 * registration, removal and samples alike.
 */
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
#include "ui/hunt/GameplayHuntUIControllerKesto.h"
#include "ui/hunt/SelectRoleHuntUIControllerKesto.h"
#include "ui/hunt/TutorialHuntControllerKesto.h"
#include "ui/results/LoseCoinUIControllerKesto.h"
#include "ui/results/LoseUIControllerKesto.h"
#include "ui/results/NoRewardUIControllerKesto.h"
#include "ui/results/WinUIControllerKesto.h"
#include "ui/shop/ShopScreens.h"
#include "ui/survival/GameplayUIControllerKesto.h"
#include "ui/survival/SelectWeaponUIControllerKesto.h"

namespace hideout {

void GameScreens::RegisterControllers() {
    // The template argument picks the controller class and the argument gives the name it is filed
    // under. This demo screen carries its name in its own class, while the other names in this
    // function come from UIConfigKesto.
    UIScreenRegistry::Register<WidgetsDemoUIControllerKesto>(WidgetsDemoUIControllerKesto::Name);
    UIScreenRegistry::Register<PrizeUIControllerKesto>(UIConfigKesto::Prize);
    UIScreenRegistry::Register<LuckySpinUIControllerKesto>(UIConfigKesto::LuckySpin);
    UIScreenRegistry::Register<DailyGiftUIControllerKesto>(UIConfigKesto::DailyGift);
    UIScreenRegistry::Register<SettingUIControllerKesto>(UIConfigKesto::Setting);
    UIScreenRegistry::Register<ProfileUIControllerKesto>(UIConfigKesto::ProfileSetup);
    UIScreenRegistry::Register<RateUIControllerKesto>(UIConfigKesto::Rate);
    // The shop adds its own controllers here, so a new shop screen is registered in ShopScreens
    // and not in this function.
    ShopScreens::RegisterControllers();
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

// Undoes the registration name by name. The controller types are not needed for that, so a single
// loop over the names is enough.
void GameScreens::UnregisterControllers() {
    // Sixteen of these names match the Register lines above. Shop, Unlock, NotEnough and SkinRoll
    // have no such line, because registration leaves the shop to ShopScreens, so a name added
    // there must also be added here or it would stay registered. All entries must have the type
    // `const char*`, since the loop deduces one element type from the braces.
    for (const char* name : {WidgetsDemoUIControllerKesto::Name,
                             UIConfigKesto::Prize,
                             UIConfigKesto::LuckySpin,
                             UIConfigKesto::DailyGift,
                             UIConfigKesto::Setting,
                             UIConfigKesto::ProfileSetup,
                             UIConfigKesto::Rate,
                             UIConfigKesto::GameplayHunt,
                             UIConfigKesto::SelectRole,
                             UIConfigKesto::Tutorial,
                             UIConfigKesto::Win,
                             UIConfigKesto::Lose,
                             UIConfigKesto::LoseCoin,
                             UIConfigKesto::NoReward,
                             UIConfigKesto::Shop,
                             UIConfigKesto::Unlock,
                             UIConfigKesto::NotEnough,
                             UIConfigKesto::SkinRoll,
                             UIConfigKesto::Gameplay,
                             UIConfigKesto::SelectWeapon})
        UIScreenRegistry::Unregister(name);
}

std::vector<ScreenSample> GameScreens::Samples() {
    // The first part of an entry names the sample, not necessarily a screen: LoseUI_caught and
    // LoseUI_timeUp are two states of one controller. The second part is a pointer to a static
    // set-up function, so building the list runs none of them. Where a suffix is added to a
    // screen's constant, the constant is turned into a std::string first, because two C strings
    // cannot be joined with +.
    std::vector<ScreenSample> samples{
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
        {UIConfigKesto::LuckySpin, &LuckySpinUIControllerKesto::SampleReady},
        {std::string(UIConfigKesto::LuckySpin) + "_timer", &LuckySpinUIControllerKesto::SampleTimer},
        {UIConfigKesto::DailyGift, &DailyGiftUIControllerKesto::SampleClaimable},
        {std::string(UIConfigKesto::DailyGift) + "_video", &DailyGiftUIControllerKesto::SampleVideo},
        {UIConfigKesto::Prize, &PrizeUIControllerKesto::Sample},
        {UIConfigKesto::Setting, &SettingUIControllerKesto::SampleSettings},
        {std::string(UIConfigKesto::Setting) + "_pause", &SettingUIControllerKesto::SamplePause},
        {UIConfigKesto::ProfileSetup, &ProfileUIControllerKesto::Sample},
        {UIConfigKesto::Rate, &RateUIControllerKesto::Sample},
        {"GameplayUI_countdown", &GameplayUIControllerKesto::SampleCountdown},
        {"GameplayUI_lastSeconds", &GameplayUIControllerKesto::SampleLastSeconds},
        {"GameplayUI_howToPlay", &GameplayUIControllerKesto::SampleHowToPlay},
        {"GameplayUI_gunLesson", &GameplayUIControllerKesto::SampleGunLesson},
        {"GameplayUI_shootNow", &GameplayUIControllerKesto::SampleShootNow},
        {"SelectWeaponUI_choice", &SelectWeaponUIControllerKesto::Sample},
        {"SelectWeaponUI_free", &SelectWeaponUIControllerKesto::SampleTutorial},
    };
    // The shop's samples follow the game's own, in the order ShopScreens gives them. The loop
    // variable is a non-const reference so that each sample can be moved into the list instead of
    // copied.
    for (ScreenSample& s : ShopScreens::Samples()) samples.push_back(std::move(s));
    return samples;
}

}  // namespace hideout
