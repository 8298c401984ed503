#pragma once
// Leaving a finished match for the home screen, as the win and lose-coin screens do once their
// panel has slid out:
//   1. the home screen opens (ShowHome) and the menu music (track 0) comes back;
//   2. the current mode's HUD closes ("GameplayHuntUI" in Hunt, "GameplayUI" otherwise) and the
//      mode's match controller (MatchControllers) leaves the match: every actor back to the pool;
//   3. the result screen closes.
#include "ui/BaseUIMenu.h"

namespace hideout {

class World;

class MatchExit {
public:
    static void LeaveToHome(BaseUIMenu& screen);

    // Shows the home screen: "HomeUI" when the game has it; until then the game stays where
    // leaving the match put it, the main scene with no match running (a line says so).
    static void ShowHome(World& world);

    // Closes one opening of the screen when it is open; nothing otherwise (no error line).
    static void CloseIfOpen(const std::string& name);
    static void CloseIfOpen(BaseUIMenu& screen);
};

}  // namespace hideout
