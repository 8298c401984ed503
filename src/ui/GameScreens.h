#pragma once
// Every screen of the game in one place: the controller each screen runs (UIScreenRegistry) and
// the sample state its pictures are taken in (`hideout --screens`). A new screen adds its line to
// both lists in GameScreens.cpp.
#include <vector>

#include "ui/ScreenSampleStage.h"

namespace hideout {

class GameScreens {
public:
    // Registers each screen's controller under its name.
    static void RegisterControllers();
    // Takes them out again (tests).
    static void UnregisterControllers();
    // The screens the pictures show, in order, each with its sample set-up.
    static std::vector<ScreenSample> Samples();
};

}  // namespace hideout
