/*
 * Plays a series of Hunt matches without drawing, with an automatic player in the human's place,
 * and judges the results against limits. Run waits for the game to be ready, then steps each match
 * to its end or to a time limit and stores a Match record. The records are summed into RoleTotals
 * by role, and those sums feed the checks, the printed table and the optional JSON. It returns 0
 * when every check passes, 1 when one fails or the game never got ready, and 3 when the JSON could
 * not be written.
 */
#include "app/HuntSim.h"

#include "app/SimTools.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntAutoPlayer.h"
#include "gameplay/hunt/HuntScreens.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/automation/StateTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {

using Json = sim::Json;
using sim::Fixed;
using sim::Percentile;

// One match's record. WatchStuck updates the stuck fields during play, and Run fills in the
// results once the match is over. HuntSeconds counts game time in the Playing phase, while
// MatchSeconds is unscaled time from the start of the match.
struct Match {
    int Index = 0;
    TeamZuro Role = TeamZuro::Hider;
    std::string Result = "none";
    int LoseCause = -1;
    double HuntSeconds = 0, MatchSeconds = 0;
    int Hiders = 0, FoundByPlayer = 0, FoundBySeekerBots = 0, Revivals = 0;
    double LongestStuck = 0;
    std::string StuckBot;
    sim::FrameStats Frames;
    std::vector<std::string> Errors;
    bool Hung = false;
};

// Sums over the matches of one role. The helpers return 0 when there were no matches, so an
// unplayed role can still be written to the JSON.
struct RoleTotals {
    int Matches = 0, Wins = 0, Revivals = 0;
    double HuntSeconds = 0, FoundByPlayer = 0, FoundBySeekerBots = 0, SeekerShare = 0;
    double WinRate() const { return Matches ? static_cast<double>(Wins) / Matches : 0; }
    double Avg(double sum) const { return Matches ? sum / Matches : 0; }
};

// The bot with the longest stretch without progress so far this match.
void WatchStuck(const GameManagerHuntZuro& gm, Match& m) {
    auto look = [&](const BaseBotControllerZuro& bot) {
        // The description is built at the moment a new record is set, so position, intent and
        // target belong to that moment. A tie keeps the earlier bot.
        if (bot.LongestStuckSeconds() > m.LongestStuck) {
            m.LongestStuck = bot.LongestStuckSeconds();
            const Vector3 at = bot.GetTransform().Position(), to = bot.WatchedTarget();
            m.StuckBot = bot.BotName() + " (" + std::string(EnumName(bot.Intent())) + " at " + Fixed(at.x) + ", " +
                         Fixed(at.z) + " towards " + Fixed(to.x) + ", " + Fixed(to.z) + ")";
        }
    };
    for (const HiderBotControllerZuro* b : gm.Hiders()) look(*b);
    for (const SeekerBotControllerZuro* b : gm.Seekers()) look(*b);
}

Json ToJson(const Match& m) {
    Json j;
    j["match"] = m.Index;
    j["role"] = m.Role == TeamZuro::Hider ? "hider" : "seeker";
    j["result"] = m.Result;
    j["loseCause"] = m.LoseCause;
    j["secondsPlayed"] = m.HuntSeconds;
    j["matchSeconds"] = m.MatchSeconds;
    j["hiders"] = m.Hiders;
    j["foundByPlayer"] = m.FoundByPlayer;
    j["foundBySeekerBots"] = m.FoundBySeekerBots;
    j["revivals"] = m.Revivals;
    j["longestStuckSeconds"] = m.LongestStuck;
    j["stuckBot"] = m.StuckBot;
    j["frameMicros"] = m.Frames.ToJson();
    j["errors"] = m.Errors;
    j["hung"] = m.Hung;
    return j;
}

}  // namespace

