/*
 * Reads and writes typed values in an SQLite table, with two sets of changes in memory laid over
 * it: those of the open transaction and those the file could not take earlier. Reads ask the
 * transaction's set first, then the unsaved one, then the file. A write goes straight to the file
 * when nothing is waiting; otherwise the waiting changes go first, in the same SQLite transaction.
 * Nested scopes only count depth, and the outermost one begins and ends the SQLite transaction. A
 * failed write moves into the unsaved set, where later writes, Flush or the next outermost scope
 * try it again.
 */
#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/storage/StoreSql.h"

namespace hideout {

using storesql::BindText;
using storesql::ColumnText;
using storesql::ReadRow;
using storesql::StatementUse;
using storesql::TypeFromName;

namespace {

// What a read sees for a key removed by a change not yet in the file.
const UnsavedChanges::Change kRemoved{true, StoreValueType::Int, int32_t{0}};

// Wraps one change as a set, the form WriteTogether and NoteUnsaved work with.
UnsavedChanges Single(std::string_view key, const UnsavedChanges::Change& change) {
    UnsavedChanges one;
    if (change.Deleted)
        one.Delete(key);
    else
        one.Set(key, change.Type, change.Value);
    return one;
}

template <class T>
std::optional<T> ValueOf(const UnsavedChanges::Change& c, StoreValueType wanted) {
    // Deleted must be tested as well as the type: kRemoved carries an Int 0, so without it a
    // removed key would read as 0 and not as the caller's default. The type test also keeps
    // std::get from throwing on another alternative.
    if (c.Deleted || c.Type != wanted) return std::nullopt;
    return std::get<T>(c.Value);
}

}  // namespace

// Apply stores these names in the file beside the values, so changing one would make existing
// entries unreadable under their old type.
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

// --- reads -----------------------------------------------------------------------------------

const UnsavedChanges::Change* KeyValueStore::PendingChange(std::string_view key) const {
    // Newest layer first, and in each layer the key itself before the clear, since a key set after
    // a clear is still there. After DeleteAll() and SetInt("a", 3) in one scope, "a" is found with
    // 3, while "b" gives kRemoved even if the unsaved set or the file holds it.
    if (depth > 0) {
        if (const auto* c = scope.Find(key)) return c;
        if (scope.ClearsAll()) return &kRemoved;
    }
    if (const auto* c = unsaved.Find(key)) return c;
    if (unsaved.ClearsAll()) return &kRemoved;
    return nullptr;
}

// Leaves the get statement standing on the row so that the caller can read its columns. A read
// error is logged and then looks like a missing key.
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
    if (const auto* c = PendingChange(key)) return ValueOf<int32_t>(*c, StoreValueType::Int).value_or(defaultValue);
    // Declared before Find and kept until the value has been read, because the row is only valid
    // while the statement has not been reset.
    StatementUse use(statements[kGet]);
    if (!Find(key)) return defaultValue;
    const auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::Int ? std::get<int32_t>(e->Value) : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!db) return defaultValue;
    if (const auto* c = PendingChange(key)) return ValueOf<float>(*c, StoreValueType::Float).value_or(defaultValue);
    StatementUse use(statements[kGet]);
    if (!Find(key)) return defaultValue;
    const auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::Float ? std::get<float>(e->Value) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!db) return std::string(defaultValue);
    if (const auto* c = PendingChange(key))
        return ValueOf<std::string>(*c, StoreValueType::String).value_or(std::string(defaultValue));
    StatementUse use(statements[kGet]);
    if (!Find(key)) return std::string(defaultValue);
    auto e = ReadRow(use.Stmt, 0, 1);
    return e && e->Type == StoreValueType::String ? std::get<std::string>(std::move(e->Value))
                                                  : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return TypeOf(key).has_value(); }

