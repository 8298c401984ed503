#pragma once
// The store's file on disk together with SQLite's companions (<file>-wal, <file>-shm): the checks
// and moves done on them as plain files, before or instead of opening them with SQLite.
#include <filesystem>
#include <optional>
#include <string>

namespace hideout {

class StoreFile {
public:
    // Bytes of the header every store file starts with ("SQLite format 3\0" and the page layout).
    static constexpr size_t HeaderBytes = 100;

    // What is wrong with the regular file `file` before SQLite sees it, or none: it is shorter
    // than a store's header, or does not start with one, or it is empty while a WAL beside it is
    // not. A real store is never any of these once opened (WAL mode writes the header at once);
    // SQLite would take the first ones for a new database, overwrite them and reset any WAL beside
    // them, so the set is moved aside instead, WAL included. An empty file alone (a first start
    // killed before its first write) holds nothing and is used as a new store.
    static std::optional<std::string> Damage(const std::filesystem::path& file);

    // Moves `file` and its companions to <file>.corrupt-<UTC yyyymmddThhmmssZ>[-wal|-shm], adding
    // -2, -3... when that name is taken. The companions keep SQLite's naming so the moved set can
    // still be opened for a post-mortem; all of them move, since a WAL left behind would be replayed
    // into the fresh store. Either everything moves (returns the new path of `file`) or nothing
    // does (returns none, with the reason in `error`).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

    // Whether anything (file, folder, link) is at `p`.
    static bool Exists(const std::filesystem::path& p);
};

}  // namespace hideout
