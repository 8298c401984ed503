/*
 * Moves values between C++ and SQLite statements and turns a stored row back into a typed entry. A
 * row is checked in two stages: the type name in one column picks the C++ type, then the storage
 * class of the value column must match it. Exec stands apart and takes one statement from prepare
 * to finalize.
 */
#include "platform/storage/StoreSql.h"

#include <limits>

namespace hideout::storesql {

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and the
    // count must be that of the converted text. A NULL column reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::optional<StoreValueType> TypeFromName(std::string_view name) {
    if (name == "int") return StoreValueType::Int;
    if (name == "float") return StoreValueType::Float;
    if (name == "string") return StoreValueType::String;
    return std::nullopt;
}

std::optional<StoreEntry> ReadRow(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    const auto type = TypeFromName(ColumnText(stmt, typeColumn));
    if (!type) return std::nullopt;
    // Asked before the value is read: after a conversion SQLite no longer defines the reported
    // type.
    const int storage = sqlite3_column_type(stmt, valueColumn);
    StoreEntry e;
    e.Type = *type;
    switch (*type) {
        case StoreValueType::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
            // SQLite integers have 64 bits; 2147483648 would not survive the cast, so the row is
            // refused.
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

// When prepare fails neither output is touched; when a step fails `allRows` still gets the rows
// seen so far.
int Exec(sqlite3* db, const char* sql, std::string* firstRow, int* allRows) {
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

}  // namespace hideout::storesql
