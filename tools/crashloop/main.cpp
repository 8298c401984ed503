// crashloop [--trials N] [--dir DIR] [--seed S] [--verbose]
//
// Kills a game that writes progress (ProgressWriter) with SIGKILL at random moments, N times, and
// after each kill checks the store: it opens without being moved aside, passes SQLite's integrity
// check, and holds every action acknowledged before the kill (an action in flight may have landed
// whole or not at all, never in part). The next game must then load exactly that. Most trials go
// on with the same store; every tenth starts from none, so first starts are killed too.
// Exit code 0 when every trial held, 1 at the first that did not (with what was wrong).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ProgressState.h"
#include "ProgressWriter.h"
#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Json.h"
#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;
using namespace hideout;

namespace {

struct Options {
    int Trials = 100;
    fs::path Dir;
    uint64_t Seed = 1;
    bool Verbose = false;
};

struct Trial {
    std::optional<ProgressState> Loaded;
    std::optional<ProgressState> Acked, InFlight;
    uint64_t AckedSeq = 0, Actions = 0;
    std::string Error;
};

// Reads the report lines of one trial; `lastAckedIntent` keeps each intent until its ack.
void ReadLines(const std::string& text, Trial& t) {
    std::istringstream in(text);
    std::optional<ProgressState> pending;
    uint64_t pendingSeq = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2) continue;
        const std::string rest = line.substr(2);
        if (line[0] == 'L') {
            t.Loaded = ProgressState::FromLine(rest);
            t.Acked = t.Loaded;
        } else if (line[0] == 'I') {
            std::istringstream fields(rest);
            fields >> pendingSeq;
            std::string state;
            std::getline(fields, state);
            pending = ProgressState::FromLine(state);
            t.InFlight = pending;
            ++t.Actions;
        } else if (line[0] == 'A') {
            if (std::stoull(rest) == pendingSeq && pending) {
                t.Acked = pending;
                t.AckedSeq = pendingSeq;
                t.InFlight.reset();
            }
        } else if (line[0] == 'E') {
            t.Error = rest;
        }
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string answer;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            auto* s = static_cast<std::string*>(out);
            if (!s->empty()) *s += "; ";
            *s += values[0] ? values[0] : "null";
            return 0;
        },
        &answer, nullptr);
    sqlite3_close(db);
    return answer;
}

// The skin and mode names of the shipped catalogues, as the writer's game saves them.
bool CatalogueNames(std::vector<std::string>& skins, std::string& mode) {
    std::string error;
    const Resources resources;
    const auto skinDoc = LoadJsonResource(resources, "data/SkinDatabase", error);
    const auto modeDoc = LoadJsonResource(resources, "data/ModeDatabase", error);
    if (!skinDoc || !modeDoc) return false;
    for (const auto& row : (*skinDoc)["Data"]) skins.push_back(row.value("Name", ""));
    mode = (*modeDoc)["Data"][0].value("ModeName", "");
    return !skins.empty() && !mode.empty();
}

