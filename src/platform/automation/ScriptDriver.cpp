/*
 * Plays a parsed script against a running World, a little on each call of Pump. Commands that
 * finish at once run back to back; one that takes time is held in active, and later calls poll it
 * through Continue until it is done. Failures are counted and reported by Fail, and a fatal one
 * ends the run through Finish, which writes the summary. The driver also publishes its progress in
 * the state tree as "automation".
 */
#include "platform/automation/ScriptDriver.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/automation/StateTree.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Json.h"

namespace hideout {

namespace {
// Simulated seconds are sums of float-sized steps: a wait of 2.5 s at 1/60 s may read
// 2.4999999999 after its 150th frame and must still be over.
constexpr double kTimeEpsilon = 1e-6;

std::string Count(int64_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// A stream writes at most six significant digits and no trailing zeros, so messages say 2.5 where
// std::to_string would give 2.500000.
std::string Seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}
}  // namespace

ScriptDriver::ScriptDriver(World& w, Script s, AutomationHooks h, ScriptDriverOptions o)
    : world(w), script(std::move(s)), hooks(std::move(h)), options(o) {
    // The summary reports frames and seconds since this point, not since the World began.
    startFrame = world.GetTime().FrameCount();
    startTime = Now();
    StateTree& tree = world.Service<StateTree>();
    // If the name is already registered, that provider is left alone, and ownsProvider keeps the
    // destructor from removing it.
    if (!tree.Has("automation")) {
        ownsProvider = true;
        // The callback holds a pointer to this driver and reads its fields when the tree is built,
        // so it must be unregistered before the driver goes away.
        tree.Register("automation", [this] {
            nlohmann::ordered_json j;
            j["script"] = script.Name();
            j["line"] = currentLine;
            j["failures"] = failures;
            j["nextAd"] = nextAd ? nlohmann::ordered_json(std::string(AdOutcomeName(*nextAd))) : nullptr;
            return j;
        });
    }
    // A bad script is finished before it starts: every error is reported and Pump then does
    // nothing.
    if (!script.Ok()) {
        for (const ScriptError& e : script.Errors()) Say(script.Describe(e), true);
        badScript = true;
        Finish();
    }
}

ScriptDriver::~ScriptDriver() {
    if (!ownsProvider) return;
    // The tree may be gone by now, so it is looked up in a way that allows for none.
    if (auto* tree = world.FindService<StateTree>()) tree->Unregister("automation");
}

int ScriptDriver::ExitCode() const {
    // Parse errors do not count as failures, so this test must come first or a bad script would
    // pass.
    if (badScript) return ExitBadScript;
    return failures > 0 ? ExitFailed : ExitPassed;
}

// Hands the outcome over once: the next call gives nothing until another `ad next` runs.
std::optional<AdOutcome> ScriptDriver::TakeNextAd() {
    auto out = nextAd;
    nextAd.reset();
    return out;
}

double ScriptDriver::Now() const { return world.GetTime().UnscaledTimeD(); }

// Runs until something has to wait or the script ends. When a waiting command is done, the next
// one starts in the same call, so no frame is lost between them.
void ScriptDriver::Pump() {
    while (!finished) {
        if (active) {
            if (Continue()) return;
            active.reset();
            continue;
        }
        if (next >= script.Commands().size()) {
            Finish();
            return;
        }
        // next moves on before the command runs; a waiting command is reached through active from
        // then on.
        Start(script.Commands()[next++]);
    }
}

void ScriptDriver::Start(const ScriptCommand& c) {
    currentLine = c.Line;
    // Counted at the start, so a command that fails is included in the "N of M commands" of the
    // summary.
    ++commandsRun;
    switch (c.Kind) {
        case CommandKind::Until:
            ++checks;
            [[fallthrough]];
        case CommandKind::Wait:
        case CommandKind::Frames:
            // Active points into the script's command list, which must stay unchanged while the
            // command waits.
            active = Active{&c, Now(), c.Frames};
            break;
        case CommandKind::Stick:
            // The stick stays held across frames until Continue releases it when the time is up.
            world.Service<InputSystem>().SetStickOverride(c.Direction);
            active = Active{&c, Now(), 0};
            break;
        case CommandKind::Touch: {
            // The script's 0..1 position is turned into pixels only now, using the screen as it is
            // when the command runs.
            const std::optional<Vector2> pixels =
                c.Position ? std::optional<Vector2>(world.Service<Screen>().FromNormalized(*c.Position)) : std::nullopt;
            world.Service<InputSystem>().InjectTouch(c.FingerId, c.Action, pixels);
            break;
        }
        case CommandKind::Key: {
            auto& input = world.Service<InputSystem>();
            // Press and release are injected together; no frame passes between them.
            input.InjectKey(c.KeyValue, true);
            input.InjectKey(c.KeyValue, false);
            break;
        }
        case CommandKind::Tap: {
            // A hook that is not set counts as a failure, as it does for ads, screenshots and game
            // commands, so a script cannot pass by skipping steps.
            const TapResult r =
                hooks.Tap ? hooks.Tap(c.Argument) : TapResult{TapStatus::NotFound, "no user interface is loaded"};
            if (r.Status != TapStatus::Ok) {
                std::string detail(TapStatusName(r.Status));
                if (!r.Message.empty()) detail += " (" + r.Message + ")";
                Fail(c, detail, true);
            }
            break;
        }
        case CommandKind::Expect:
            ++checks;
            Check(c);
            break;
        case CommandKind::Ad:
            // Without a hook the outcome waits here for TakeNextAd; a second `ad next` before that
            // replaces the first.
            if (hooks.AdNext)
                hooks.AdNext(c.Ad);
            else
                nextAd = c.Ad;
            break;
        case CommandKind::Ads: {
            const AdShowResult r =
                hooks.ShowAd ? hooks.ShowAd(c.AdShow, c.Argument) : AdShowResult{false, "no ad service"};
            if (!r.Ok) Fail(c, r.Message.empty() ? "the ad service refused the request" : r.Message, true);
            break;
        }
        case CommandKind::Clock:
            world.GetWallClock().Shift(c.Seconds);
            break;
        case CommandKind::Dump:
            Dump(c);
            break;
        case CommandKind::Screenshot: {
            const ScreenshotResult r = hooks.Screenshot ? hooks.Screenshot(script.Resolve(c.Argument))
                                                        : ScreenshotResult{false, "no renderer"};
            // A missing picture does not affect later steps, so the script goes on, but the
            // failure still counts in the exit code.
            if (!r.Ok) Fail(c, r.Message.empty() ? "the screenshot was not taken" : r.Message, false);
            break;
        }
        case CommandKind::Game: {
            const GameCommandResult r =
                hooks.Game ? hooks.Game(c.Words) : GameCommandResult{false, "the game runs no such command here"};
            if (!r.Ok) Fail(c, r.Message.empty() ? "the command failed" : r.Message, true);
            break;
        }
        case CommandKind::Quit:
            if (hooks.Quit) hooks.Quit();
            Finish();
            break;
    }
}

bool ScriptDriver::Continue() {
    const ScriptCommand& c = *active->Command;
    const double elapsed = Now() - active->StartTime;
    switch (c.Kind) {
        case CommandKind::Frames:
            // `frames 3` keeps three calls of Pump waiting, and the fourth moves on; `frames 0`
            // does not wait at all.
            if (active->FramesLeft == 0) return false;
            --active->FramesLeft;
            return true;
        case CommandKind::Wait:
            return elapsed < c.Seconds - kTimeEpsilon;
        case CommandKind::Stick:
            if (elapsed < c.Seconds - kTimeEpsilon) return true;
            world.Service<InputSystem>().SetStickOverride(std::nullopt);
            return false;
        case CommandKind::Until: {
            // The condition is tested before the time, so it may still come true on the last
            // frame, and a timeout of 0 gives it one try.
            const Condition::Result r = Evaluate(*c.Check);
            if (r.Held) return false;
            if (elapsed < c.Seconds - kTimeEpsilon) return true;
            std::string detail = "timed out after " + Seconds(c.Seconds) + " s, ";
            detail += r.PathExists ? "actual " + DumpCompact(r.Actual) : r.Reason;
            Fail(c, detail, true);
            return false;
        }
        default:
            return false;
    }
}

Condition::Result ScriptDriver::Evaluate(const Condition& condition) {
    // Only the provider the path reads from is asked: `until` evaluates every frame.
    const std::string& root = condition.Path().Root();
    nlohmann::ordered_json partial = nlohmann::ordered_json::object();
    // If the tree has nothing under that name, partial stays an empty object and the condition
    // reports its path as missing.
    if (auto v = world.Service<StateTree>().Build(root)) partial[root] = std::move(*v);
    return condition.Evaluate(partial);
}

void ScriptDriver::Check(const ScriptCommand& c) {
    const Condition::Result r = Evaluate(*c.Check);
    if (r.Held) return;
    // Without a value to show, the reason stands alone; otherwise the actual value comes first and
    // the reason, if there is one, follows in brackets.
    if (!r.PathExists) {
        Fail(c, r.Reason, true);
        return;
    }
    std::string detail = "actual " + DumpCompact(r.Actual);
    if (!r.Reason.empty()) detail += " (" + r.Reason + ")";
    Fail(c, detail, true);
}

void ScriptDriver::Dump(const ScriptCommand& c) {
    const std::filesystem::path file = script.Resolve(c.Argument);
    std::error_code ec;
    // An error here is not looked at, because opening the file then fails and is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << DumpPretty(world.Service<StateTree>().Build()) << '\n';
    if (!out) Fail(c, "cannot write " + file.string(), false);
}

void ScriptDriver::Fail(const ScriptCommand& c, const std::string& detail, bool fatal) {
    // The order matters: the failure is counted and reported before Finish, so the summary
    // includes it and comes last.
    ++failures;
    Say(script.Name() + ":" + std::to_string(c.Line) + ": " + c.Text + " failed: " + detail, true);
    if (fatal) Finish();
}

void ScriptDriver::Finish() {
    // Later calls do nothing, so the summary is written once.
    if (finished) return;
    finished = true;
    active.reset();
    std::ostringstream summary;
    summary << script.Name() << ": ";
    if (badScript) {
        summary << "not run, " << Count(static_cast<int64_t>(script.Errors().size()), "error");
    } else {
        summary << (failures ? "FAILED" : "passed") << ", " << commandsRun << " of "
                << Count(static_cast<int64_t>(script.Commands().size()), "command") << ", " << Count(checks, "check")
                << ", " << Count(failures, "failure") << ", "
                << Count(world.GetTime().FrameCount() - startFrame, "frame") << ", " << Seconds(Now() - startTime)
                << " s simulated";
    }
    Say(summary.str(), false);
}

void ScriptDriver::Say(const std::string& message, bool isError) {
    // Messages are kept in report wherever else they go; the log is used only when no output
    // stream was given.
    report.push_back(message);
    if (options.Out) {
        *options.Out << message << '\n';
    } else if (isError) {
        Log::Error(message);
    } else {
        Log::Info(message);
    }
}

}  // namespace hideout
