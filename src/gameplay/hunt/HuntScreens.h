#pragma once
// How the Hunt match reaches its screens ("LoadingUI", "SelectRoleUI", "GameplayHuntUI",
// "TutorialUI", "WinUI", "LoseUI", and "LoseCoinUI" after it) through the screen manager. A screen
// whose template does not exist is not opened (no placeholder over the match): one ordinary line
// per screen and world says the match goes on without it (a world with no screen manager, as in
// the tests and the sim, runs the match with no screens at all).
#include <string>

#include "ui/InitParams.h"

namespace hideout {

class World;

class HuntScreens {
public:
    // Opens the screen on top of its layer when it can be shown; false when it cannot.
    static bool Open(World& world, const std::string& name, const InitParams& params = std::nullopt);
    // Whether the screen is loaded or has a template.
    static bool Has(World& world, const std::string& name);
    // Whether it is showing now.
    static bool IsShown(World& world, const std::string& name);
    // Closes one opening of it, when it is open (no error line otherwise).
    static void Close(World& world, const std::string& name);
    // Closes every screen of a match still open (the HUD, the role screen, the tutorial hint, the
    // result screens): a match left or started again takes its screens with it.
    static void CloseMatchScreens(World& world);
};

}  // namespace hideout