std::optional<StoreValueType> KeyValueStore::TypeOf(std::string_view key) const {
    if (!db) return std::nullopt;
    if (const auto* c = PendingChange(key)) return c->Deleted ? std::nullopt : std::optional(c->Type);
    StatementUse use(statements[kGet]);
    if (!Find(key)) return std::nullopt;
    return TypeFromName(ColumnText(use.Stmt, 0));
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> out;
    if (!db) return out;
    std::map<std::string, StoreEntry> all;
    // A pending clear would wipe every row read from the file, so the listing is skipped.
    if (!PendingClearsAll()) {
        StatementUse use(statements[kList]);
        int rc;
        while ((rc = sqlite3_step(use.Stmt)) == SQLITE_ROW) {
            auto e = ReadRow(use.Stmt, 1, 2);
            if (!e) {
                Log::Error("storage: skipping malformed entry '{}'", ColumnText(use.Stmt, 0));
                continue;
            }
            e->Key = ColumnText(use.Stmt, 0);
            // Copied first, because the entry that holds the key is itself moved into the map on
            // the next line.
            std::string key = e->Key;
            all.emplace(std::move(key), std::move(*e));
        }
        // An error part way is only logged; the rows read so far are still returned.
        if (rc != SQLITE_DONE) Log::Error("storage: cannot list entries ({})", sqlite3_errmsg(db));
    }
    // The changes not in the file yet, oldest first.
    auto overlay = [&all](const UnsavedChanges& changes) {
        // The clear comes before the set's own changes, the same order in which ApplyAll writes
        // them, so the listing matches what the file will hold.
        if (changes.ClearsAll()) all.clear();
        for (const auto& [key, c] : changes.Changes()) {
            if (c.Deleted)
                all.erase(key);
            else
                all[key] = StoreEntry{key, c.Type, c.Value};
        }
    };
    overlay(unsaved);
    if (depth > 0) overlay(scope);
    out.reserve(all.size());
    for (auto& [key, e] : all) out.push_back(std::move(e));  // std::string orders bytes as SQLite does
    return out;
}

bool KeyValueStore::PendingClearsAll() const { return unsaved.ClearsAll() || (depth > 0 && scope.ClearsAll()); }

// --- writes ----------------------------------------------------------------------------------

bool KeyValueStore::CheckWritable(std::string_view what, std::string_view key) const {
    if (!db) {
        Log::Error("storage: cannot {} '{}': the store is not open", what, key);
        return false;
    }
    // Refused because the whole action will be rolled back anyway; accepting more would suggest
    // that it could still land.
    if (depth > 0 && doomed) {
        Log::Error("storage: cannot {} '{}': the transaction has already failed and will roll back", what, key);
        return false;
    }
    return true;
}

int KeyValueStore::Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // A statement that stops on a row has succeeded too, so callers need to compare with SQLITE_OK
    // only.
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int KeyValueStore::Apply(std::string_view key, const UnsavedChanges::Change& c) {
    if (c.Deleted) {
        StatementUse use(statements[kDelete]);
        BindText(use.Stmt, 1, key);
        return Run(use.Stmt);
    }
    StatementUse use(statements[kSet]);
    BindText(use.Stmt, 1, key);
    BindText(use.Stmt, 2, StoreValueTypeName(c.Type));
    // The column type follows the alternative held, while the stored name follows c.Type, so the
    // two must agree or the entry would not read back. Widening a float to double is exact.
    if (const auto* i = std::get_if<int32_t>(&c.Value))
        sqlite3_bind_int64(use.Stmt, 3, *i);
    else if (const auto* f = std::get_if<float>(&c.Value))
        sqlite3_bind_double(use.Stmt, 3, static_cast<double>(*f));
    else
        BindText(use.Stmt, 3, std::get<std::string>(c.Value));
    return Run(use.Stmt);
}

// Must run inside an open SQLite transaction: it stops at the first failure and leaves the
// statements already run for the caller to roll back. An empty set runs nothing and succeeds.
int KeyValueStore::ApplyAll(const UnsavedChanges& changes) {
    if (changes.ClearsAll()) {
        StatementUse use(statements[kDeleteAll]);
        if (const int rc = Run(use.Stmt); rc != SQLITE_OK) return rc;
    }
    for (const auto& [key, c] : changes.Changes())
        if (const int rc = Apply(key, c); rc != SQLITE_OK) return rc;
    return SQLITE_OK;
}

