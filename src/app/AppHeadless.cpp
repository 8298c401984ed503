// The headless run: no window, null renderer, a fixed time step, as fast as the machine allows.
#include <chrono>
#include <iostream>

#include "app/App.h"
#include "app/ExitCodes.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/FrameTimeMeter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

namespace {
// A plain headless run with neither --seconds nor --script plays this long.
constexpr double kDefaultHeadlessSeconds = 10.0;
}  // namespace

int App::RunHeadless() {
    if (script)
        driver =
            std::make_unique<ScriptDriver>(*world, std::move(*script), MakeHooks(), ScriptDriverOptions{&std::cerr});
    // A script ends the run itself, and so does --sounds (it knows how long every sound takes).
    const double limit =
        options.Seconds ? *options.Seconds : (driver || options.Sounds ? 0.0 : kDefaultHeadlessSeconds);
    const FrameClock& time = world->GetTime();
    // --fps: the wall time of every frame's step, summed up at the end.
    FrameTimeMeter meter(0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    for (;;) {
        if (driver) {
            driver->Pump();
            if (driver->IsFinished() || quitRequested) break;
        }
        const Clock::time_point before = Clock::now();
        world->Step(options.FixedDt);
        if (options.ShowFps) {
            const Clock::time_point after = Clock::now();
            meter.Add(std::chrono::duration<double>(after - begin).count(),
                      std::chrono::duration<double>(after - before).count());
        }
        NoteDataLoaded();
        if (auto code = QuitRequested()) return *code;
        // Half a step of slack: N seconds at a fixed step is a whole number of frames.
        if (limit > 0 && time.UnscaledTimeD() + options.FixedDt * 0.5 >= limit) break;
    }
    Log::Info("Headless run ended after " + std::to_string(time.FrameCount()) + " frames, " +
              std::to_string(time.UnscaledTimeD()) + " s");
    if (options.ShowFps) {
        const FrameTimeSummary s = meter.Summarise();
        Log::Info("Frame times of the whole run: {} ({} frames)", FrameTimeMeter::Describe(s), s.Frames);
    }

    int code = ScriptStoppedBySeconds(driver ? driver->ExitCode() : exitcode::Ok);
    if (!FinalScreenshot() && code == exitcode::Ok) code = exitcode::GraphicsUnavailable;
    return code;
}

}  // namespace hideout
