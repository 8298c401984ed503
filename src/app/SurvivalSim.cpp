/*
 * Plays batches of Survival matches without drawing, with an automatic player in the player's
 * place, and judges the game by the results. Run waits for the scene, picks the mode rows and
 * calls PlayOne for each match, one after another in the same world. Each call returns a Match
 * record, and these are summed by row into RowTotals. From the totals come the checks, the printed
 * table and the optional JSON report, and the checks decide the exit code. The steps depend on
 * that order, since the rows can be read only once the game data is ready.
 */
#include "app/SurvivalSim.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <ostream>
#include <vector>

#include "app/SimTools.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalAutoPlayer.h"
#include "gameplay/survival/SurvivalMainScene.h"
#include "platform/automation/StateTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {

using Json = sim::Json;
using sim::Fixed;

// The record of one match, filled by PlayOne. LoseCause stays empty unless the match ended lost,
// and Hung marks one cut off by the time limit.
struct Match {
    int Index = 0, Row = 0;
    std::string Mode;
    std::string Result = "none";
    std::string LoseCause;
    // SecondsPlayed counts scaled game time within the Playing phase; MatchSeconds is unscaled
    // time from the start of the match to its end, other phases included.
    double SecondsPlayed = 0, MatchSeconds = 0;
    int Collectors = 0, ItemsNeeded = 0, Delivered = 0, ByPlayer = 0, ByBots = 0;
    int CollectorsLost = 0, MonsterCatches = 0, Revivals = 0;
    double LongestStuck = 0;
    std::string StuckBot;
    sim::FrameStats Frames;
    std::vector<std::string> Errors;
    bool Hung = false;
};

