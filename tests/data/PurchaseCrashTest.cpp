// Kill -9 at random moments of a purchase loop (PurchaseCrashChild) and read what was saved: every
// purchase is one store transaction, so the progress must always balance — no gems or coins gone
// without their item, no item or video counted without its payment, nothing worn that is not
// owned. HIDEOUT_CRASH_TRIALS sets the number of trials (200 by default).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "DataFixture.h"
#include "data/ModeSaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the child
// runs with the test's own environment.
extern char** environ;

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

namespace {

// Seed writes these balances and Check starts its sums from them, so both must use the same
// constants. They also have to cover the child's whole loop: a purchase refused for lack of gems
// or coins makes the child exit with 4.
constexpr int kStartGems = 100000;
constexpr int kStartCoins = 100000;
const DateTime kNoon = DateTime::FromLocal(2026, 12, 23, 12, 0, 0);

// What the saved progress says against what it paid. Empty when it balances.
struct Ledger {
    std::vector<std::string> Problems;
    // Purchases found made (items owned beyond the defaults, videos counted, modes unlocked).
    int Actions = 0;
};

// Works the balances out again from what is owned: start with the seeded amounts, subtract the
// price of every item found, add the gems paid by videos, and compare with the saved balances. It
// relies on items being bought the way the child buys them; a Bean unlocked by videos, for
// example, would be reported as a problem.
Ledger Check(const KeyValueStore& kv, const StaticDataManagerZuro& data) {
    Ledger out;
    int gems = kStartGems, coins = kStartCoins;
    std::vector<std::string> owned;
    const auto& skins = data.SkinData->Data;
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinDataZuro& s = skins[i];
        // Row 0 is owned from the start, so a missing key reads as 1 for it and as 0 for the
        // others.
        const bool has = kv.GetInt(s.Name, i == 0 ? 1 : 0) > 0;
        const int videos = kv.GetInt(s.Name + "_VideoNum", 0);
        if (has) owned.push_back(s.Name);
        if (has && i != 0) ++out.Actions;
        out.Actions += videos;
        // Row 0 and skins outside the shop have no price to account for, but when owned they still
        // count for the check of what is worn.
        if (i == 0 || !s.IsInShop) continue;
        if (s.Type == SkinTypeZuro::Bean && has) gems -= s.GemPrice;
        if (s.Type == SkinTypeZuro::Blocky && has) coins -= DynamicDataManagerZuro::RollPrice;
        // Each video pays its gems at once, even before the skin is unlocked, so the gems follow
        // the count and not the ownership.
        if (s.Type == SkinTypeZuro::Critter) {
            gems += videos * DynamicDataManagerZuro::SkinVideoGems;
            // Owned and "enough videos" must agree, and the count may not pass the price. With a
            // price of 3, these are problems: 2 videos and owned, 3 and locked, 4 either way.
            if (has != (videos >= s.VideoPrice) || videos > s.VideoPrice)
                out.Problems.push_back(s.Name + ": " + std::to_string(videos) + " of " + std::to_string(s.VideoPrice) +
                                       " videos but " + (has ? "owned" : "locked"));
        } else if (videos != 0) {
            out.Problems.push_back(s.Name + ": videos counted towards a skin never watched for");
        }
    }
    const auto& boxes = data.BoxData->Data;
    std::vector<std::string> ownedBoxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // As with skins, box 0 is the default one and costs nothing; every other owned box must
        // have cost one roll.
        if (kv.GetInt(boxes[i].Name, i == 0 ? 1 : 0) <= 0) continue;
        ownedBoxes.push_back(boxes[i].Name);
        if (i != 0) {
            coins -= DynamicDataManagerZuro::RollPrice;
            ++out.Actions;
        }
    }
    for (const ModeDataZuro& m : data.ModeData->Data) {
        // "O" is used here for a mode without a saved record, and such a mode falls back to the
        // catalogue's DefaultUnlock. Any other text must parse; if it does not, the mode counts as
        // locked and the text is reported.
        const std::string text = kv.GetString(m.ModeName, "O");
        std::string error;
        const auto record = ModeSaveData::FromJson(text, error);
        const bool unlocked = text == "O" ? m.DefaultUnlock : record && record->Unlock;
        if (text != "O" && !record) out.Problems.push_back(m.ModeName + ": unreadable record " + text);
        if (unlocked && !m.DefaultUnlock) {
            gems -= m.UnlockPrice;
            ++out.Actions;
        }
    }
    // A missing balance reads as the seeded amount, so it balances only if the purchases found add
    // up to no change.
    if (const int saved = kv.GetInt("NumGem", kStartGems); saved != gems)
        out.Problems.push_back("gems: saved " + std::to_string(saved) + ", paid for " + std::to_string(gems));
    if (const int saved = kv.GetInt("NumCoin", kStartCoins); saved != coins)
        out.Problems.push_back("coins: saved " + std::to_string(saved) + ", paid for " + std::to_string(coins));
    // The store keeps the worn item by name, so the name is looked up among the owned names
    // collected above.
    auto wornOwned = [&](const char* key, const std::vector<std::string>& names) {
        if (!kv.HasKey(key)) return;  // killed before the first load's defaults landed
        const std::string worn = kv.GetString(key, "");
        if (std::find(names.begin(), names.end(), worn) == names.end())
            out.Problems.push_back(std::string(key) + ": \"" + worn + "\" is worn but not owned");
    };
    wornOwned("CurSkin", owned);
    wornOwned("CurBox", ownedBoxes);
    return out;
}

