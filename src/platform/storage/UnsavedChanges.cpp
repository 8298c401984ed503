/*
 * Keeps the latest change per key, plus a flag that all stored keys go first; entries found beside
 * a raised flag were made after the clearing.
 */
#include "platform/storage/UnsavedChanges.h"

namespace hideout {

void UnsavedChanges::Set(std::string_view key, StoreValueType type, StoreValue value) {
    Change& c = changes[std::string(key)];
    c.Deleted = false;
    c.Type = type;
    c.Value = std::move(value);
}

void UnsavedChanges::Delete(std::string_view key) {
    // A deletion stays as an entry, so Find can tell it from a key not changed here.
    Change& c = changes[std::string(key)];
    c.Deleted = true;
    c.Value = int32_t{0};
}

void UnsavedChanges::DeleteAll() {
    changes.clear();
    clearsAll = true;
}

void UnsavedChanges::Merge(const UnsavedChanges& later) {
    // The clearing comes first, or it would drop the entries `later` made after it.
    if (later.clearsAll) DeleteAll();
    for (const auto& [key, change] : later.changes) changes[key] = change;
}

void UnsavedChanges::Clear() {
    changes.clear();
    clearsAll = false;
}

const UnsavedChanges::Change* UnsavedChanges::Find(std::string_view key) const {
    const auto it = changes.find(key);
    return it == changes.end() ? nullptr : &it->second;
}

}  // namespace hideout
