// Opening and closing the key-value store: the checks on the file, moving a damaged one aside,
// refusing one that must be left alone, and the in-memory copy.
#include <sqlite3.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StoreFile.h"
#include "platform/storage/StoreSql.h"

namespace hideout {

namespace fs = std::filesystem;
using storesql::Exec;

namespace {

// The type column holds the type's name so the file reads plainly in the sqlite3 shell. The value
// column has no declared type (no affinity): SQLite keeps each value exactly as bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), "
    "value NOT NULL) WITHOUT ROWID";
// "ok" when there is no entries table yet or it has exactly our columns with the key as its
// primary key, else "foreign".
constexpr const char* kLayoutCheck =
    "SELECT CASE WHEN count(*) = 0 OR (count(*) = 3 AND sum(name IN ('key', 'type', 'value')) = 3 "
    "AND sum(name = 'key' AND pk = 1) = 1) THEN 'ok' ELSE 'foreign' END FROM pragma_table_info('entries')";
// Anything in the file besides the entries table (another table, an index, a view, a trigger that
// could refuse our writes): the file is not only a store.
constexpr const char* kOtherObjects =
    "SELECT count(*) FROM sqlite_schema WHERE name <> 'entries' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM entries WHERE key = ?1",
    ("INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    "DELETE FROM entries WHERE key = ?1",
    "DELETE FROM entries",
    "SELECT key, type, value FROM entries ORDER BY key",
    // IMMEDIATE takes the write lock up front, so a multi-key action never fails half-way on a
    // lock another process took after our first read.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Codes that say the file itself is damaged, as opposed to one we may not write, a lock held
// elsewhere, a full disk or an I/O fault (where moving the player's file aside would do harm).
bool IsBadFileCode(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string ReadOnly(const fs::path& file, const std::string& why) {
    return "progress.db is read-only: " + file.string() + " " + why + "; it was left as it is";
}

}  // namespace

StoreOpenStatus KeyValueStore::Open(const fs::path& dataDir) {
    Close();
    path = dataDir / FileName;
    StoreOpenStatus status;
    std::string error;
    if (!DataDirectory::Ensure(dataDir, error)) {
        status.Error = "storage: " + error;
        Log::Error(status.Error);
        return status;
    }
    const OpenFailure outcome = TryOpen(error);
    if (outcome == OpenFailure::Refused) {
        status.Refused = true;
        status.Error = "storage: " + error;
        Log::Error(status.Error);
        return status;
    }
    if (outcome == OpenFailure::Elsewhere) {
        status.Error = "storage: cannot open " + path.string() + ": " + error;
        Log::Error(status.Error);
        return status;
    }
    if (outcome == OpenFailure::BadFile) {
        const std::string why = error;
        const auto moved = StoreFile::MoveAside(path, error);
        if (!moved) {
            status.Error = "storage: " + path.string() + " is unusable (" + why + ") and " + error;
            Log::Error(status.Error);
            return status;
        }
        Log::Error("storage: {} is unusable ({}); moved it aside to {} and started a fresh store", path.string(), why,
                   moved->filename().string());
        status.MovedAside = *moved;
        if (TryOpen(error) != OpenFailure::None) {
            status.Error = "storage: cannot create a fresh store at " + path.string() + ": " + error;
            Log::Error(status.Error);
            return status;
        }
    }
    Log::Info("storage: opened {}", path.string());
    status.Ok = true;
    return status;
}

KeyValueStore::OpenFailure KeyValueStore::CheckFileBeforeOpening(std::string& error) const {
    if (!StoreFile::Exists(path)) return OpenFailure::None;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A folder or a device in the store's place holds no progress: it goes aside.
        error = fs::is_directory(path, ec) ? "a folder is in its place" : "it is not a regular file";
        return OpenFailure::BadFile;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        error =
            "progress.db cannot be read: " + path.string() + " (" + std::strerror(errno) + "); it was left as it is";
        return OpenFailure::Refused;
    }
    // Permission bits (another owner, read-only mode) or a read-only mount; the companions too,
    // since SQLite writes them on every change.
    for (const char* part : {"", "-wal", "-shm"}) {
        const fs::path file = path.string() + part;
        if (StoreFile::Exists(file) && ::access(file.c_str(), W_OK) != 0) {
            error = ReadOnly(file, std::string("cannot be written (") + std::strerror(errno) + ")");
            return OpenFailure::Refused;
        }
    }
    if (auto damage = StoreFile::Damage(path)) {
        error = *damage;
        return OpenFailure::BadFile;
    }
    return OpenFailure::None;
}

KeyValueStore::OpenFailure KeyValueStore::TryOpen(std::string& error) {
    if (const OpenFailure before = CheckFileBeforeOpening(error); before != OpenFailure::None) return before;
    const auto fail = [&](int rc, std::string what) {
        error = std::move(what);
        if (db && sqlite3_errcode(db) != SQLITE_OK) error += std::string(" (") + sqlite3_errmsg(db) + ")";
        OpenFailure kind = OpenFailure::Elsewhere;
        if (IsBadFileCode(rc)) kind = OpenFailure::BadFile;
        if ((rc & 0xFF) == SQLITE_READONLY) {
            kind = OpenFailure::Refused;
            error = ReadOnly(path, "cannot be written (" + error + ")");
        }
        CloseConnection();
        return kind;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open the file");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly opens a write-protected file read-only; a store we cannot write is no store.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "SQLite opened it read-only");

    // Checks first, while nothing has been written: a file that fails them is moved aside, or
    // left alone, exactly as it was. No checkpoint on close either, so a rejected file's WAL is not
    // folded into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string answer;
    int rows = 0;
    if ((rc = Exec(db, "PRAGMA quick_check", &answer, &rows)) != SQLITE_OK) return fail(rc, "cannot read the file");
    if (rows != 1 || answer != "ok") {
        error = "quick check failed: " + answer;
        CloseConnection();
        return OpenFailure::BadFile;
    }
    // Known only now that the header has been read: a file whose header says a later format of
    // the database (or that SQLite will not write for another reason) is opened read-only.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "SQLite opened it read-only");
    if ((rc = Exec(db, kLayoutCheck, &answer)) != SQLITE_OK) return fail(rc, "cannot read the table layout");
    if (answer == "foreign") {
        error = "the file holds an entries table of another layout";
        CloseConnection();
        return OpenFailure::BadFile;
    }
    if ((rc = Exec(db, kOtherObjects, &answer)) != SQLITE_OK) return fail(rc, "cannot read the file's schema");
    if (answer != "0") {
        error = "the file holds " + answer + " object" + (answer == "1" ? "" : "s") + " besides the entries table";
        CloseConnection();
        return OpenFailure::BadFile;
    }
    // A later layout may hold what this version cannot read or would write wrongly: never
    // downgraded, never moved.
    if ((rc = Exec(db, "PRAGMA user_version", &answer)) != SQLITE_OK) return fail(rc, "cannot read the layout version");
    if (std::atoll(answer.c_str()) > SchemaVersion) {
        error = "progress.db was written by a newer version of the game (layout " + answer +
                "; this version reads layout " + std::to_string(SchemaVersion) + "): " + path.string() +
                " was left as it is";
        CloseConnection();
        return OpenFailure::Refused;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &answer)) != SQLITE_OK) return fail(rc, "cannot switch to WAL");
    if (answer != "wal") return fail(SQLITE_OK, "cannot switch the journal to WAL (got '" + answer + "')");
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "cannot set synchronous mode");
    std::string what;
    if ((rc = PrepareConnection(what)) != SQLITE_OK) return fail(rc, what);
    return OpenFailure::None;
}

