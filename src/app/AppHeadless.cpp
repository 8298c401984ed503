// The headless run: no window, null renderer, a fixed time step, as fast as the machine allows.
#include <time.h>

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

// Processor seconds this thread has used.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int App::RunHeadless() {
    if (script)
        driver =
            std::make_unique<ScriptDriver>(*world, std::move(*script), MakeHooks(), ScriptDriverOptions{&std::cerr});
    // A script ends the run itself, and so does --sounds (it knows how long every sound takes).
    const double limit =
        options.Seconds ? *options.Seconds : (driver || options.Sounds ? 0.0 : kDefaultHeadlessSeconds);
    const FrameClock& time = world->GetTime();
    // --fps: the wall time of every frame's step and the processor time it took (the thread's own
    // time, which other programs on a busy machine do not stretch), summed up at the end.
    FrameTimeMeter wall(0), cpu(0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    for (;;) {
        if (driver) {
            driver->Pump();
            if (driver->IsFinished() || quitRequested) break;
        }
        const Clock::time_point before = Clock::now();
        const double cpuBefore = ThreadCpuSeconds();
        world->Step(options.FixedDt);
        if (options.ShowFps) {
            const Clock::time_point after = Clock::now();
            const double now = std::chrono::duration<double>(after - begin).count();
            wall.Add(now, std::chrono::duration<double>(after - before).count());
            cpu.Add(now, ThreadCpuSeconds() - cpuBefore);
        }
        NoteDataLoaded();
        if (auto code = QuitRequested()) return *code;
        // Half a step of slack: N seconds at a fixed step is a whole number of frames.
        if (limit > 0 && time.UnscaledTimeD() + options.FixedDt * 0.5 >= limit) break;
    }
    Log::Info("Headless run ended after " + std::to_string(time.FrameCount()) + " frames, " +
              std::to_string(time.UnscaledTimeD()) + " s");
    if (options.ShowFps) {
        const FrameTimeSummary s = wall.Summarise();
        Log::Info("Frame times of the whole run: {} ({} frames); processor time a frame: {}",
                  FrameTimeMeter::Describe(s), s.Frames, FrameTimeMeter::Describe(cpu.Summarise()));
    }

    int code = ScriptStoppedBySeconds(driver ? driver->ExitCode() : exitcode::Ok);
    if (!FinalScreenshot() && code == exitcode::Ok) code = exitcode::GraphicsUnavailable;
    return code;
}

}  // namespace hideout
