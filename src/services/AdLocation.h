/*
 * Holds the placement names as compile-time constants, plus one array per ad kind for code that
 * needs to go through them or check a name. The ad manager passes a name on to the event log and
 * the ad network as it stands, so changing a string changes what they receive.
 */
#pragma once
// The places the game asks for ads ("placement" in analytics and in the ad network's reports).
#include <array>
#include <string_view>

namespace hideout {

// The names are const char* because that converts by itself to the std::string parameter of the
// show calls, which a string_view does not. They stand above the arrays since the initialisers can
// only use members already declared.
struct AdLocation {
    // Interstitials (ShowFull).
    static constexpr const char* Gameplay = "gameplay";            // the in-match countdown
    static constexpr const char* WinNoThanks = "win_no_thanks";    // win screen declined
    static constexpr const char* LoseNoThanks = "lose_no_thanks";  // lose screen declined
    static constexpr const char* ShopBack = "shop_back";
    static constexpr const char* SpinBack = "spin_back";
    static constexpr const char* AppUnpause = "app_unpause";  // return to the game

    // Rewarded videos (ShowRewardedVideo).
    static constexpr const char* HomeAddGem = "home_add_gem";
    static constexpr const char* ShopAddCoin = "shop_add_coin";
    static constexpr const char* UnlockSkin = "unlock_skin";
    static constexpr const char* NotEnoughGem = "not_enough_gem";
    static constexpr const char* LuckySpin = "lucky_spin";
    static constexpr const char* DailyVideo = "daily_video";
    static constexpr const char* WinAds = "win_ads";
    static constexpr const char* LoseAds = "lose_ads";
    static constexpr const char* AddTimeLose = "add_time_lose";
    static constexpr const char* RevivalLose = "revival_lose";
    static constexpr const char* PlayBonusLevel = "play_bonus_level";
    static constexpr const char* SelectHider = "select_hider";
    static constexpr const char* SelectSeeker = "select_seeker";
    static constexpr const char* SelectBaby = "select_baby";
    static constexpr const char* UseSpeed = "use_speed";
    static constexpr const char* UseShowHider = "use_show_hider";
    static constexpr const char* UseMagnet = "use_magnet";
    static constexpr const char* UseSpeedUp = "use_speed_up";
    static constexpr const char* UseWeapon = "use_weapon";

    // Kept in step by hand: a new name needs its entry here and a larger size. A size set too
    // large compiles and leaves empty names at the end; one too small does not compile.
    static constexpr std::array<std::string_view, 6> Interstitials = {Gameplay, WinNoThanks, LoseNoThanks,
                                                                      ShopBack, SpinBack,    AppUnpause};
    static constexpr std::array<std::string_view, 19> Rewarded = {
        HomeAddGem, ShopAddCoin,  UnlockSkin,  NotEnoughGem,   LuckySpin,   DailyVideo,   WinAds,
        LoseAds,    AddTimeLose,  RevivalLose, PlayBonusLevel, SelectHider, SelectSeeker, SelectBaby,
        UseSpeed,   UseShowHider, UseMagnet,   UseSpeedUp,     UseWeapon};
};

}  // namespace hideout
