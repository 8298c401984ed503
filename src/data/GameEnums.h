#pragma once
// Enumerations shared by the catalogues and the whole game. Stored as 32-bit integers in data
// files and saved progress; the names are what the state dump shows.
#include <cstdint>
#include <string_view>

namespace hideout {

enum class GameMode : int32_t { Survival = 0, Hunt = 1 };
enum class PrizeTypeZuro : int32_t { Coin = 0, Gem = 1, Skin = 2, Box = 3 };
enum class CurrencyZuro : int32_t { Coin = 0, Gem = 1, Ads = 2 };
enum class SkinUnlockTypeZuro : int32_t { Gem = 0, Random = 1 };
enum class SkinTypeZuro : int32_t { Blocky = 0, Bean = 1, Critter = 2 };
enum class DropOffType : int32_t { Tower = 0, Rack = 1 };
enum class DeviceType : int32_t { Normal = 0, Long = 1, Tablet = 2 };
enum class GameStateZuro : int32_t { Playing = 0, End = 1 };
enum class TeamZuro : int32_t { Seeker = 0, Hider = 1 };
enum class CollectorFormZuro : int32_t { Normal = 0, Box = 1 };
enum class AnimationState : int32_t { Idle = 0, Run = 1, Attack = 2, Die = 3, Win = 4 };

std::string_view EnumName(GameMode v);
std::string_view EnumName(PrizeTypeZuro v);
std::string_view EnumName(CurrencyZuro v);
std::string_view EnumName(SkinUnlockTypeZuro v);
std::string_view EnumName(SkinTypeZuro v);
std::string_view EnumName(DropOffType v);
std::string_view EnumName(DeviceType v);
std::string_view EnumName(GameStateZuro v);
std::string_view EnumName(TeamZuro v);
std::string_view EnumName(CollectorFormZuro v);
std::string_view EnumName(AnimationState v);

// Number of values of each enumeration, for range checks of loaded data.
template <class E>
constexpr int32_t EnumCount();
template <>
constexpr int32_t EnumCount<PrizeTypeZuro>() {
    return 4;
}
template <>
constexpr int32_t EnumCount<CurrencyZuro>() {
    return 3;
}
template <>
constexpr int32_t EnumCount<SkinUnlockTypeZuro>() {
    return 2;
}
template <>
constexpr int32_t EnumCount<SkinTypeZuro>() {
    return 3;
}
template <>
constexpr int32_t EnumCount<DropOffType>() {
    return 2;
}

}  // namespace hideout
