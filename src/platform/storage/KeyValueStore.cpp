#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/StoreFile.h"

namespace hideout {

namespace fs = std::filesystem;

namespace {

// The type column holds the type's name so the file reads plainly in the sqlite3 shell. The value
// column has no declared type (no affinity): SQLite keeps each value exactly as bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), "
    "value NOT NULL) WITHOUT ROWID";
// "ok" when there is no entries table yet or it has exactly our columns, else "foreign".
constexpr const char* kLayoutCheck =
    "SELECT CASE WHEN count(*) = 0 OR (count(*) = 3 AND sum(name IN ('key', 'type', 'value')) = 3) "
    "THEN 'ok' ELSE 'foreign' END FROM pragma_table_info('entries')";
// Layout version of the file, for later migrations.
constexpr int kSchemaVersion = 1;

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

// Resets a statement and drops its bindings when a read or write is done with it.
struct StatementUse {
    sqlite3_stmt* Stmt;
    explicit StatementUse(sqlite3_stmt* s) : Stmt(s) {}
    ~StatementUse() {
        sqlite3_reset(Stmt);
        sqlite3_clear_bindings(Stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
};

// Binds text without copying; the caller keeps it alive until the statement is reset. An empty
// view may have no data pointer, which SQLite would take for NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::optional<StoreValueType> TypeFromName(std::string_view name) {
    if (name == "int") return StoreValueType::Int;
    if (name == "float") return StoreValueType::Float;
    if (name == "string") return StoreValueType::String;
    return std::nullopt;
}

// The row's value as its declared type, or none when the row does not hold what it claims (a
// file edited by hand).
std::optional<StoreEntry> ReadRow(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    const auto type = TypeFromName(ColumnText(stmt, typeColumn));
    if (!type) return std::nullopt;
    const int storage = sqlite3_column_type(stmt, valueColumn);
    StoreEntry e;
    e.Type = *type;
    switch (*type) {
        case StoreValueType::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
            e.Value = static_cast<int32_t>(v);
            break;
        }
        case StoreValueType::Float:
            if (storage != SQLITE_FLOAT) return std::nullopt;
            e.Value = static_cast<float>(sqlite3_column_double(stmt, valueColumn));
            break;
        case StoreValueType::String:
            if (storage != SQLITE_TEXT) return std::nullopt;
            e.Value = ColumnText(stmt, valueColumn);
            break;
    }
    return e;
}

// Codes that say the file itself is unusable, as opposed to a lock held elsewhere, a full disk
// or an I/O fault (where moving the player's file aside would do harm).
bool IsBadFileCode(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

// Runs one SQL text; `firstRow` gets the first column of the first row (pragmas answer that way),
// `allRows` counts the rows.
int Exec(sqlite3* db, const char* sql, std::string* firstRow = nullptr, int* allRows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows == 0 && firstRow) *firstRow = ColumnText(stmt, 0);
        ++rows;
    }
    sqlite3_finalize(stmt);
    if (allRows) *allRows = rows;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::string_view StoreValueTypeName(StoreValueType type) {
    switch (type) {
        case StoreValueType::Int:
            return "int";
        case StoreValueType::Float:
            return "float";
        case StoreValueType::String:
            return "string";
    }
    return "int";
}

KeyValueStore::~KeyValueStore() { Close(); }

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
    bool fileIsBad = false;
    if (!TryOpen(error, fileIsBad)) {
        if (!fileIsBad) {
            status.Error = "storage: cannot open " + path.string() + ": " + error;
            Log::Error(status.Error);
            return status;
        }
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
        if (!TryOpen(error, fileIsBad)) {
            status.Error = "storage: cannot create a fresh store at " + path.string() + ": " + error;
            Log::Error(status.Error);
            return status;
        }
    }
    Log::Info("storage: opened {}", path.string());
    status.Ok = true;
    return status;
}

bool KeyValueStore::TryOpen(std::string& error, bool& fileIsBad) {
    fileIsBad = false;
    const bool existed = StoreFile::Exists(path);
    if (StoreFile::IsCutShort(path)) {
        error = "the file is empty";
        fileIsBad = true;
        return false;
    }
    const auto fail = [&](int rc, std::string what) {
        error = std::move(what);
        if (db && sqlite3_errcode(db) != SQLITE_OK) error += std::string(" (") + sqlite3_errmsg(db) + ")";
        fileIsBad = IsBadFileCode(rc) || ((rc & 0xFF) == SQLITE_CANTOPEN && existed);
        CloseConnection();
        return false;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open the file");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly opens a write-protected file read-only; a store we cannot write is no store.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Checks first, while nothing has been written: a file that fails them is moved aside exactly
    // as it was. No checkpoint on close either, so a rejected file's WAL is not folded into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string answer;
    int rows = 0;
    if ((rc = Exec(db, "PRAGMA quick_check", &answer, &rows)) != SQLITE_OK) return fail(rc, "cannot read the file");
    if (rows != 1 || answer != "ok") {
        error = "quick check failed: " + answer;
        fileIsBad = true;
        CloseConnection();
        return false;
    }
    if ((rc = Exec(db, kLayoutCheck, &answer)) != SQLITE_OK) return fail(rc, "cannot read the table layout");
    if (answer == "foreign") {
        error = "the file holds an entries table of another layout";
        fileIsBad = true;
        CloseConnection();
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &answer)) != SQLITE_OK) return fail(rc, "cannot switch to WAL");
    if (answer != "wal") return fail(SQLITE_OK, "cannot switch the journal to WAL (got '" + answer + "')");
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "cannot set synchronous mode");
    std::string what;
    if ((rc = PrepareConnection(what)) != SQLITE_OK) return fail(rc, what);
    return true;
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
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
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
    depth = 0;
    doomed = false;
    inMemory = false;
    ++generation;
    CloseConnection();
}

