// The only file that includes CLI11 (it costs seconds of compile time per file).
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include <re2/re2.h>

#include "app/ExitCodes.h"
#include "app/HuntTour.h"
#include "app/ModelGallery.h"
#include "app/SurvivalTour.h"

namespace hideout {

namespace {

// The whole of `text` as a number; none for junk, trailing characters or a value out of range.
std::optional<double> ParseNumber(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    // from_chars also reads "inf" and "nan", which isfinite turns away; a NaN would otherwise slip
    // through range checks written with < and >. Comparing the end pointer refuses "5s", where the
    // 5 alone was read, and empty text fails with an error code.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes decimal digits alone: for an unsigned type from_chars accepts no minus sign, so "-1" is
// refused instead of wrapping to a huge value. 18446744073709551616, one above the largest value,
// gives an out-of-range error and so none.
std::optional<uint64_t> ParseWholeNumber(const std::string& text) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

}  // namespace

// Works in two passes: CLI11 fills the bound variables, then the blocks below check them and carry
// them into `o`. The blocks depend on their order, as later ones read or replace what earlier ones
// set. After a returned exit code `o` may be half filled, so it must not be used to start a run.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& o, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{"Hideout: a casual 3D hide-and-seek game.", "hideout"};
    // The version text stands here and again in the CallForVersion handler, which prints its own
    // copy; change both together.
    app.set_version_flag("--version", "hideout 0.1");
    app.footer(
        "Exit codes: 0 ok, 1 a script expectation failed, 2 bad usage or script, 3 data directory unusable,\n"
        "4 bad game data, 5 no graphics. See docs/running.md and docs/automation.md.");

    // Numbers are read as text and checked below, so a bad one is answered in plain words.
    std::string window;
    // CLI11 keeps references to these locals and writes to them during app.parse, so they must be
    // declared at this level and live until then. Whether an option was given is asked of its
    // option pointer afterwards.
    std::string dataDir, script, screenshot, assets, seed, seconds, fixedDt;
    // Flags are bound straight to the fields of `o`, so one that is not given leaves the default
    // from AppOptions.
    app.add_flag("--headless", o.Headless, "Run without a window: null renderer and audio, fixed time step");
    app.add_option("--data-dir", dataDir, "Folder for progress, logs and analytics (default: $XDG_DATA_HOME/hideout)");
    auto* seedOpt = app.add_option("--seed", seed,
                                   "Seed of the run's random numbers (default: from the clock); a seeded "
                                   "headless run repeats exactly");
    auto* scriptOpt = app.add_option("--script", script, "Run an automation script (see docs/automation.md)");
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after this many seconds (more than 0)");
    auto* fixedDtOpt =
        app.add_option("--fixed-dt", fixedDt, "Time step of headless frames in seconds, 0.001 to 0.1 (default 1/60)");
    auto* shotOpt = app.add_option("--screenshot", screenshot,
                                   "Render the last frame offscreen into a PNG and exit (a window run with "
                                   "--script writes its own last frame)");
    app.add_option("--window", window, "Window size WxH in pixels (default 540x960; portrait sizes allowed)");
    auto* assetsOpt = app.add_option("--assets", assets, "Asset folder (default: the one beside the program)");
    // emplace() puts an empty string into the optional so that CLI11 has something to bind to. The
    // optional is therefore set before anything is parsed, and must be reset below when the option
    // was not given.
    auto* clockOpt =
        app.add_option("--clock", o.Clock.emplace(),
                       "Start of the simulated wall clock in headless runs, e.g. 2026-12-23T10:00:00+01:00");
    app.add_flag("--quiet", o.Quiet, "No ordinary log lines on the console (errors still show)");
    app.add_flag("--fps", o.ShowFps,
                 "Frame times (median and 95th percentile of the last 2 s) on screen and in the log every 2 s; "
                 "headless: for the whole run at its end");
    app.add_flag("--no-frame-cap", o.NoFrameCap,
                 "In a window: no vsync and no frame-rate pacing, every frame as fast as it goes");
    app.add_flag("--ui-gallery", o.UiGallery, "Show every interface widget (with --screenshot: a picture of it)");
    app.add_flag("--gallery", o.Gallery, "Show every character, monster, box and prop (with --screenshot: offscreen)");
    app.add_flag("--sounds", o.Sounds, "Play every sound effect and the music in turn, then stop");
    app.add_flag("--cheat", o.Cheat, "Development switch: full currencies and everything unlocked (not saved)");
    app.add_flag("--sandbox", o.Sandbox, "The movement test map: walk, orbit the camera, 20 wandering bots");
    // CLI11 converts this number itself, so "--tour abc" ends as a ParseError; whether the number
    // has a map is checked after parsing.
    int tour = 0;
    auto* tourOpt =
        app.add_option("--tour", tour,
                       "Walk round a map (1 to 5: the Survival maps, 6: the Hunt house; with --screenshot: offscreen)");
    std::string survival;
    auto* survivalOpt = app.add_option("--survival", survival,
                                       "Play a Survival match of MODE (a mode row or its name), no home screen");
    std::string screensDir, contactSheet;
    auto* screensOpt = app.add_option("--screens", screensDir,
                                      "Write pictures of every screen, portrait and landscape, to DIR and stop");
    // needs() makes CLI11 refuse this option without --screens, so no check of the pair is wanted
    // below.
    app.add_option("--contact-sheet", contactSheet, "With --screens: where the sheet of all pictures goes")
        ->needs(screensOpt);
    app.add_option("--text-size", o.ScreensTextSize, "With --screens: the player's text size in percent")
        ->check(CLI::IsMember({100, 125, 150}))
        ->needs(screensOpt);
    std::string huntRole;
    // expected(0, 1) makes the role optional. A bare --hunt leaves huntRole empty while huntOpt
    // still counts as given, which is how it differs from no --hunt at all.
    auto* huntOpt =
        app.add_option("--hunt", huntRole,
                       "The game's main scene with a Hunt match as hider or seeker (no role: no match until "
                       "a script's 'hunt start')")
            ->expected(0, 1);
    std::string remoteConfig;
    auto* remoteOpt = app.add_option("--remote-config", remoteConfig,
                                     "Remote-configuration values: a JSON object file (default: "
                                     "<data dir>/remote_config.json)");
    app.add_flag("--remote-config-broken", o.RemoteConfigBroken,
                 "Make the analytics and remote-configuration SDKs fail their dependency check");