// Call only at depth 0, since SQLite does not nest BEGIN. It leaves the unsaved set as it is;
// callers follow up with NoteSaved or, for a new change that failed, NoteUnsaved.
int KeyValueStore::WriteTogether(const UnsavedChanges& changes) {
    int rc;
    {
        StatementUse use(statements[kBegin]);
        rc = Run(use.Stmt);
    }
    // Older changes go first so that the newer value wins: with a=1 unsaved and a=2 in the new
    // set, the file ends with a=2.
    if (rc == SQLITE_OK) rc = ApplyAll(unsaved);
    if (rc == SQLITE_OK) rc = ApplyAll(changes);
    if (rc == SQLITE_OK) {
        StatementUse use(statements[kCommit]);
        rc = Run(use.Stmt);
    }
    if (rc != SQLITE_OK) NoteFailure(rc);
    // Autocommit is already on when BEGIN failed or SQLite rolled back by itself, and a ROLLBACK
    // would then be an error. The code returned stays that of the first failure.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
        StatementUse use(statements[kRollback]);
        Run(use.Stmt);
    }
    return rc;
}

bool KeyValueStore::CountWrite() {
    // Inside a transaction the write lands with the commit, which is counted then.
    if (depth == 0) ++committedWrites;
    return true;
}

void KeyValueStore::NoteSaved() {
    if (unsaved.Empty() && saveError.empty()) return;
    // Taken before Clear, since the message below needs it.
    const size_t count = unsaved.Count();
    unsaved.Clear();
    saveError.clear();
    Log::Info("storage: saving works again; the {} change{} kept meanwhile {} now in {}", count, count == 1 ? "" : "s",
              count == 1 ? "is" : "are", path.string());
}

void KeyValueStore::NoteFailure(int rc) {
    // Read at once: a rollback after it would reset the connection's message.
    failure = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

void KeyValueStore::NoteUnsaved(const UnsavedChanges& changes) {
    // Read before the merge, after which the set is no longer empty and the error line would never
    // appear.
    const bool first = unsaved.Empty();
    unsaved.Merge(changes);
    saveError = failure.empty() ? std::string("the write did not reach the file") : failure;
    // One line when saving starts to fail, none for the writes that fail after it.
    if (first)
        Log::Error("storage: saving progress to {} fails ({}); the changes are kept and written with the next change",
                   path.string(), saveError);
}

bool KeyValueStore::Write(std::string_view key, const UnsavedChanges::Change& change) {
    if (!CheckWritable(change.Deleted ? "delete" : "set", key)) return false;
    if (depth > 0) {
        // Kept for the end of the action whatever happens to the statement: if the file cannot
        // take it now, the action's writes become unsaved together.
        if (change.Deleted)
            scope.Delete(key);
        else
            scope.Set(key, change.Type, change.Value);
        // The change is already in the scope, so false here means not in the file yet, not lost.
        if (scopeUnwritten) return false;
        const int rc = Apply(key, change);
        if (rc == SQLITE_OK) return true;
        // SQLite may have rolled the transaction back itself (disk full, I/O error); later
        // statements would then run one by one, so none is run until the action ends.
        scopeUnwritten = true;
        NoteFailure(rc);
        return false;
    }
    // The usual case: nothing is waiting, the change is written through on its own.
    if (unsaved.Empty()) {
        const int rc = Apply(key, change);
        if (rc == SQLITE_OK) return CountWrite();
        // Must come before NoteUnsaved, which copies the reason from failure.
        NoteFailure(rc);
        NoteUnsaved(Single(key, change));
        return false;
    }
    // Changes are waiting, so this one joins them in a single transaction. If it fails again, the
    // new change is merged into the waiting ones and nothing more is logged.
    const UnsavedChanges one = Single(key, change);
    if (WriteTogether(one) == SQLITE_OK) {
        NoteSaved();
        return CountWrite();
    }
    NoteUnsaved(one);
    return false;
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, {false, StoreValueType::Int, value});
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, and JSON dumps of the store could not show infinities.
    if (!std::isfinite(value)) {
        Log::Error("storage: cannot set '{}': the value is not a finite number", key);
        return false;
    }
    return Write(key, {false, StoreValueType::Float, value});
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, {false, StoreValueType::String, std::string(value)});
}

// Only the Deleted flag of kRemoved counts here; its type and value are ignored.
bool KeyValueStore::DeleteKey(std::string_view key) { return Write(key, kRemoved); }

bool KeyValueStore::DeleteAll() {
    if (!CheckWritable("delete", "all keys")) return false;
    UnsavedChanges all;
    all.DeleteAll();
    if (depth > 0) {
        // Recorded before the statement is tried, as in Write, so that a failure still leaves the
        // clear in the scope for the end of the action.
        scope.DeleteAll();
        if (scopeUnwritten) return false;
        StatementUse use(statements[kDeleteAll]);
        const int rc = Run(use.Stmt);
        if (rc == SQLITE_OK) return true;
        scopeUnwritten = true;
        NoteFailure(rc);
        return false;
    }
    if (WriteTogether(all) == SQLITE_OK) {
        NoteSaved();
        return CountWrite();
    }
    NoteUnsaved(all);
    return false;
}

