/*
 * Drives a world by hand for screen pictures: open a screen, step time, press buttons.
 */
#include "ui/ScreenSampleStage.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/UIAutomation.h"

namespace hideout {

ScreenSampleStage::ScreenSampleStage(World& w, CanvasManager& c, DynamicDataManagerZuro& s)
    : world(w), canvas(c), store(s) {}

BaseUIMenu* ScreenSampleStage::Open(const std::string& name, const InitParams& params) {
    return canvas.OpenUI(name, params, 99);
}

void ScreenSampleStage::Advance(double seconds) {
    // Rounds to the nearest whole frame: 0.8 s gives 48 steps and 1.5 s gives 90, while less than
    // half a frame runs none.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
}

bool ScreenSampleStage::Tap(const std::string& path) {
    const TapResult r = UIAutomation::Tap(world, path);
    if (r.Status != TapStatus::Ok) {
        Log::Error("sample: cannot tap " + path + ": " + r.Message);
        return false;
    }
    return true;
}

}  // namespace hideout
