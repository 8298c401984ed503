#pragma once
// Fixed gameplay values: speeds, scales, the Hunt match's size, length and rewards, bot chat lines.
#include <array>
#include <string>
#include <string_view>

namespace hideout {

struct GameplayConstantZuro {
    static constexpr float BoxScale = 6.5f;  // every box model and the shop's box demo
    // Resting rotations of the shop demo in degrees.
    static constexpr float ShopBeanDemoRotate = 0.f;
    static constexpr float ShopBlockyDemoRotate = 0.f;
    static constexpr float ShopCritterDemoRotate = -45.f;
    static constexpr float ShopBoxDemoRotate = -45.f;
    // Speeds in units per second.
    static constexpr float SeekerNormalMoveSpeed = 6.f;
    static constexpr float SeekerFastChaseMoveSpeed = 8.4f;
    static constexpr float CollectorNormalMoveSpeed = 8.f;  // the Survival player moves at 1.2x this
    static constexpr float CollectorBoxMoveSpeed = 4.f;
    static constexpr float CollectItemOnCollectorScale = 1.f;

    static constexpr std::array<std::string_view, 3> GameplayText = {"Hello guys!", "Let's DO THIS!", "NOOOOOBS"};
    // Said by a collector bot when it is caught; the last line has a typographic apostrophe.
    static constexpr std::array<std::string_view, 7> CollectorBotDieText = {
        "Bye bye! ...", "Take it easy. ...", "I'm off. ...",        "Take care",
        "gotta go!",    "See ya!",           "I\u2019m outta here!"};

    // Hunt (the bonus level).
    static constexpr int BonusMapSceneId = 6;
    static constexpr int BonusMapPlayTime = 60;  // seconds
    static constexpr int BonusMapHiderNum = 10;
    static constexpr int BonusMapSeekerNum = 1;
    static constexpr int BonusMapCoinRewardNum = 200;  // a loss offers ceil(200 x 0.25) = 50
    static constexpr int BonusMapGemRewardNum = 1;
    static constexpr float BonusMapSeekerSpeed = 12.f;
    static constexpr float BonusMapHiderSpeed = 9.f;
    static constexpr float BonusMapObjectScale = 10.f;

    // Spaces become underscores, for analytics values taken from catalogue names.
    static std::string CheckStringLogEvent(std::string_view text);
};

// Helpers for strings read from remote configuration.
struct MyAPIExtention {
    // The text without carriage returns; a missing text gives the empty string.
    static std::string CheckCorrect(const char* input);
    static std::string CheckCorrect(std::string_view input);
};

}  // namespace hideout