    // Each subcommand has its own --data-dir variable, so the folder may stand before or after the
    // subcommand's name. With "--data-dir A prefs --data-dir B" the inner one, B, wins.
    auto* prefs = app.add_subcommand("prefs", "Print or edit the saved key-value store (a QA tool)");
    std::string prefsDir;
    prefs->add_option("--data-dir", prefsDir, "Folder holding progress.db");
    // As with the clock, emplace() gives CLI11 a string to write to. These optionals say whether
    // an option was given only after the resets in the prefs block, so read them only when
    // PrefsCommand is true.
    auto* setOpt = prefs->add_option("--set", o.PrefsSet.emplace(), "Write one entry: KEY=VALUE");
    auto* typeOpt = prefs->add_option("--type", o.PrefsType.emplace(),
                                      "Type of the value for --set: int, float or string (default: the stored "
                                      "key's type; required for a new key)");
    auto* delOpt = prefs->add_option("--delete", o.PrefsDelete.emplace(), "Delete one entry");

    auto* sim = app.add_subcommand("sim", "Play whole matches headless with the automatic player and report");
    sim->add_option("--mode", o.SimMode, "The mode played")->check(CLI::IsMember({"hunt", "survival"}));
    sim->add_option("--row", o.SimRow,
                    "Survival: the mode row played (its number or name), or all: every playable row in turn "
                    "(default all)");
    sim->add_option("--role", o.SimRole, "The automatic player's role, or one drawn per match")
        ->check(CLI::IsMember({"hider", "seeker", "random"}));
    // Both ends of the range are allowed; 0 is refused during parsing and ends as bad usage.
    sim->add_option("--matches", o.SimMatches, "How many matches (default 10; Survival: per row)")
        ->check(CLI::Range(1, 100000));
    uint64_t simSeed = 1;
    sim->add_option("--seed", simSeed, "Seed of the run (default 1): a seeded sim repeats exactly");
    std::string simJson;
    auto* simJsonOpt = sim->add_option("--json", simJson, "Write the matches, totals and checks as JSON to this file");
    std::string simDir;
    sim->add_option("--data-dir", simDir, "Folder for the sim's progress and log (default: a fresh temporary one)");

