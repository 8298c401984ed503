/*
 * Turns enumeration values into the names shown in the state dump. Each overload casts its value
 * to an integer and lets Pick use it as an index into a table of its own. The tables must
 * therefore follow the numbering in the header, which starts at 0 without gaps. A new value needs
 * its name at the same position.
 */
#include "data/GameEnums.h"

namespace hideout {

namespace {
// N is deduced from the table, so the bound follows its length. Negative or too large values, as
// damaged data may hold, give "?" instead of reading outside the table.
template <size_t N>
std::string_view Pick(const std::string_view (&names)[N], int32_t v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[v] : std::string_view("?");
}
}  // namespace

std::string_view EnumName(GameMode v) {
    static const std::string_view n[] = {"Survival", "Hunt"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(PrizeTypeZuro v) {
    static const std::string_view n[] = {"Coin", "Gem", "Skin", "Box"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(CurrencyZuro v) {
    static const std::string_view n[] = {"Coin", "Gem", "Ads"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(SkinUnlockTypeZuro v) {
    static const std::string_view n[] = {"Gem", "Random"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(SkinTypeZuro v) {
    static const std::string_view n[] = {"Blocky", "Bean", "Critter"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(DropOffType v) {
    static const std::string_view n[] = {"Tower", "Rack"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(DeviceType v) {
    static const std::string_view n[] = {"Normal", "Long", "Tablet"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(GameStateZuro v) {
    static const std::string_view n[] = {"Playing", "End"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(TeamZuro v) {
    static const std::string_view n[] = {"Seeker", "Hider"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(CollectorFormZuro v) {
    static const std::string_view n[] = {"Normal", "Box"};
    return Pick(n, static_cast<int32_t>(v));
}
std::string_view EnumName(AnimationState v) {
    // Die is 3 and picks the fourth name; a value of 5 is one past the end and gives "?".
    static const std::string_view n[] = {"Idle", "Run", "Attack", "Die", "Win"};
    return Pick(n, static_cast<int32_t>(v));
}

}  // namespace hideout