// Sums over the matches of one row. Avg turns a sum into a mean per match, and WinRate is a
// fraction from 0 to 1, which the reports multiply by 100 for display. Both give 0 for a row
// without matches.
struct RowTotals {
    int Row = 0;
    std::string Mode;
    int Matches = 0, Wins = 0, Caught = 0, TimeUp = 0, Revivals = 0;
    double SecondsPlayed = 0, Delivered = 0, ByPlayer = 0, ByBots = 0, Lost = 0, Catches = 0;
    double WinRate() const { return Matches ? static_cast<double>(Wins) / Matches : 0; }
    double Avg(double sum) const { return Matches ? sum / Matches : 0; }
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The rows asked for: one (by number or name) or every playable one (not coming soon, its scene
// and item pool there).
std::vector<int> Rows(GameManagerSurvivorZuro& gm, const std::string& row, std::string& why) {
    // Needs the mode catalogue to be loaded, which is why Run calls this only after the scene is
    // ready.
    const auto& modes = StaticDataManagerZuro::Ins->ModeData->Data;
    std::vector<int> rows;
    if (Lower(row) == "all") {
        for (int i = 0; i < static_cast<int>(modes.size()); ++i)
            if (modes[static_cast<size_t>(i)].UnlockPrice >= 0 && gm.ModeUnavailableReason(i).empty())
                rows.push_back(i);
        if (rows.empty()) why = "no mode row can be played";
        return rows;
    }
    // The number is compared as text, so "3" finds row 3 but "03" does not. Names are compared
    // without regard to case.
    for (int i = 0; i < static_cast<int>(modes.size()); ++i)
        if (std::to_string(i) == row || Lower(modes[static_cast<size_t>(i)].ModeName) == Lower(row)) rows.push_back(i);
    if (rows.empty()) {
        why = "no mode row '" + row + "' (0 to " + std::to_string(modes.size() - 1) + ", a mode's name, or all)";
    } else if (const std::string reason = gm.ModeUnavailableReason(rows.front()); !reason.empty()) {
        why = "mode row " + row + " cannot be played: " + reason;
        // Emptied so that the caller has one test for failure: an empty list, with the reason in
        // `why`.
        rows.clear();
    }
    return rows;
}

// The bot or monster with the longest stretch without progress so far this match.
void WatchStuck(const GameManagerSurvivorZuro& gm, Match& m) {
    auto look = [&](const Component& bot, const ProgressWatch& watch, const std::string& name, std::string_view what) {
        // The record spans all bots and monsters of the match. A tie keeps the earlier holder, and
        // the description below is built only when the record is broken, not on every frame.
        if (watch.LongestStuckSeconds() <= m.LongestStuck) return;
        m.LongestStuck = watch.LongestStuckSeconds();
        // Taken in the frame in which the record grows. While the same bot stays stuck this is
        // refreshed, so the text ends up with the last place and target of the longest stretch.
        const Vector3 at = bot.GetTransform().Position(), to = watch.Target();
        m.StuckBot = name + " (" + std::string(what) + " at " + Fixed(at.x) + ", " + Fixed(at.z) + " towards " +
                     Fixed(to.x) + ", " + Fixed(to.z) + ")";
    };
    // The cast gives null for a collector that is not a bot and for an empty handle, and both are
    // passed over.
    for (const auto& h : gm.Collectors())
        if (const auto* bot = dynamic_cast<const BotCollectorControllerZuro*>(h.Get()))
            look(*bot, bot->Progress(), bot->Name(), EnumName(bot->Intent()));
    for (const auto& h : gm.SeekerBots())
        if (const BotSeekerControllerZuro* monster = h.Get())
            look(*monster, monster->Progress(), "Monster", EnumName(monster->Intent()));
}

Json ToJson(const Match& m) {
    Json j;
    j["match"] = m.Index;
    j["row"] = m.Row;
    j["mode"] = m.Mode;
    j["result"] = m.Result;
    // JSON null, not an empty string, when the match was not lost.
    j["loseCause"] = m.LoseCause.empty() ? Json() : Json(m.LoseCause);
    j["secondsPlayed"] = m.SecondsPlayed;
    j["matchSeconds"] = m.MatchSeconds;
    j["collectors"] = m.Collectors;
    j["itemsNeeded"] = m.ItemsNeeded;
    j["itemsDelivered"] = m.Delivered;
    j["deliveredByPlayer"] = m.ByPlayer;
    j["deliveredByBots"] = m.ByBots;
    j["collectorsLost"] = m.CollectorsLost;
    j["monsterCatches"] = m.MonsterCatches;
    j["revivals"] = m.Revivals;
    j["longestStuckSeconds"] = m.LongestStuck;
    j["stuckBot"] = m.StuckBot;
    j["frameMicros"] = m.Frames.ToJson();
    j["errors"] = m.Errors;
    j["hung"] = m.Hung;
    return j;
}

// Plays one match from the play button to leaving the game and returns its record. It steps the
// world until the match is won, finally lost or over the time limit, and also appends its frame
// times to `allFrames` for the percentiles over the whole run.
Match PlayOne(World& world, GameManagerSurvivorZuro& gm, sim::FrameTimer& timer, int row, int index, double dt,
              std::vector<double>& allFrames) {
    Match m;
    m.Index = index;
    m.Row = row;
    // Created before the match is started, so that errors logged during the start are collected as
    // well.
    LogCapture capture;
    // Every match a regular one: past the first match's tutorial.
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) progress->SetTutorialStep(5);
    gm.TurnOnOffMode(true);
    gm.OnPlayButtonClick(row);
    const FrameClock& time = world.GetTime();
    const double start = time.UnscaledTimeD();
    std::vector<double> frames;
    // Room for 200 seconds at 60 steps a second; a longer match only makes the vector grow.
    frames.reserve(12000);
    for (;;) {
        // The phase is read on both sides of the step, so only frames that begin and end in
        // Playing add to the time played. The frame that enters the phase and the one that leaves
        // it are not counted.
        const SurvivalPhase before = gm.Phase();
        frames.push_back(timer.Step(dt));
        if (gm.Phase() == SurvivalPhase::Playing && before == SurvivalPhase::Playing)
            m.SecondsPlayed += time.DeltaTimeD();
        WatchStuck(gm, m);
        if (gm.Phase() == SurvivalPhase::Won) break;
        if (gm.Phase() == SurvivalPhase::Lost) {
            // The first time the player is caught, the match is revived and goes on; the second
            // time it is lost. Running out of time ends it at once. This relies on Revival raising
            // the count that Revivals returns.
            if (gm.LoseCause() == GameManagerSurvivorZuro::LoseCaught && gm.Revivals() < 1) {
                gm.Revival();
                continue;
            }
            break;
        }
        // Ends a match that reaches neither Won nor Lost, which would otherwise keep this loop
        // running forever.
        if (time.UnscaledTimeD() - start > SurvivalSim::MatchLimit) {
            m.Hung = true;
            break;
        }
    }
    m.Mode = gm.CurMode() ? gm.CurMode()->ModeName : "";
    // Hung is tested first because such a match is in neither end phase and would otherwise be
    // reported as lost.
    m.Result = m.Hung ? "hung" : gm.Phase() == SurvivalPhase::Won ? "win" : "lose";
    if (gm.Phase() == SurvivalPhase::Lost)
        m.LoseCause = gm.LoseCause() == GameManagerSurvivorZuro::LoseCaught ? "caught" : "timeUp";
    m.MatchSeconds = time.UnscaledTimeD() - start;
    m.Collectors = gm.NumPlayerSpawn();
    m.ItemsNeeded = gm.NumItemToCollect();
    m.Delivered = gm.NumItemCollected();
    if (const PlayerControllerSurvivalZuro* p = gm.player.Get()) m.ByPlayer = p->Delivered();
    for (const auto& h : gm.Collectors())
        if (const auto* bot = dynamic_cast<const BotCollectorControllerZuro*>(h.Get())) m.ByBots += bot->Delivered();
    m.CollectorsLost = gm.CollectorsLost();
    for (const auto& h : gm.SeekerBots())
        if (const BotSeekerControllerZuro* monster = h.Get()) m.MonsterCatches += monster->Catches();
    m.Revivals = gm.Revivals();
    allFrames.insert(allFrames.end(), frames.begin(), frames.end());
    m.Frames = sim::FrameStats::Of(frames);
    // At most five errors are kept for each match, which keeps the report readable when one error
    // repeats on every frame.
    for (const std::string& e : capture.Errors())
        if (m.Errors.size() < 5) m.Errors.push_back(e);
    gm.OnLeaveGame();
    // Stepped directly and not through the timer, so the frame after leaving is in no frame
    // statistics.
    world.Step(dt);
    return m;
}

}  // namespace

