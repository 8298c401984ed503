#pragma once
// Names of the game's screens: the keys under which the screen manager opens and closes them, and
// the template names under "UI/".
namespace hideout {

struct UIConfigKesto {
    static constexpr const char* Loading = "LoadingUI";
    static constexpr const char* Home = "HomeUI";
    static constexpr const char* Gameplay = "GameplayUI";
    static constexpr const char* GameplayHunt = "GameplayHuntUI";
    static constexpr const char* Setting = "SettingUI";
    static constexpr const char* Win = "WinUI";
    static constexpr const char* Lose = "LoseUI";
    static constexpr const char* Shop = "ShopUI";
    static constexpr const char* Unlock = "UnlockUI";
    static constexpr const char* NotEnough = "NotEnoughUI";
    static constexpr const char* Rate = "RateUI";
    static constexpr const char* ProfileSetup = "ProfileUI";
    static constexpr const char* SkinRoll = "SkinRollUI";
    static constexpr const char* LuckySpin = "LuckySpinUI";
    static constexpr const char* DailyGift = "DailyGiftUI";
    static constexpr const char* Prize = "PrizeUI";
    static constexpr const char* NoReward = "NoRewardUI";
    static constexpr const char* Tutorial = "TutorialUI";
    static constexpr const char* SelectRole = "SelectRoleUI";
    static constexpr const char* LoseCoin = "LoseCoinUI";
    // Beside the table: the gun choice of a Survival match.
    static constexpr const char* SelectWeapon = "SelectWeaponUI";
};

}  // namespace hideout
