/*
 * Launches external programs through one private helper, then treats the child in one of two ways.
 * Spawn leaves reaping to a detached thread, while Run blocks in waitpid and turns the exit status
 * into a bool and a message. `error` is written only on failure.
 */
#include "platform/sdk/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace hideout {

bool ProcessLauncher::Start(const std::vector<std::string>& argv, int& pid, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The array borrows the strings' buffers, so `argv` must stay unchanged until the spawn call
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setpgroup(&attr, 0);
    // Without this flag the group set above is ignored; group 0 makes the child's own pid its
    // group id.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t child = 0;
    const int rc = posix_spawnp(&child, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno.
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    pid = child;
    return true;
}

bool ProcessLauncher::Spawn(const std::vector<std::string>& argv, std::string& error) {
    int pid = 0;
    if (!Start(argv, pid, error)) return false;
    // The pid is captured by value because the local is gone once Spawn returns. Without the wait
    // an exited child would stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool ProcessLauncher::Run(const std::vector<std::string>& argv, std::string& error) {
    int pid = 0;
    if (!Start(argv, pid, error)) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("waiting for ") + argv[0] + " failed: " + std::strerror(errno);
            return false;
        }
    }
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = argv[0] + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                         : std::string(" was stopped by a signal"));
    return false;
}

ProgramLauncher ProcessLauncher::Launcher() {
    return [](const std::vector<std::string>& argv, std::string& error) { return Spawn(argv, error); };
}

}  // namespace hideout
