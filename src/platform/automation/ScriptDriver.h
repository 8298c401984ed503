#pragma once
// Runs a parsed script against a world. The app owns the frame loop:
//
//     ScriptDriver driver(world, Script::Load(file), hooks, {&std::cerr});
//     while (!driver.IsFinished()) {
//         driver.Pump();
//         if (!driver.IsFinished()) world.Step(fixedStep);
//     }
//     return driver.ExitCode();
//
// Pump runs commands until one needs frames to pass (wait, frames, until, stick) or the script
// ends. Times are simulated unscaled seconds read from the world's clock, so a paused game
// (time scale 0) still waits and times out, and any fixed step works.
//
// Exit codes: 0 every check held; 1 a check failed (expect, until timed out, tap) -- the run
// stops there -- or an earlier dump or screenshot could not be written (the run goes on);
// 2 the script has errors (nothing ran) or cannot be read.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation/AutomationHooks.h"
#include "platform/automation/Script.h"
#include "platform/core/World.h"

namespace hideout {

struct ScriptDriverOptions {
    // Failures and the summary are written here, one a line (the app passes std::cerr). Null:
    // they go to the game log (failures as error lines). Report() has them either way.
    std::ostream* Out = nullptr;
};

class ScriptDriver {
public:
    static constexpr int ExitPassed = 0;
    static constexpr int ExitFailed = 1;
    static constexpr int ExitBadScript = 2;

    // Registers the state-tree provider "automation": script, line, failures, nextAd.
    ScriptDriver(World& world, Script script, AutomationHooks hooks = {}, ScriptDriverOptions options = {});
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Call exactly once before each frame (a frames count goes down by one per call).
    void Pump();
    bool IsFinished() const { return finished; }
    // The final code once finished; before that, the code if the run ended now.
    int ExitCode() const;
    // Every failure and error message, then the summary line once finished.
    const std::vector<std::string>& Report() const { return report; }
    int FailureCount() const { return failures; }
    // Line of the command running now or last run (0 before the first).
    int CurrentLine() const { return currentLine; }
    const Script& GetScript() const { return script; }

    // The outcome of the last `ad next` when no AdNext hook is set.
    const std::optional<AdOutcome>& NextAd() const { return nextAd; }
    // Returns it and forgets it (the stand-in ad network uses it up).
    std::optional<AdOutcome> TakeNextAd();

private:
    struct Active {
        const ScriptCommand* Command = nullptr;
        double StartTime = 0;  // unscaled seconds
        int64_t FramesLeft = 0;
    };

    void Start(const ScriptCommand& c);
    // True while the running command needs another frame.
    bool Continue();
    double Now() const;
    Condition::Result Evaluate(const Condition& condition);
    void Check(const ScriptCommand& c);
    void Dump(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& detail, bool fatal);
    void Finish();
    void Say(const std::string& message, bool isError);

    World& world;
    Script script;
    AutomationHooks hooks;
    ScriptDriverOptions options;
    std::vector<std::string> report;
    size_t next = 0;
    std::optional<Active> active;
    bool finished = false;
    bool badScript = false;
    bool ownsProvider = false;
    int failures = 0;
    int checks = 0;
    int currentLine = 0;
    size_t commandsRun = 0;
    int64_t startFrame = 0;
    double startTime = 0;
    std::optional<AdOutcome> nextAd;
};

}  // namespace hideout