// Writes both balances in one commit, before any world loads the folder. ASSERT_TRUE returns from
// this function only, so a caller carries on after a failure here.
void Seed(const std::filesystem::path& dir) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(dir));
    KeyValueStore::Transaction tx(kv);
    kv.SetInt("NumGem", kStartGems);
    kv.SetInt("NumCoin", kStartCoins);
    ASSERT_TRUE(tx.Commit());
}

struct Trial {
    bool Killed = false;   // ended by the kill, not by finishing its loop
    long LoopMicros = -1;  // from "done", when it finished
    std::string Failure;   // the child did not get ready, or exited with an error
};

// Runs the child on `dir`; kills it `killAfter` after it is ready (never, when negative).
Trial RunChild(const std::filesystem::path& dir, std::chrono::microseconds killAfter) {
    // The child is started with its standard output on a pipe, which carries "ready" and "done"
    // back, and its standard error in a file. Every outcome is returned as a Trial; nothing is
    // asserted here, because worker threads call this too.
    Trial t;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {false, -1, "no pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added: the write end is first copied onto
    // standard output, and only then are both original descriptors closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const std::string log = (dir / "child.err").string();
    // The log goes into the trial's own folder, which must exist by now, so children running side
    // by side do not share a file.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = HIDEOUT_CRASH_CHILD, dataDir = dir.string(), assets = HIDEOUT_TEST_ASSETS;
    // posix_spawn takes non-const char pointers and a list ended by nullptr. The three strings are
    // named locals so that these pointers stay valid during the call.
    char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dataDir.c_str()),
                    const_cast<char*>(assets.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ);
    // The parent's copy of the write end is closed next. If it stayed open, the pipe could never
    // report its end to the reads below.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return {false, -1, "cannot start " + program};
    }
    std::string out;
    // Reads into the shared `out` until the word is there, the pipe ends or nothing arrives for
    // timeoutMs; the limit applies to each wait, not to the total. Since `out` is kept between
    // calls, a single read that brings "ready" and "done" together also satisfies the second call.
    auto readUntil = [&](const std::string& word, int timeoutMs) {
        char buf[256];
        pollfd p{pipeFds[0], POLLIN, 0};
        while (out.find(word) == std::string::npos && ::poll(&p, 1, timeoutMs) > 0) {
            const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out.find(word) != std::string::npos;
    };
    if (!readUntil("ready\n", 20000)) t.Failure = "never got ready: " + out;
    if (t.Failure.empty() && killAfter.count() >= 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);  // our own child, by its id
    }
    // The child writes its "done" line with one short write, so the number arrives together with
    // the word.
    readUntil("done", 20000);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    // A child that finished before the kill keeps its id until waitpid collects it. The late
    // signal then has no effect, and the status says it exited, so Killed stays false.
    t.Killed = WIFSIGNALED(status);
    // The 5 skips "done " to reach the number: "done 5300" gives 5300. Without that line
    // LoopMicros stays -1.
    if (const size_t at = out.find("done "); at != std::string::npos) t.LoopMicros = std::atol(out.c_str() + at + 5);
    if (t.Failure.empty() && !t.Killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        t.Failure = "exited with " + std::to_string(WEXITSTATUS(status)) + ": " + out;
    return t;
}