bool KeyValueStore::Find(std::string_view key) const {
    sqlite3_stmt* stmt = statements[kGet];
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("storage: cannot read key '{}' ({})", key, sqlite3_errmsg(db));
    return false;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (!db) return defaultValue;
    StatementUse use(statements[kGet]);
    if (!Find(key)) return defaultValue;
    const auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::Int ? std::get<int32_t>(e->Value) : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!db) return defaultValue;
    StatementUse use(statements[kGet]);
    if (!Find(key)) return defaultValue;
    const auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::Float ? std::get<float>(e->Value) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!db) return std::string(defaultValue);
    StatementUse use(statements[kGet]);
    if (!Find(key)) return std::string(defaultValue);
    auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::String ? std::get<std::string>(std::move(e->Value))
                                                  : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return TypeOf(key).has_value(); }

std::optional<StoreValueType> KeyValueStore::TypeOf(std::string_view key) const {
    if (!db) return std::nullopt;
    StatementUse use(statements[kGet]);
    if (!Find(key)) return std::nullopt;
    return TypeFromName(ColumnText(use.Stmt, 0));
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> out;
    if (!db) return out;
    StatementUse use(statements[kList]);
    int rc;
    while ((rc = sqlite3_step(use.Stmt)) == SQLITE_ROW) {
        auto e = ReadRow(use.Stmt, 1, 2);
        if (!e) {
            Log::Error("storage: skipping malformed entry '{}'", ColumnText(use.Stmt, 0));
            continue;
        }
        e->Key = ColumnText(use.Stmt, 0);
        out.push_back(std::move(*e));
    }
    if (rc != SQLITE_DONE) Log::Error("storage: cannot list entries ({})", sqlite3_errmsg(db));
    return out;
}

bool KeyValueStore::CheckWritable(std::string_view what, std::string_view key) const {
    if (!db) {
        Log::Error("storage: cannot {} '{}': the store is not open", what, key);
        return false;
    }
    if (depth > 0 && doomed) {
        Log::Error("storage: cannot " + std::string(what) + " '" + std::string(key) +
                   "': the transaction has already failed and will roll back");
        return false;
    }
    return true;
}