// Returns 0 when every check passes, 1 when one fails or the game never gets ready, 2 when no row
// can be played as asked, and 3 when the JSON report cannot be written.
int SurvivalSim::Run(World& world, const SurvivalSimOptions& o, std::ostream& out, std::ostream& err) {
    world.Service<RenderSystem>().SetDrawing(false);
    sim::FrameTimer timer(world);
    // Gives loading at most 1800 steps, which is 30 seconds of game time at 60 steps a second, and
    // stops as soon as the scene is ready.
    for (int i = 0; i < 60 * 30 && !SurvivalMainScene::IsReady(); ++i) world.Step(o.FixedDt);
    GameManagerSurvivorZuro* gm = GameManagerSurvivorZuro::Ins;
    if (!gm || !SurvivalMainScene::IsReady()) {
        err << "hideout sim: the game did not get ready to play (the log says why)\n";
        return 1;
    }
    std::string why;
    const std::vector<int> rows = Rows(*gm, o.Row, why);
    if (rows.empty()) {
        err << "hideout sim: --row: " << why << "\n";
        return 2;
    }
    // One automatic player serves all the matches; it is created once here and removed after the
    // last.
    GameObject* autoObject = world.CreateGameObject("Automatic Player");
    auto* autoPlayer = autoObject->AddComponent<SurvivalAutoPlayer>();
    // The callback holds a bare pointer to the component, so it has to be unregistered before the
    // object is destroyed, as is done after the last match.
    world.Service<StateTree>().Register("autoPlayer", [autoPlayer] {
        return Json{{"plan", std::string(SurvivalAutoPlayer::PlanName(autoPlayer->CurrentPlan()))}};
    });

    std::vector<Match> matches;
    std::vector<double> allFrames;
    const int total = o.Matches * static_cast<int>(rows.size());
    for (int row : rows)
        for (int k = 0; k < o.Matches; ++k) {
            // The index is the number of matches already finished, so it runs on across the rows:
            // with 10 matches a row, the second row starts at match 10.
            matches.push_back(PlayOne(world, *gm, timer, row, static_cast<int>(matches.size()), o.FixedDt, allFrames));
            if (o.ProgressBar) sim::Bar(err, static_cast<int>(matches.size()), total);
        }
    if (o.ProgressBar) err << "\n";
    world.Service<StateTree>().Unregister("autoPlayer");
    world.Destroy(autoObject);

    // --- totals ------------------------------------------------------------------------------------
    std::vector<RowTotals> byRow;
    // Sets only the row and its name, leaving the sums at zero. The order of `rows` is kept, and
    // the comparison of neighbouring rows below depends on it.
    for (int row : rows)
        byRow.push_back({row, StaticDataManagerZuro::Ins->ModeData->Data[static_cast<size_t>(row)].ModeName});
    double longest = 0, frameMax = 0;
    std::string longestBot;
    int errors = 0, hung = 0;
    for (const Match& m : matches) {
        // The search cannot fail, because each match was played on a row from the list that
        // `byRow` was built from.
        RowTotals& t = *std::find_if(byRow.begin(), byRow.end(), [&](const RowTotals& r) { return r.Row == m.Row; });
        ++t.Matches;
        t.Wins += m.Result == "win";
        t.Caught += m.LoseCause == "caught";
        t.TimeUp += m.LoseCause == "timeUp";
        t.Revivals += m.Revivals;
        t.SecondsPlayed += m.SecondsPlayed;
        t.Delivered += m.Delivered;
        t.ByPlayer += m.ByPlayer;
        t.ByBots += m.ByBots;
        t.Lost += m.CollectorsLost;
        t.Catches += m.MonsterCatches;
        // A tie stays with the earlier match.
        if (m.LongestStuck > longest) {
            longest = m.LongestStuck;
            longestBot = m.StuckBot + " in match " + std::to_string(m.Index);
        }
        // Counts matches, not error lines: a match with four errors adds one.
        errors += !m.Errors.empty();
        hung += m.Hung;
        frameMax = std::max(frameMax, m.Frames.Max);
    }

    std::vector<sim::Check> checks;
    checks.push_back({"no bot or monster stuck with a target", Fixed(longest) + " s",
                      "< " + Fixed(StuckLimit, 0) + " s", longest < StuckLimit});
    checks.push_back(
        {"no match ends by an error", std::to_string(errors + hung) + " matches", "0", errors + hung == 0});
    // The last row that had enough matches to be judged; null until there is one.
    const RowTotals* previous = nullptr;
    for (const RowTotals& t : byRow) {
        // Too few matches say little about a win rate. Such a row gets no rate check and is not
        // used as the measure for the next row either.
        if (t.Matches < QualityMatches) continue;
        checks.push_back({"win rate of row " + std::to_string(t.Row) + " '" + t.Mode + "'",
                          Fixed(100 * t.WinRate()) + " %",
                          Fixed(100 * MinWinRate, 0) + " to " + Fixed(100 * MaxWinRate, 0) + " %",
                          t.WinRate() >= MinWinRate && t.WinRate() <= MaxWinRate});
        // Rows are expected to get harder in list order, so a win rate may not rise: 50 % followed
        // by 45 % passes, 45 % followed by 50 % fails, and equal rates pass.
        if (previous)
            checks.push_back({"row " + std::to_string(t.Row) + " no easier than row " + std::to_string(previous->Row),
                              Fixed(100 * t.WinRate()) + " %", "<= " + Fixed(100 * previous->WinRate()) + " %",
                              t.WinRate() <= previous->WinRate()});
        // The pointer stays valid because nothing is added to `byRow` after this point.
        previous = &t;
    }
    const bool pass = sim::AllPass(checks);

    // --- the table ---------------------------------------------------------------------------------
    out << "Survival sim: " << matches.size() << " matches, seed " << o.Seed << ", row " << o.Row << "\n";
    out << "row  mode             matches  wins  win rate  caught  time up  played s  delivered  by player  "
           "by bots  lost  catches  revivals\n";
    for (const RowTotals& t : byRow) {
        // setw holds only for the next value, so each column sets its own, while left and right
        // alignment last until changed. The percent sign follows its number outside the width,
        // making that column ten characters wide.
        out << std::left << std::setw(5) << t.Row << std::setw(17) << t.Mode << std::right << std::setw(7) << t.Matches
            << std::setw(6) << t.Wins << std::setw(9) << Fixed(100 * t.WinRate()) << "%" << std::setw(8) << t.Caught
            << std::setw(9) << t.TimeUp << std::setw(10) << Fixed(t.Avg(t.SecondsPlayed)) << std::setw(11)
            << Fixed(t.Avg(t.Delivered), 2) << std::setw(11) << Fixed(t.Avg(t.ByPlayer), 2) << std::setw(9)
            << Fixed(t.Avg(t.ByBots), 2) << std::setw(6) << Fixed(t.Avg(t.Lost), 2) << std::setw(9)
            << Fixed(t.Avg(t.Catches), 2) << std::setw(10) << t.Revivals << "\n";
    }
    // The percentiles are taken over the pooled frames of all matches, not averaged from the
    // figures of each match, so long matches weigh more.
    out << "frame logic (every frame of every match): p50 " << Fixed(sim::Percentile(allFrames, 0.5)) << " us, p99 "
        << Fixed(sim::Percentile(allFrames, 0.99)) << " us, max " << Fixed(frameMax) << " us\n";
    out << "longest time a bot or monster had a target and made no progress: " << Fixed(longest, 2) << " s"
        << (longestBot.empty() ? "" : " (" + longestBot + ")") << "\n";
    sim::PrintChecks(out, checks);
    for (const Match& m : matches)
        for (const std::string& e : m.Errors) out << "  match " << m.Index << ": " << e << "\n";

    // Written after the table is printed, so the results are still on the output when the file
    // cannot be written.
    if (o.Json) {
        Json j;
        j["mode"] = "survival";
        j["seed"] = o.Seed;
        j["row"] = o.Row;
        Json list = Json::array();
        for (const Match& m : matches) list.push_back(ToJson(m));
        j["matches"] = std::move(list);
        Json totals;
        Json rowsJson = Json::array();
        for (const RowTotals& t : byRow)
            rowsJson.push_back({{"row", t.Row},
                                {"mode", t.Mode},
                                {"matches", t.Matches},
                                {"wins", t.Wins},
                                {"winRate", t.WinRate()},
                                {"caught", t.Caught},
                                {"timeUp", t.TimeUp},
                                {"avgSecondsPlayed", t.Avg(t.SecondsPlayed)},
                                {"avgItemsDelivered", t.Avg(t.Delivered)},
                                {"avgDeliveredByPlayer", t.Avg(t.ByPlayer)},
                                {"avgDeliveredByBots", t.Avg(t.ByBots)},
                                {"avgCollectorsLost", t.Avg(t.Lost)},
                                {"avgMonsterCatches", t.Avg(t.Catches)},
                                {"revivals", t.Revivals}});
        totals["rows"] = std::move(rowsJson);
        totals["longestStuckSeconds"] = longest;
        totals["matchesWithErrors"] = errors;
        totals["matchesHung"] = hung;
        totals["frameMicros"] = {
            {"p50", sim::Percentile(allFrames, 0.5)}, {"p99", sim::Percentile(allFrames, 0.99)}, {"max", frameMax}};
        j["totals"] = std::move(totals);
        j["checks"] = sim::ChecksJson(checks);
        j["pass"] = pass;
        // A failed write returns 3 whether or not the checks passed.
        if (!sim::WriteJson(*o.Json, j, err)) return 3;
    }
    return pass ? 0 : 1;
}

}  // namespace hideout