class PurchaseCrash : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed must be saved before the world opens the folder, so that the first load already
        // finds the balances.
        Seed(scratch.path);
        catalogues = std::make_unique<DataWorld>(scratch.path, kNoon);
        ASSERT_TRUE(catalogues->Load());
    }
    const StaticDataManagerZuro& Data() const { return *catalogues->statics; }

    // Declared before `catalogues` so that it is destroyed after it: the world goes first, then
    // the folder it works on.
    TempFolder scratch;
    std::unique_ptr<DataWorld> catalogues;
};

}  // namespace

TEST_F(PurchaseCrash, TheLedgerFindsEveryKindOfHalfDonePurchase) {
    // A consistent state: one of each purchase, made through the store.
    DynamicDataManagerZuro& store = *catalogues->dynamic;
    ASSERT_EQ(store.BuySkinWithGems(2), DynamicDataManagerZuro::PurchaseResult::Done);
    ASSERT_EQ(store.RewardSkinVideo(18), DynamicDataManagerZuro::PurchaseResult::Done);
    ASSERT_EQ(store.BuyRoll(true, 3), DynamicDataManagerZuro::PurchaseResult::Done);
    ASSERT_EQ(store.UnlockMode(1), DynamicDataManagerZuro::PurchaseResult::Done);
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> tamper;
    };
    const Case cases[] = {
        {"nothing changed", [](KeyValueStore&) {}},
        {"gems taken, skin not given", [](KeyValueStore& kv) { kv.SetInt("NumGem", kv.GetInt("NumGem") - 15); }},
        {"skin given unpaid", [](KeyValueStore& kv) { kv.SetInt("Sunny Bean", 1); }},
        {"roll coins taken, no box", [](KeyValueStore& kv) { kv.SetInt("NumCoin", kv.GetInt("NumCoin") - 2000); }},
        {"box given, roll unpaid", [](KeyValueStore& kv) { kv.SetInt("Trash Can", 1); }},
        {"video counted without its gem", [](KeyValueStore& kv) { kv.SetInt("Fluffnub_VideoNum", 2); }},
        {"mode unlocked unpaid",
         [](KeyValueStore& kv) { kv.SetString("Pumpkin Farm", R"({"Unlock":true,"NumWin":0,"NumLose":0})"); }},
        {"worn but not owned", [](KeyValueStore& kv) { kv.SetString("CurSkin", "Golden Bot"); }},
    };
    KeyValueStore& kv = catalogues->Store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore::Transaction tx(kv);  // rolled back after each case
        c.tamper(kv);
        // Check reads the same store while the transaction is open, so it sees the tampered value
        // although it is never committed.
        const Ledger ledger = Check(kv, Data());
        // Only the first case may balance. Each of the others changes one key, and Check must
        // report at least one problem for it.
        EXPECT_EQ(ledger.Problems.empty(), std::string(c.what) == "nothing changed")
            << (ledger.Problems.empty() ? "" : ledger.Problems[0]);
    }
}

