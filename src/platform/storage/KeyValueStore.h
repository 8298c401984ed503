#pragma once
// The game's persistent key-value store: 32-bit integers, 32-bit floats and strings by key, in
// <data dir>/progress.db (SQLite, WAL journal, synchronous=NORMAL).
//
//  - Every Set/Delete outside a Transaction is written through at once as its own transaction.
//    With synchronous=NORMAL a write survives the game being killed; a power cut may lose the
//    last few writes but never leaves a half-written store.
//  - An action that writes several keys wraps them in one Transaction so they land together or
//    not at all. Transactions nest: an inner scope joins the outer one, and an inner scope that
//    ends without Commit() dooms the whole outer transaction (it rolls back, its Commit() fails,
//    and further writes inside it are refused), so "all or none" holds for the whole action.
//  - A key has one type at a time; reading it as another type gives the default, never a
//    conversion. A missing key gives the default.
//  - A damaged store file (empty, shorter than a store's header, not a database, failing SQLite's
//    quick check, or an entries table of another layout) is moved aside, untouched, as
//    progress.db.corrupt-<UTC stamp> (with its -wal/-shm files); an error line is written and a
//    fresh store is started. Only damage moves a file: one that cannot be written ("progress.db is
//    read-only: ...") or was written by a newer version of the game is refused and left exactly
//    as it is. Open() fails then, and when the data directory is unusable, another process holds
//    the store locked, or not even a fresh store can be made; the caller decides how to exit.
//  - A write that cannot reach the file (disk full, I/O error, a lock held too long elsewhere) is
//    kept: reads see it, the write returns false (not saved yet), and every later write first
//    writes the kept ones again, all in one transaction. One error line when saving starts to fail
//    and one when it works again, however many writes fail in between; SavingFails() says so for
//    the notice on the screen. Flush() tries at once; Close() drops what is still unsaved, with a
//    line.
//  - Main thread only: the connection and its cached statements are not guarded by any lock.
//    Another process (the QA prefs tool) may open the same file at the same time; SQLite's own
//    locking keeps that safe.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/UnsavedChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hideout {

// "int", "float" or "string".
std::string_view StoreValueTypeName(StoreValueType type);

struct StoreEntry {
    std::string Key;
    StoreValueType Type = StoreValueType::Int;
    StoreValue Value;
};

struct StoreOpenStatus {
    bool Ok = false;
    // Why the store could not be opened (when !Ok).
    std::string Error;
    // Set when a bad store file was moved aside before a fresh one was started.
    std::optional<std::filesystem::path> MovedAside;
    // The file is sound but must not be used: read-only, or written by a newer version. It was
    // left untouched.
    bool Refused = false;
    explicit operator bool() const { return Ok; }
};

class KeyValueStore {
public:
    static constexpr const char* FileName = "progress.db";
    // Layout version of the file (PRAGMA user_version); a file of a later layout is refused.
    static constexpr int SchemaVersion = 1;
    // How long Open and writes wait for another process's lock before giving up, in ms.
    static constexpr int DefaultBusyTimeoutMs = 2000;

    class Transaction;

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating if needed) <dataDir>/progress.db; creates dataDir too. Closes any store
    // this object had open first.
    StoreOpenStatus Open(const std::filesystem::path& dataDir);
    // Reads <dataDir>/progress.db (when there is one) into a store held in memory and works on
    // that: reads see the saved values, writes stay in memory and end with Close(). Nothing is
    // ever written to the file (the development switch --cheat plays this way).
    StoreOpenStatus OpenInMemoryCopy(const std::filesystem::path& dataDir);
    // Rolls back an open transaction and closes the file; changes still unsaved are dropped with
    // an error line (Flush() first to try them once more). Safe to call twice.
    void Close();
    bool IsOpen() const { return db != nullptr; }
    // Opened with OpenInMemoryCopy.
    bool IsInMemory() const { return inMemory; }
    // Takes effect at the next Open.
    void SetBusyTimeoutMs(int ms) { busyTimeoutMs = ms; }
    // The store file's path (empty before Open).
    const std::filesystem::path& Path() const { return path; }

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The stored type of a key, or none when missing.
    std::optional<StoreValueType> TypeOf(std::string_view key) const;
    // Every entry, sorted by key (byte order).
    std::vector<StoreEntry> Entries() const;

    // Writes return true once the value is in the file. False: a store that is closed, a doomed
    // transaction or (SetFloat) a value that is not finite wrote nothing (with an error line); a
    // write that could not reach the file is kept and tried again (see the notes above).
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Removing a missing key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // True while a Transaction scope is open on this store.
    bool InTransaction() const { return depth > 0; }
    // Writes that reached the store since this object was made, each counted once: a Set or Delete outside a
    // transaction, or a committed outer transaction however many keys it wrote. A player action
    // that must land all or none shows up here as exactly one.
    uint64_t CommittedWrites() const { return committedWrites; }

    // True while some accepted change could not be written to the file.
    bool SavingFails() const { return !unsaved.Empty(); }
    // Why the last write failed (while SavingFails()).
    const std::string& SaveError() const { return saveError; }
    // Why the last statement that did not reach the file failed, also one inside a transaction
    // that was then rolled back (SQLite's message; empty when none has failed since Open).
    const std::string& LastWriteError() const { return failure; }
    size_t UnsavedCount() const { return unsaved.Count(); }
    // Writes the unsaved changes now (outside a transaction); true when none are left.
    bool Flush();