bool KeyValueStore::Flush() {
    // An open scope already holds the SQLite transaction, so nothing is tried here; the result
    // only says whether anything is waiting.
    if (!db || depth > 0) return unsaved.Empty();
    if (unsaved.Empty()) return true;
    // The empty set adds nothing, so just the waiting changes are written.
    if (WriteTogether(UnsavedChanges()) != SQLITE_OK) {
        // Only the reason is refreshed; the changes are still in the unsaved set and need no
        // merge.
        saveError = failure;
        return false;
    }
    NoteSaved();
    return true;
}

// --- transactions ----------------------------------------------------------------------------

bool KeyValueStore::BeginScope() {
    if (!db) {
        Log::Error("storage: cannot begin a transaction: the store is not open");
        return false;
    }
    // Inner scopes skip all this and only raise the depth, so their writes join the transaction
    // already begun.
    if (depth == 0) {
        scope.Clear();
        doomed = false;
        scopeUnwritten = false;
        int rc;
        {
            StatementUse use(statements[kBegin]);
            rc = Run(use.Stmt);
        }
        // What could not be saved earlier lands with this action, or stays unsaved with it.
        if (rc == SQLITE_OK) rc = ApplyAll(unsaved);
        // A failure here does not refuse the scope: it still opens, its writes gather in memory
        // only, and a commit hands them to the unsaved set.
        if (rc != SQLITE_OK) {
            scopeUnwritten = true;
            NoteFailure(rc);
        }
    }
    ++depth;
    return true;
}

bool KeyValueStore::EndScope(bool commit) {
    --depth;
    if (depth > 0) {
        if (!commit) {
            if (!doomed) Log::Info("storage: an inner transaction scope ended without commit; the action rolls back");
            // Stays set until the outermost scope ends, so even a later inner scope that commits
            // gets false.
            doomed = true;
        }
        return commit && !doomed;
    }
    bool ok = false;
    // With scopeUnwritten set, the file may hold only part of the action, so a COMMIT must not run
    // even if SQLite would accept it.
    if (commit && !doomed && !scopeUnwritten) {
        StatementUse use(statements[kCommit]);
        const int rc = Run(use.Stmt);
        ok = rc == SQLITE_OK;
        if (ok) ++committedWrites;
        if (!ok) NoteFailure(rc);
    }
    // Covers a scope left without commit, a doomed one and a failed write alike. Say an action
    // sets a and b and the disk fills at b: this takes a out of the file again, then NoteUnsaved
    // keeps both, so reads still see them and the next write tries both.
    if (!ok && !sqlite3_get_autocommit(db)) {
        StatementUse use(statements[kRollback]);
        Run(use.Stmt);
    }
    if (ok) {
        NoteSaved();  // the unsaved changes went in with it
    } else if (commit && !doomed) {
        // The file could not take the action: it stays, whole, with the unsaved changes.
        NoteUnsaved(scope);
    } else if (commit) {
        Log::Error("storage: transaction rolled back; none of its writes were kept");
    }
    // Only now, after NoteUnsaved has merged the scope; clearing it earlier would lose the action.
    scope.Clear();
    doomed = false;
    scopeUnwritten = false;
    return ok;
}

// The generation ties the scope to the connection that is open now. On a closed store BeginScope
// fails and the scope is inactive from the start, so Commit gives false and the destructor does
// nothing.
KeyValueStore::Transaction::Transaction(KeyValueStore& s) : store(&s), generation(s.generation) {
    active = store->BeginScope();
}

// Does nothing after Commit, so only a scope left early, by a return or an exception, rolls back.
KeyValueStore::Transaction::~Transaction() { Rollback(); }

bool KeyValueStore::Transaction::Commit() {
    if (!active) return false;
    // Cleared before anything else so that the depth is lowered at most once for this scope, even
    // when the commit fails and the destructor runs afterwards.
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
    // After a Close the depth no longer counts this scope, and EndScope could end a transaction
    // begun on a newer connection.
    if (store->generation == generation) store->EndScope(false);
}

}  // namespace hideout
