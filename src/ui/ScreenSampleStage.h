#pragma once
// Where a screen is shown with sample state for its pictures (`hideout --screens DIR`): a fresh
// world with the shipped data, the progress store loaded from an empty folder, the sound
// manager and the screens' canvas. A screen's sample set-up fills the store, opens the screen as
// the game would and lets time run until it looks the way a player would see it:
//
//     void Sample(ScreenSampleStage& stage) {
//         stage.Store().SetNumCoin(1250);
//         stage.Open(UIConfigKesto::Win, UIParams{100, 2});
//         stage.Advance(1.5);  // the panel has slid in
//     }
#include <functional>
#include <string>

#include "ui/CanvasManager.h"
#include "ui/InitParams.h"

namespace hideout {

class DynamicDataManagerZuro;
class World;

class ScreenSampleStage {
public:
    ScreenSampleStage(World& world, CanvasManager& canvas, DynamicDataManagerZuro& store);

    World& GetWorld() const { return world; }
    CanvasManager& Canvas() const { return canvas; }
    DynamicDataManagerZuro& Store() const { return store; }

    BaseUIMenu* Open(const std::string& name, const InitParams& params = std::nullopt);
    // Runs the world for that many seconds in 1/60 s frames.
    void Advance(double seconds);
    // Taps an element as a script would ("WinUI/Panel/Card/ClaimButton"); the press lands in the
    // next frame. False, with an error line, when it cannot be tapped.
    bool Tap(const std::string& path);

private:
    World& world;
    CanvasManager& canvas;
    DynamicDataManagerZuro& store;
};

// One screen the pictures show, and how to set it up.
struct ScreenSample {
    std::string Name;
    std::function<void(ScreenSampleStage&)> Setup;
};

}  // namespace hideout