TEST_F(PurchaseCrash, AKillAtAnyMomentLeavesEveryPurchaseWholeOrNotMadeAtAll) {
    const char* env = std::getenv("HIDEOUT_CRASH_TRIALS");
    // atoi gives 0 for text that is not a number, and max turns that into one trial, so the
    // results below are never empty.
    const int trials = env ? std::max(1, std::atoi(env)) : 200;

    // How long the whole loop takes when nothing stops it: the kills are aimed over that span.
    TempFolder calibration;
    // The unstopped run gets a folder of its own, because it leaves everything bought.
    Seed(calibration.path);
    const Trial full = RunChild(calibration.path, std::chrono::microseconds(-1));
    ASSERT_TRUE(full.Failure.empty()) << full.Failure;
    ASSERT_GT(full.LoopMicros, 0);
    KeyValueStore finished;
    ASSERT_TRUE(finished.Open(calibration.path));
    // The finished run must balance too; otherwise Check and the child would disagree about prices
    // and every later loss would mean nothing.
    const Ledger whole = Check(finished, Data());
    ASSERT_TRUE(whole.Problems.empty()) << whole.Problems[0];
    const int allActions = whole.Actions;

    // Guards the two lists, killPoints and killed, which all workers write. The trial counter is
    // atomic and needs no lock.
    std::mutex m;
    std::vector<std::string> losses, failures;
    std::vector<int> killPoints;
    int killed = 0;
    std::atomic<int> next{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 rng(seed);
        // The delays reach 120% of the measured time: for a loop of 50000 microseconds, 0 to
        // 60000. This covers the end of the loop even when a run is slower, at the cost of some
        // children finishing first.
        std::uniform_int_distribution<long> delay(0, full.LoopMicros * 6 / 5);
        // Each next++ claims one number, so no trial runs twice whatever the number of threads.
        for (int i = next++; i < trials; i = next++) {
            const std::filesystem::path dir = scratch.path / ("trial-" + std::to_string(i));
            std::filesystem::create_directories(dir);
            Seed(dir);
            const Trial t = RunChild(dir, std::chrono::microseconds(delay(rng)));
            Ledger ledger;
            {
                // The inner scope ends the store's life before its folder is removed.
                KeyValueStore kv;
                ledger = kv.Open(dir) ? Check(kv, Data()) : Ledger{{"the store did not open"}, 0};
            }
            std::filesystem::remove_all(dir);
            std::lock_guard lock(m);
            if (!t.Failure.empty()) failures.push_back(t.Failure);
            if (!ledger.Problems.empty()) losses.push_back("trial " + std::to_string(i) + ": " + ledger.Problems[0]);
            killed += t.Killed ? 1 : 0;
            killPoints.push_back(ledger.Actions);
        }
    };
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned k = 0; k < threads; ++k) pool.emplace_back(worker, 1234u + k);
    // The workers hold references to this function's locals, so all must be joined before the
    // results are read or the locals go away.
    for (auto& th : pool) th.join();

    std::sort(killPoints.begin(), killPoints.end());
    std::printf(
        "purchase crash loop: %d trials, %d killed mid-loop, %d finished; kills landed after %d to %d of %d "
        "purchases (median %d); losses: %zu\n",
        trials, killed, trials - killed, killPoints.front(), killPoints.back(), allActions,
        killPoints[killPoints.size() / 2], losses.size());
    // The message is built only when the expectation fails, so failures[0] is not touched on an
    // empty list. The same holds for the losses below.
    EXPECT_TRUE(failures.empty()) << failures.size() << " children failed, the first: " << failures[0];
    EXPECT_TRUE(losses.empty()) << losses.size() << " losses, the first: " << losses[0];
    // The kills must really fall inside the loop, or the test proves nothing.
    EXPECT_GT(killed, trials / 2);
}
