#pragma once
// SQL plumbing shared by the key-value store's source files (not for use elsewhere).
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace hideout::storesql {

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
int BindText(sqlite3_stmt* stmt, int index, std::string_view text);
std::string ColumnText(sqlite3_stmt* stmt, int column);
std::optional<StoreValueType> TypeFromName(std::string_view name);
// The row's value as its declared type, or none when the row does not hold what it claims (a
// file edited by hand).
std::optional<StoreEntry> ReadRow(sqlite3_stmt* stmt, int typeColumn, int valueColumn);
// Runs one SQL text; `firstRow` gets the first column of the first row (pragmas answer that way),
// `allRows` counts the rows.
int Exec(sqlite3* db, const char* sql, std::string* firstRow = nullptr, int* allRows = nullptr);

}  // namespace hideout::storesql
