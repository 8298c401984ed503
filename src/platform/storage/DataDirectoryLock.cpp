/*
 * Takes and releases an exclusive flock on a file in the data directory. The lock lives as long as
 * the open descriptor, which a DataDirectoryLock owns and closes in its destructor. Moving hands
 * the descriptor on and leaves -1 behind, so one object at a time releases it.
 */
#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace hideout {

std::optional<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path file = dir / FileName;
    // Opened without O_TRUNC: the lock is not held yet, and truncating here would erase the
    // running holder's process id.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + file.string() + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        // The holder wrote its process id into the file.
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (why == EWOULDBLOCK)
            error = "another game is running on the data directory " + dir.string() +
                    (holder.empty() ? std::string() : " (process " + holder + ")") + "; only one may use it at a time";
        else
            error = "cannot lock " + file.string() + " (" + std::strerror(why) + ")";
        return std::nullopt;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first so a shorter id leaves no old digits: 77 written over 12345 would leave a
    // stray 45 line.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;  // the process id only makes the refusal line clearer
    }
    return DataDirectoryLock(fd);
}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        // Closing the old descriptor drops the lock this object held before it takes over the
        // other.
        if (fd >= 0) ::close(fd);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd >= 0) ::close(fd);
}

}  // namespace hideout