int KeyValueStore::PrepareConnection(std::string& what) {
    int rc;
    if ((rc = Exec(db, kSchema)) != SQLITE_OK) {
        what = "cannot create the entries table";
        return rc;
    }
    std::string version;
    if ((rc = Exec(db, "PRAGMA user_version", &version)) != SQLITE_OK) {
        what = "cannot read the layout version";
        return rc;
    }
    if (version == "0") {
        const std::string set = "PRAGMA user_version=" + std::to_string(SchemaVersion);
        if ((rc = Exec(db, set.c_str())) != SQLITE_OK) {
            what = "cannot write the layout version";
            return rc;
        }
    }
    for (int i = 0; i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
        if (rc != SQLITE_OK) {
            what = "cannot prepare the store's statements";
            return rc;
        }
    }
    return SQLITE_OK;
}

StoreOpenStatus KeyValueStore::OpenInMemoryCopy(const fs::path& dataDir) {
    Close();
    StoreOpenStatus status;
    path = dataDir / FileName;
    // The saved file is read through the ordinary checks (a bad one is moved aside as always);
    // without one the copy starts empty and no file is made.
    if (StoreFile::Exists(path)) {
        status = Open(dataDir);
        if (!status) return status;
    }
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && db) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (backup) sqlite3_backup_step(backup, -1);
        rc = backup ? sqlite3_backup_finish(backup) : sqlite3_errcode(copy);
    }
    CloseConnection();
    db = copy;
    std::string what = "cannot copy the store into memory";
    if (rc == SQLITE_OK) rc = PrepareConnection(what);
    if (rc != SQLITE_OK) {
        status.Ok = false;
        status.Error = "storage: " + what + " (" + (db ? sqlite3_errmsg(db) : "out of memory") + ")";
        Log::Error(status.Error);
        CloseConnection();
        return status;
    }
    inMemory = true;
    Log::Info("storage: working on an in-memory copy of {}; nothing of this run is saved", path.string());
    status.Ok = true;
    return status;
}

void KeyValueStore::CloseConnection() {
    for (auto& stmt : statements) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void KeyValueStore::Close() {
    if (!db) return;
    if (depth > 0 && !sqlite3_get_autocommit(db)) {
        Log::Error("storage: store closed inside a transaction; its writes were rolled back");
        Exec(db, "ROLLBACK");
    }
    if (!unsaved.Empty())
        Log::Error("storage: {} change{} could not be written to {} ({}) and {} lost", unsaved.Count(),
                   unsaved.Count() == 1 ? "" : "s", path.string(), saveError, unsaved.Count() == 1 ? "is" : "are");
    depth = 0;
    doomed = false;
    scopeUnwritten = false;
    inMemory = false;
    scope.Clear();
    unsaved.Clear();
    saveError.clear();
    failure.clear();
    ++generation;
    CloseConnection();
}

}  // namespace hideout