private:
    enum Statement { kGet, kSet, kDelete, kDeleteAll, kList, kBegin, kCommit, kRollback, kStatementCount };
    // How one attempt at opening ended.
    enum class OpenFailure { None, BadFile, Refused, Elsewhere };

    // One attempt at opening `path` as a usable store; on failure says whether the file itself is
    // bad (move it aside and start fresh), must be left alone, or the failure is elsewhere.
    OpenFailure TryOpen(std::string& error);
    // The checks made before SQLite touches an existing file.
    OpenFailure CheckFileBeforeOpening(std::string& error) const;
    void CloseConnection();
    // Creates the entries table and prepares the statements on `db`; an SQLite code, and on
    // failure what could not be done in `what`.
    int PrepareConnection(std::string& what);
    // Runs a cached statement with no result rows (Set/Delete/Begin/...); the SQLite code.
    int Run(sqlite3_stmt* stmt);
    bool CheckWritable(std::string_view what, std::string_view key) const;
    // The change to `key` not yet in the file (this transaction's first), or null.
    const UnsavedChanges::Change* PendingChange(std::string_view key) const;
    // True when the changes not yet in the file remove every stored key.
    bool PendingClearsAll() const;
    // Finds the key's row in the get statement; the caller resets it.
    bool Find(std::string_view key) const;
    bool Write(std::string_view key, const UnsavedChanges::Change& change);
    // One change as SQL on the open connection; the SQLite code.
    int Apply(std::string_view key, const UnsavedChanges::Change& change);
    int ApplyAll(const UnsavedChanges& changes);
    // Writes `changes` (with the unsaved ones first) in one SQLite transaction; the SQLite code.
    int WriteTogether(const UnsavedChanges& changes);
    // Bookkeeping after a write that reached the file, or `changes` that did not; NoteFailure
    // keeps the reason of a failed statement (SQLite code `rc`) for the line.
    void NoteSaved();
    void NoteFailure(int rc);
    void NoteUnsaved(const UnsavedChanges& changes);
    // Counts a write that reached the file outside a transaction; true.
    bool CountWrite();

    // Transaction plumbing (see Transaction).
    bool BeginScope();
    bool EndScope(bool commit);

    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};
    std::filesystem::path path;
    int busyTimeoutMs = DefaultBusyTimeoutMs;
    int depth = 0;
    // The transaction can only roll back (an inner scope ended without commit, or a write of it
    // was refused).
    bool doomed = false;
    // A statement of the transaction did not reach the file: its writes are only in `scope` and
    // become unsaved at the end.
    bool scopeUnwritten = false;
    bool inMemory = false;
    // The writes of the open transaction, and those taken but not yet in the file.
    UnsavedChanges scope, unsaved;
    std::string saveError, failure;
    uint64_t committedWrites = 0;
    // Bumped on every Close so a Transaction outliving a reopen leaves the new connection alone.
    uint64_t generation = 0;
};

// One multi-key write: everything set inside the scope lands together on Commit(), or is rolled
// back when the scope ends without it. Must not outlive its store.
class KeyValueStore::Transaction {
public:
    explicit Transaction(KeyValueStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Outermost scope: writes everything; false when it could not (all rolled back then).
    // Inner scope: hands its part to the outer scope; false when the outer one is already doomed.
    bool Commit();
    // Ends the scope now without committing (dooms an outer scope, see the store's notes).
    void Rollback();
    // True until Commit() or Rollback().
    bool Active() const { return active; }

private:
    KeyValueStore* store;
    uint64_t generation;
    bool active = true;
};

}  // namespace hideout
