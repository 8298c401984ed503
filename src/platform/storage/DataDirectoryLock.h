#pragma once
// One game at a time on a data directory: the game holds an exclusive lock on
// <data dir>/hideout.lock for as long as it runs (the system drops it when the process ends, a
// kill -9 included). A second game on the same folder is refused at start with a line naming the
// process that holds it. The QA tools take no lock: they read while the game runs, and their
// writes wait for the store's own lock.
#include <filesystem>
#include <optional>
#include <string>

namespace hideout {

class DataDirectoryLock {
public:
    static constexpr const char* FileName = "hideout.lock";

    // Takes the lock on `dir` (which must exist); none, with the reason in `error`, when another
    // process holds it or the lock file cannot be made.
    static std::optional<DataDirectoryLock> Acquire(const std::filesystem::path& dir, std::string& error);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

private:
    explicit DataDirectoryLock(int fd) : fd(fd) {}
    int fd = -1;
};

}  // namespace hideout