int Fail(int trial, const std::string& what) {
    std::cerr << "crashloop: trial " << trial << ": " << what << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--trials" && i + 1 < argc)
            o.Trials = std::atoi(argv[++i]);
        else if (a == "--dir" && i + 1 < argc)
            o.Dir = argv[++i];
        else if (a == "--seed" && i + 1 < argc)
            o.Seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--verbose")
            o.Verbose = true;
        else {
            std::cerr << "usage: crashloop [--trials N] [--dir DIR] [--seed S] [--verbose]\n";
            return 2;
        }
    }
    if (o.Trials <= 0) {
        std::cerr << "crashloop: --trials must be at least 1\n";
        return 2;
    }
    const bool ownDir = o.Dir.empty();
    if (ownDir) o.Dir = fs::temp_directory_path() / ("hideout-crashloop-" + std::to_string(::getpid()));
    Log::SetConsole(false);
    std::vector<std::string> skins;
    std::string mode;
    if (!CatalogueNames(skins, mode)) {
        std::cerr << "crashloop: cannot read the shipped catalogues\n";
        return 2;
    }

    std::mt19937_64 random(o.Seed);
    std::optional<ProgressState> saved;  // what the last check found in the store
    uint64_t acked = 0, startKills = 0, actionKills = 0, inFlightLanded = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int trial = 1; trial <= o.Trials; ++trial) {
        if (trial == 1 || trial % 10 == 0) {
            fs::remove_all(o.Dir);
            saved.reset();
        }
        fs::create_directories(o.Dir);
        int fds[2];
        if (pipe(fds) != 0) return Fail(trial, "no pipe");
        const uint64_t seed = random();
        const pid_t child = fork();
        if (child < 0) return Fail(trial, "cannot fork");
        if (child == 0) {
            close(fds[0]);
            ProgressWriter::Run(o.Dir, seed, fds[1]);
        }
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        // A third of the kills fall in the first milliseconds (opening, the first writes), the
        // rest anywhere in the first few hundred actions.
        const int delayUs =
            random() % 3 == 0 ? static_cast<int>(random() % 10000) : static_cast<int>(random() % 250000);
        std::string report;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
        char buf[65536];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fds[0], POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()));
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n > 0) report.append(buf, static_cast<size_t>(n));
            if (n == 0) break;  // the game ended by itself
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        fcntl(fds[0], F_SETFL, 0);
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        if (!WIFSIGNALED(status))
            return Fail(trial, "the game stopped by itself (exit " + std::to_string(WEXITSTATUS(status)) + ")");

        Trial t;
        ReadLines(report, t);
        if (!t.Error.empty()) return Fail(trial, t.Error);
        if (t.Loaded && saved && !(*t.Loaded == *saved))
            return Fail(trial, "the game loaded " + t.Loaded->ToLine() + ", the store held " + saved->ToLine());
        (t.Loaded ? actionKills : startKills) += 1;

        // The store after the kill.
        const fs::path file = o.Dir / KeyValueStore::FileName;
        ProgressState now;
        {
            KeyValueStore store;
            LogCapture log;
            const StoreOpenStatus opened = store.Open(o.Dir);
            if (!opened) return Fail(trial, "the store does not open: " + opened.Error);
            if (opened.MovedAside)
                return Fail(trial, "the store was moved aside as damaged: " +
                                       (log.Errors().empty() ? std::string("?") : log.Errors().front()));
            now = ProgressState::Read(store, skins, mode);
        }
        const std::string integrity = IntegrityCheck(file);
        if (integrity != "ok") return Fail(trial, "integrity check: " + integrity);
        const std::optional<ProgressState> before = t.Acked ? t.Acked : saved;
        const bool keptAcked = before ? now == *before : true;
        const bool landedInFlight = t.InFlight && now == *t.InFlight;
        if (!keptAcked && !landedInFlight) {
            std::string what = "the store holds " + now.ToLine() + "; acknowledged " +
                               (before ? before->ToLine() : std::string("nothing"));
            if (t.InFlight) what += ", in flight " + t.InFlight->ToLine();
            return Fail(trial, what);
        }
        if (landedInFlight && !keptAcked) ++inFlightLanded;
        acked += t.AckedSeq;
        saved = now;
        if (o.Verbose)
            std::cout << "trial " << trial << ": killed after " << delayUs / 1000.0 << " ms, " << t.AckedSeq
                      << " actions acknowledged, store " << now.ToLine() << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "crashloop: " << o.Trials << " trials, all held: every store opened, passed the integrity check and "
              << "kept every acknowledged action (" << acked << " in all; " << startKills
              << " kills before the progress was loaded, " << actionKills << " during actions, " << inFlightLanded
              << " with the action in flight landed whole) in " << static_cast<int>(seconds) << " s\n";
    if (ownDir) fs::remove_all(o.Dir);
    return 0;
}
