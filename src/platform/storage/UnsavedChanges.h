#pragma once
// Changes the store has taken but not yet written: the writes of the transaction in progress, and
// those that could not reach the file (a full disk, an I/O error, a lock held too long by another
// process). Every read of the store looks here first, so the game sees what it set; the next
// write tries the whole set again, together, in one transaction.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hideout {

enum class StoreValueType { Int, Float, String };
using StoreValue = std::variant<int32_t, float, std::string>;

class UnsavedChanges {
public:
    struct Change {
        bool Deleted = false;
        StoreValueType Type = StoreValueType::Int;
        StoreValue Value;
    };

    void Set(std::string_view key, StoreValueType type, StoreValue value);
    void Delete(std::string_view key);
    // Every key goes, the earlier changes with them.
    void DeleteAll();
    // Takes `later` on top of these changes (later ones win).
    void Merge(const UnsavedChanges& later);
    void Clear();

    bool Empty() const { return !clearsAll && changes.empty(); }
    // Keys changed (a clearing counts as one).
    size_t Count() const { return changes.size() + (clearsAll ? 1 : 0); }
    // The change to `key`, or null when it is not changed here.
    const Change* Find(std::string_view key) const;
    // True when every key stored before these changes is gone.
    bool ClearsAll() const { return clearsAll; }
    // In key order.
    const std::map<std::string, Change, std::less<>>& Changes() const { return changes; }

private:
    std::map<std::string, Change, std::less<>> changes;
    bool clearsAll = false;
};

}  // namespace hideout
