/*
 * Picks the player's data folder from the environment and proves that a folder can take files.
 * Default only builds a path and touches no disk; Ensure creates the folder, then writes and
 * removes a small probe file. Each failed step in Ensure returns at once with its own message.
 */
#include "platform/storage/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace hideout {

namespace fs = std::filesystem;

std::optional<fs::path> DataDirectory::Default() {
    // An empty variable counts as unset, and a relative one falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const fs::path base(xdg);
        if (base.is_absolute()) return base / AppFolder;
    }
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / AppFolder;
    return std::nullopt;
}

bool DataDirectory::Ensure(const fs::path& dir, std::string& error) {
    error.clear();
    if (dir.empty()) {
        error = "data directory: no path given";
        return false;
    }
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "data directory " + dir.string() + ": exists but is not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "data directory " + dir.string() + ": cannot create it (" + ec.message() + ")";
        return false;
    }
    // A probe file named after the process so two instances never trip over each other's probe.
    const fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "data directory " + dir.string() + ": not writable (" + std::strerror(errno) + ")";
        return false;
    }
    // One byte is really written because creating a file can succeed where storing data fails, as
    // on a full disk.
    const char byte = 0;
    const bool wrote = ::write(fd, &byte, 1) == 1;
    // Saved at once, since close and unlink may overwrite errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) {
        error = "data directory " + dir.string() + ": cannot write a file (" + std::strerror(writeErrno) + ")";
        return false;
    }
    return true;
}

}  // namespace hideout