void KeyValueStore::NoteFailedWrite() {
    // Inside a transaction, one lost write breaks "all or none": the whole action must roll back.
    // SQLite may already have rolled it back itself (disk full, I/O error).
    if (depth > 0) doomed = true;
}

bool KeyValueStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    std::string line = "storage: cannot " + std::string(what);
    if (!key.empty()) line += " '" + std::string(key) + "'";
    Log::Error(line + " (" + sqlite3_errmsg(db) + ")");
    return false;
}

bool KeyValueStore::Write(std::string_view key, StoreValueType type,
                          const std::variant<int32_t, float, std::string_view>& value) {
    if (!CheckWritable("set", key)) return false;
    StatementUse use(statements[kSet]);
    BindText(use.Stmt, 1, key);
    BindText(use.Stmt, 2, StoreValueTypeName(type));
    if (const auto* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int64(use.Stmt, 3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(use.Stmt, 3, static_cast<double>(*f));
    else
        BindText(use.Stmt, 3, std::get<std::string_view>(value));
    if (Run(use.Stmt, "set", key)) return CountWrite();
    NoteFailedWrite();
    return false;
}

bool KeyValueStore::CountWrite() {
    // Inside a transaction the write lands with the commit, which is counted then.
    if (depth == 0) ++committedWrites;
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) { return Write(key, StoreValueType::Int, value); }

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, and JSON dumps of the store could not show infinities.
    if (!std::isfinite(value)) {
        Log::Error("storage: cannot set '{}': the value is not a finite number", key);
        return false;
    }
    return Write(key, StoreValueType::Float, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, StoreValueType::String, value);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!CheckWritable("delete", key)) return false;
    StatementUse use(statements[kDelete]);
    BindText(use.Stmt, 1, key);
    if (Run(use.Stmt, "delete", key)) return CountWrite();
    NoteFailedWrite();
    return false;
}

bool KeyValueStore::DeleteAll() {
    if (!CheckWritable("delete", "all keys")) return false;
    StatementUse use(statements[kDeleteAll]);
    if (Run(use.Stmt, "delete all keys", "")) return CountWrite();
    NoteFailedWrite();
    return false;
}

bool KeyValueStore::BeginScope() {
    if (!db) {
        Log::Error("storage: cannot begin a transaction: the store is not open");
        return false;
    }
    if (depth == 0) {
        StatementUse use(statements[kBegin]);
        // A transaction that could not begin must not fall back to one-by-one writes.
        doomed = !Run(use.Stmt, "begin a transaction", "");
    }
    ++depth;
    return true;
}

bool KeyValueStore::EndScope(bool commit) {
    --depth;
    if (depth > 0) {
        if (!commit) {
            if (!doomed) Log::Info("storage: an inner transaction scope ended without commit; the action rolls back");
            doomed = true;
        }
        return commit && !doomed;
    }
    bool ok = false;
    if (commit && !doomed) {
        StatementUse use(statements[kCommit]);
        ok = Run(use.Stmt, "commit", "");
        if (ok) ++committedWrites;
    }
    if (!ok && !sqlite3_get_autocommit(db)) {
        StatementUse use(statements[kRollback]);
        Run(use.Stmt, "roll back", "");
    }
    if (commit && !ok) Log::Error("storage: transaction rolled back; none of its writes were kept");
    doomed = false;
    return ok;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& s) : store(&s), generation(s.generation) {
    active = store->BeginScope();
}

KeyValueStore::Transaction::~Transaction() { Rollback(); }

bool KeyValueStore::Transaction::Commit() {
    if (!active) return false;
    active = false;
    if (store->generation != generation) {
        Log::Error("storage: cannot commit: the store was closed during the transaction");
        return false;
    }
    return store->EndScope(true);
}

void KeyValueStore::Transaction::Rollback() {
    if (!active) return;
    active = false;
    if (store->generation == generation) store->EndScope(false);
}

}  // namespace hideout
