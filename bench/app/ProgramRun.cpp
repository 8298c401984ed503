/*
 * Starts a program with its stderr on a pipe and its stdout discarded, then alternates between
 * reading that pipe and sampling the child's memory until the pipe closes. Only then does it reap
 * the child, which yields the exit code and the kernel's peak memory. Find and FindAll search the
 * collected lines and return pointers into the result, valid only while that result lives and its
 * lines stay unchanged.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

extern char** environ;

namespace hideout::bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// RssAnon and RssFile of a process in MiB (0 when it has gone).
void SampleMemory(pid_t pid, double& anon, double& file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        double* peak = line.starts_with("RssAnon:") ? &anon : line.starts_with("RssFile:") ? &file : nullptr;
        // Both labels are eight characters long, so the number starts after them; it is in kB, and
        // 204800 becomes 200 MiB. Keeping the maximum makes the caller's variables running peaks,
        // untouched when the process has no such lines.
        if (peak) *peak = std::max(*peak, std::atof(line.c_str() + 8) / 1024.0);
    }
}

}  // namespace

const TimedLine* ProgramRunResult::Find(const std::string& needle) const {
    for (const TimedLine& l : Lines)
        if (l.Text.find(needle) != std::string::npos) return &l;
    return nullptr;
}

std::vector<const TimedLine*> ProgramRunResult::FindAll(const std::string& needle) const {
    std::vector<const TimedLine*> found;
    for (const TimedLine& l : Lines)
        if (l.Text.find(needle) != std::string::npos) found.push_back(&l);
    return found;
}

ProgramRunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment) {
    ProgramRunResult result;
    // The child's environment: ours with the given entries replacing those of the same name.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        env[entry.substr(0, entry.find('='))] = entry;
    }
    for (const std::string& entry : environment) env[entry.substr(0, entry.find('='))] = entry;
    std::vector<std::string> envStrings;
    for (auto& [name, entry] : env) envStrings.push_back(entry);
    std::vector<char*> envp, argv;
    // The pointers are taken only once envStrings is complete, since a growing vector moves its
    // strings and would leave them dangling. The same order holds for the arguments below.
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or the read below would never see the end
    // of the stream.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return result;
    }

    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        // The 5 ms limit keeps memory sampled while the child is silent; a peak shorter than the
        // gap between samples can be missed.
        const int ready = poll(&p, 1, 5);
        SampleMemory(pid, result.PeakAnonMib, result.PeakFileMib);
        if (ready <= 0) continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the child closed its end: it has ended
        // Lines completed by the same read share one arrival time. An unfinished line waits in
        // pending for its newline.
        const double at = MsSince(start);
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            result.Lines.push_back({at, pending.substr(0, nl)});
            pending.erase(0, nl + 1);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so earlier runs do not raise its peak. Linux
    // gives ru_maxrss in KiB.
    wait4(pid, &status, 0, &usage);
    result.WallMs = MsSince(start);
    // A child ended by a signal has no exit code and gets -1, like one that could not be started.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.PeakRssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!pending.empty()) result.Lines.push_back({result.WallMs, pending});
    return result;
}

}  // namespace hideout::bench
