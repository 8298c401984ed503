#pragma once
// A fresh world, a script and the app's frame loop, as the headless game runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/automation/ScriptDriver.h"
#include "platform/core/World.h"

namespace hideout::test {

struct ScriptHarness {
    // Runs the whole script at a fixed step and returns the exit code. Gives up after
    // `maxFrames` frames so a broken driver fails the test instead of hanging it.
    int Run(std::string_view text, AutomationHooks hooks = {}, double step = 1.0 / 60.0, int maxFrames = 100000) {
        return RunScript(Script::Parse(text, "t.txt", Folder), std::move(hooks), step, maxFrames);
    }
    int RunScript(Script script, AutomationHooks hooks = {}, double step = 1.0 / 60.0, int maxFrames = 100000) {
        Driver = std::make_unique<ScriptDriver>(World, std::move(script), std::move(hooks), ScriptDriverOptions{&Out});
        for (int frames = 0; !Driver->IsFinished() && frames < maxFrames;) {
            Driver->Pump();
            if (Driver->IsFinished()) break;
            World.Step(step);
            ++frames;
        }
        EXPECT_TRUE(Driver->IsFinished()) << "the script did not finish";
        return Driver->ExitCode();
    }
    std::string Output() const { return Out.str(); }
    int64_t Frames() const { return World.GetTime().FrameCount(); }

    hideout::World World;
    std::filesystem::path Folder;
    std::ostringstream Out;
    std::unique_ptr<ScriptDriver> Driver;  // declared after the world, so it goes first
};

}  // namespace hideout::test