int HuntSim::Run(World& world, const HuntSimOptions& o, std::ostream& out, std::ostream& err) {
    world.Service<RenderSystem>().SetDrawing(false);
    sim::FrameTimer timer(world);
    GameObject* autoObject = world.CreateGameObject("Automatic Player");
    auto* autoPlayer = autoObject->AddComponent<HuntAutoPlayer>();
    world.Service<StateTree>().Register("autoPlayer", [autoPlayer] {
        return Json{{"plan", std::string(HuntAutoPlayer::PlanName(autoPlayer->CurrentPlan()))},
                    {"struck", autoPlayer->StruckCount()}};
    });

    // Up to 1800 steps of loading, which is 30 simulated seconds at a step of 1/60. The manager is
    // fetched only afterwards, since it may come into being during these steps.
    for (int i = 0; i < 60 * 30 && !GameManagerHuntZuro::IsReadyToPlay(); ++i) world.Step(o.FixedDt);
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm || !GameManagerHuntZuro::IsReadyToPlay()) {
        err << "hideout sim: the game did not get ready to play (the log says why)\n";
        return 1;
    }

    // Roles come from a generator of their own, so drawing them takes no numbers from the world's,
    // and the same seed repeats the same sequence of roles. Any role other than hider or seeker
    // leads to a draw.
    Random roles(o.Seed ^ 0x9E3779B97F4A7C15ull);
    LogCapture capture;
    std::vector<Match> matches;
    std::vector<double> allFrames;
    const FrameClock& time = world.GetTime();
    for (int k = 0; k < o.Matches; ++k) {
        Match m;
        m.Index = k;
        m.Role = o.Role == "hider"    ? TeamZuro::Hider
                 : o.Role == "seeker" ? TeamZuro::Seeker
                                      : (roles.Value() <= 0.5f ? TeamZuro::Hider : TeamZuro::Seeker);
        // Cleared before the start, so errors logged while a match is being set up count towards
        // that match.
        capture.Clear();
        gm->StartMatch(m.Role);
        const double start = time.UnscaledTimeD();
        double huntStart = -1, huntTime = 0;
        std::vector<double> frames;
        frames.reserve(8000);
        for (;;) {
            const HuntPhase before = gm->Phase();
            frames.push_back(timer.Step(o.FixedDt));
            if (gm->Phase() == HuntPhase::Playing) {
                if (huntStart < 0) huntStart = time.TimeD();
                // A step counts only if the phase was Playing both before and after it. The step
                // that enters the phase and the one that leaves it add nothing, so 100 Playing
                // frames in a row count as 99 steps.
                if (before == HuntPhase::Playing) huntTime += time.DeltaTimeD();
            }
            WatchStuck(*gm, m);
            if (gm->Phase() == HuntPhase::Ended) {
                // The automatic player takes one revival per match, and only after a loss with
                // cause 0. The loop then carries on with the same match, its frames and its clock.
                if (gm->Result() == HuntResult::Lose && gm->LoseCause() == 0 && gm->Revivals() < 1) {
                    gm->Revival();
                    // As the lose screen does after its video.
                    HuntScreens::Close(world, UIConfigKesto::Lose);
                    continue;
                }
                break;
            }
            // Measured in unscaled time, so a slowed or stopped game clock cannot keep a match
            // going for ever. The end of the match is tested first, so one that ends on this very
            // step is not marked as hung.
            if (time.UnscaledTimeD() - start > MatchLimit) {
                m.Hung = true;
                break;
            }
        }
        m.Result = m.Hung ? "hung" : std::string(EnumName(gm->Result()));
        m.LoseCause = gm->LoseCause();
        m.HuntSeconds = huntTime;
        m.MatchSeconds = time.UnscaledTimeD() - start;
        m.Hiders = gm->NumHiders();
        m.FoundByPlayer = gm->FoundByPlayer();
        m.FoundBySeekerBots = gm->FoundByBots();
        m.Revivals = gm->Revivals();
        allFrames.insert(allFrames.end(), frames.begin(), frames.end());
        m.Frames = sim::FrameStats::Of(frames);
        // Five messages are kept per match, which bounds the report when an error repeats each
        // frame.
        for (const std::string& e : capture.Errors())
            if (m.Errors.size() < 5) m.Errors.push_back(e);
        matches.push_back(std::move(m));
        gm->OnLeaveGame();
        // One step between matches lets the game act on the leaving before StartMatch is called
        // again.
        world.Step(o.FixedDt);
        if (o.ProgressBar) sim::Bar(err, k + 1, o.Matches);
    }
    if (o.ProgressBar) err << "\n";
    // The registered function holds a raw pointer to the automatic player, so it has to go before
    // the object is destroyed.
    world.Service<StateTree>().Unregister("autoPlayer");
    world.Destroy(autoObject);

    // --- totals ------------------------------------------------------------------------------------
    RoleTotals byRole[2];
    double longest = 0;
    std::string longestBot;
    int errors = 0, hung = 0;
    double frameMax = 0;
    for (const Match& m : matches) {
        // Index 1 is hider and 0 is seeker, the same order as the names array further down.
        RoleTotals& t = byRole[m.Role == TeamZuro::Hider ? 1 : 0];
        ++t.Matches;
        t.Wins += m.Result == "win";
        t.Revivals += m.Revivals;
        t.HuntSeconds += m.HuntSeconds;
        t.FoundByPlayer += m.FoundByPlayer;
        t.FoundBySeekerBots += m.FoundBySeekerBots;
        // Capped at 1, so finds beyond the number of hiders do not raise the average; a match with
        // no hiders adds 0. The average is taken per match, not over all hiders: 1 of 2 and 8 of 8
        // give 0.75, not 0.9.
        t.SeekerShare += m.Hiders ? std::min(1.0, static_cast<double>(m.FoundBySeekerBots) / m.Hiders) : 0;
        if (m.LongestStuck > longest) {
            longest = m.LongestStuck;
            longestBot = m.StuckBot + " in match " + std::to_string(m.Index);
        }
        // Counts matches that logged an error, not the messages themselves.
        errors += !m.Errors.empty();
        hung += m.Hung;
        frameMax = std::max(frameMax, m.Frames.Max);
    }

    std::vector<sim::Check> checks;
    checks.push_back({"no bot stuck with a target", Fixed(longest) + " s", "< " + Fixed(StuckLimit, 0) + " s",
                      longest < StuckLimit});
    checks.push_back(
        {"no match ends by an error", std::to_string(errors + hung) + " matches", "0", errors + hung == 0});
    const char* names[2] = {"seeker", "hider"};
    for (int r = 1; r >= 0; --r) {
        const RoleTotals& t = byRole[r];
        // With too few matches the rate says little, so the check is left out of the list rather
        // than failed. Both win rate limits are inclusive.
        if (t.Matches < QualityMatches) continue;
        checks.push_back({std::string("win rate as ") + names[r], Fixed(100 * t.WinRate()) + " %",
                          Fixed(100 * MinWinRate, 0) + " to " + Fixed(100 * MaxWinRate, 0) + " %",
                          t.WinRate() >= MinWinRate && t.WinRate() <= MaxWinRate});
    }
    // Taken from hider matches alone.
    if (byRole[1].Matches >= QualityMatches) {
        const double share = byRole[1].Avg(byRole[1].SeekerShare);
        checks.push_back({"hiders the seeker bot finds (hider matches)", Fixed(100 * share) + " %",
                          ">= " + Fixed(100 * MinSeekerShare, 0) + " %", share >= MinSeekerShare});
    }
    const bool pass = sim::AllPass(checks);

    // --- the table ---------------------------------------------------------------------------------
    out << "Hunt sim: " << matches.size() << " matches, seed " << o.Seed << ", role " << o.Role << "\n";
    out << "role     matches  wins  win rate  hunt s  found by player  found by seeker bot  bot share  revivals\n";
    for (int r = 1; r >= 0; --r) {
        const RoleTotals& t = byRole[r];
        if (!t.Matches) continue;
        // A width applies to the next item only, so each percent sign follows its number without
        // padding.
        out << std::left << std::setw(9) << names[r] << std::right << std::setw(7) << t.Matches << std::setw(6)
            << t.Wins << std::setw(9) << Fixed(100 * t.WinRate()) << "%" << std::setw(8) << Fixed(t.Avg(t.HuntSeconds))
            << std::setw(17) << Fixed(t.Avg(t.FoundByPlayer), 2) << std::setw(21)
            << Fixed(t.Avg(t.FoundBySeekerBots), 2) << std::setw(10) << Fixed(100 * t.Avg(t.SeekerShare)) << "%"
            << std::setw(10) << t.Revivals << "\n";
    }
    out << "frame logic (every frame of every match): p50 " << Fixed(Percentile(allFrames, 0.5)) << " us, p99 "
        << Fixed(Percentile(allFrames, 0.99)) << " us, max " << Fixed(frameMax) << " us\n";
    out << "longest time a bot had a target and made no progress: " << Fixed(longest, 2) << " s"
        << (longestBot.empty() ? "" : " (" + longestBot + ")") << "\n";
    sim::PrintChecks(out, checks);
    for (const Match& m : matches)
        for (const std::string& e : m.Errors) out << "  match " << m.Index << ": " << e << "\n";

    if (o.Json) {
        Json j;
        j["mode"] = "hunt";
        j["seed"] = o.Seed;
        j["role"] = o.Role;
        Json list = Json::array();
        for (const Match& m : matches) list.push_back(ToJson(m));
        j["matches"] = std::move(list);
        Json totals;
        for (int r = 1; r >= 0; --r) {
            const RoleTotals& t = byRole[r];
            // Both roles are written, even one without matches, so a reader of the JSON finds the
            // same keys after every run.
            totals[names[r]] = {{"matches", t.Matches},
                                {"wins", t.Wins},
                                {"winRate", t.WinRate()},
                                {"avgSecondsPlayed", t.Avg(t.HuntSeconds)},
                                {"avgFoundByPlayer", t.Avg(t.FoundByPlayer)},
                                {"avgFoundBySeekerBots", t.Avg(t.FoundBySeekerBots)},
                                {"seekerBotShare", t.Avg(t.SeekerShare)},
                                {"revivals", t.Revivals}};
        }
        totals["longestStuckSeconds"] = longest;
        totals["matchesWithErrors"] = errors;
        totals["matchesHung"] = hung;
        totals["frameMicros"] = {
            {"p50", Percentile(allFrames, 0.5)}, {"p99", Percentile(allFrames, 0.99)}, {"max", frameMax}};
        j["totals"] = std::move(totals);
        j["checks"] = sim::ChecksJson(checks);
        j["pass"] = pass;
        // A failed write takes precedence over the verdict, so 3 is returned even if the checks
        // passed.
        if (!sim::WriteJson(*o.Json, j, err)) return 3;
    }
    return pass ? 0 : 1;
}

}  // namespace hideout