    auto* notifications =
        app.add_subcommand("notifications", "List the pending local notifications of a data folder (a QA tool)");
    std::string notificationsDir;
    notifications->add_option("--data-dir", notificationsDir, "Folder holding notifications.json");

    // CLI11 reports help and version requests by throwing, and those types derive from ParseError.
    // Their handlers must stay ahead of the general one, or --help would be reported as bad usage
    // with exit code 2 instead of 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return exitcode::Ok;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return exitcode::Ok;
    } catch (const CLI::CallForVersion&) {
        out << "hideout 0.1\n";
        return exitcode::Ok;
    } catch (const CLI::ParseError& e) {
        err << "hideout: " << e.what() << "\nRun 'hideout --help' for the options.\n";
        return exitcode::BadUsage;
    }

    if (!window.empty()) {
        const re2::RE2 re("([0-9]{2,5})x([0-9]{2,5})");
        // FullMatch covers the whole text, so "540x960px" fails, and at most five digits always
        // fit an int. On a match the two groups are written straight to the width and height.
        if (!re2::RE2::FullMatch(window, re, &o.WindowWidth, &o.WindowHeight)) {
            err << "hideout: --window expects WxH, for example 540x960, not '" << window << "'\n";
            return exitcode::BadUsage;
        }
        // The pattern alone lets 99x99 and 99999x99999 through; this holds each side to 160 to
        // 8192, both included.
        if (o.WindowWidth < 160 || o.WindowHeight < 160 || o.WindowWidth > 8192 || o.WindowHeight > 8192) {
            err << "hideout: --window sizes must be between 160 and 8192 pixels\n";
            return exitcode::BadUsage;
        }
    }
    if (*seedOpt) {
        o.Seed = ParseWholeNumber(seed);
        if (!o.Seed) {
            err << "hideout: --seed must be a whole number from 0 to 18446744073709551615, not '" << seed << "'\n";
            return exitcode::BadUsage;
        }
    }
    if (*secondsOpt) {
        o.Seconds = ParseNumber(seconds);
        // Text that is no number leaves o.Seconds empty and gets the extra hint in the message; a
        // number such as -1 or 0 gets the message without it.
        if (!o.Seconds || *o.Seconds <= 0) {
            err << "hideout: --seconds must be greater than 0" << (o.Seconds ? "" : " (a number of seconds)")
                << ", not '" << seconds << "'\n";
            return exitcode::BadUsage;
        }
    }
    if (*fixedDtOpt) {
        const auto dt = ParseNumber(fixedDt);
        // Both ends are allowed. Junk and NaN have already become none in ParseNumber, so the
        // comparisons see a finite number.
        if (!dt || *dt < 0.001 || *dt > 0.1) {
            err << "hideout: --fixed-dt must be between 0.001 and 0.1 seconds, not '" << fixedDt << "'\n";
            return exitcode::BadUsage;
        }
        o.FixedDt = *dt;
    }
    if (*scriptOpt) o.Script = script;
    if (*shotOpt) o.Screenshot = screenshot;
    // A picture is taken offscreen: render, write, exit. Only a script driving a window keeps the
    // window (it ends by itself and the picture is the window's own last frame).
    if (o.Screenshot && !(o.Script && !o.Headless)) {
        // A screenshot alone, or one with --script and --headless, comes here; --script without
        // --headless does not and keeps its window.
        o.Headless = true;
        // A length is filled in only when nothing else ends the run: "--seconds 3" stays 3, and a
        // script ends by itself. This needs --seconds and --script to be stored already.
        if (!o.Seconds && !o.Script) o.Seconds = o.Gallery ? ModelGallery::ScreenshotSeconds : ScreenshotSeconds;
    }
    if (*tourOpt) {
        // A number is good when either tour class knows it, so a new map has to be known to one of
        // them. The numbers in the message are fixed text and must be kept in step.
        if (!HuntTour::Has(tour) && !SurvivalTour::Has(tour)) {
            err << "hideout: --tour " << tour << ": the Survival maps (1 to 5) and the Hunt house (6) have a tour\n";
            return exitcode::BadUsage;
        }
        o.Tour = tour;
        // Its picture is taken offscreen after a few simulated seconds.
        if (*shotOpt) {
            o.Headless = true;
            // Asks the option rather than o.Seconds, because the screenshot block may have filled
            // that in already. With "--tour 6 --screenshot a.png" it holds the general 10 seconds
            // by now and is replaced by the Hunt tour's own length, while a given --seconds stays.
            if (!*secondsOpt)
                o.Seconds = HuntTour::Has(tour) ? HuntTour::ScreenshotSeconds : SurvivalTour::ScreenshotSeconds;
        }
    }
    if (*survivalOpt) {
        // Reads o.Tour, so this must come after the tour block. Only an empty mode is refused
        // here; whether the mode exists is not checked.
        if (survival.empty() || o.Tour || o.Sandbox || o.Gallery || o.UiGallery) {
            err << "hideout: --survival needs a mode and goes alone (not with --tour, --sandbox or a gallery)\n";
            return exitcode::BadUsage;
        }
        o.Survival = survival;
    }
    if (*huntOpt) {
        if (!huntRole.empty() && huntRole != "hider" && huntRole != "seeker") {
            err << "hideout: --hunt takes hider or seeker, not '" << huntRole << "'\n";
            return exitcode::BadUsage;
        }
        // An empty role is stored too: o.Hunt then holds an empty string, which is not the same as
        // holding nothing.
        o.Hunt = huntRole;
    }
    o.SimCommand = sim->parsed();
    if (o.SimCommand) {
        o.Headless = true;
        // A sim has a seed even when none is asked for: without its own --seed this is 1, not a
        // value from the clock.
        o.Seed = simSeed;
        if (*simJsonOpt) o.SimJson = simJson;
        // Replaces the local dataDir, which reaches o.DataDir at the very end; without a folder of
        // its own the sim keeps the one given before its name, if any.
        if (!simDir.empty()) dataDir = simDir;
    }
    if (*assetsOpt) o.Assets = assets;
    // Drops the placeholder string made for binding, so that an unset clock reads as none.
    if (!*clockOpt) o.Clock.reset();
    if (*remoteOpt) o.RemoteConfigFile = remoteConfig;
    // The screens' pictures are rendered offscreen like every other picture run.
    if (*screensOpt) {
        o.ScreensDir = screensDir;
        o.Headless = true;
    }
    o.ContactSheet = contactSheet;
    o.NotificationsCommand = notifications->parsed();
    // The subcommand's own folder comes first, then the one given before its name. If both are
    // empty the path stays empty.
    if (o.NotificationsCommand) o.NotificationsDataDir = notificationsDir.empty() ? dataDir : notificationsDir;
    o.PrefsCommand = prefs->parsed();
    if (o.PrefsCommand) {
        // These resets must run before the test for --set together with --delete. Both optionals
        // were filled for binding, so without the resets even a plain "hideout prefs" would be
        // refused as using both.
        if (!*setOpt) o.PrefsSet.reset();
        if (!*delOpt) o.PrefsDelete.reset();
        if (!*typeOpt) {
            o.PrefsType.reset();
        } else if (*o.PrefsType != "int" && *o.PrefsType != "float" && *o.PrefsType != "string") {
            err << "hideout prefs: --type must be int, float or string, not '" << *o.PrefsType << "'\n";
            return exitcode::BadUsage;
        }
        if (o.PrefsSet && o.PrefsDelete) {
            err << "hideout prefs: use --set or --delete, not both\n";
            return exitcode::BadUsage;
        }
        dataDir = prefsDir.empty() ? dataDir : prefsDir;
    }
    // Stored last because the sim and prefs blocks may have replaced dataDir.
    o.DataDir = dataDir;
    return std::nullopt;
}

}  // namespace hideout
