#pragma once
// Strict, typed reading of a parsed JSON document with defaults, for catalogues and records.
//
//   JsonReader root(*doc, "SkinDatabase.json");
//   for (const JsonReader& row : root.Array("rows")) {
//       const int price = row.GetInt("GemPrice", 0);
//       const Color tint = row.GetColor("Tint", Color::White());
//   }
//   if (!root.Ok()) ...  // every problem is already in the log
//
//  - A missing field gives the default and no error (use Require() for fields that must be there).
//  - A field of the wrong type gives the default and an error line naming the document and the
//    field path: "SkinDatabase.json: rows[3].GemPrice: expected an integer". Types are strict: an
//    integer field takes no string, no 3.0 and no true; a float field takes any number; null is a
//    wrong type everywhere.
//  - Child readers (Child, Array, At) share the parent's error list, so the root's Ok() covers
//    the whole document.
//  - A reader points into the document: the document must outlive it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/storage/Json.h"

namespace hideout {

class JsonReader {
public:
    // `source` names the document in messages, usually its file name.
    JsonReader(const OrderedJson& node, std::string source);

    const OrderedJson& Node() const { return *node; }
    // Where this reader is in the document: "" for the root, "rows[3]", "rows[3].Prices".
    const std::string& Path() const { return path; }
    bool Has(std::string_view key) const;
    // Elements of an array, members of an object, else 0.
    size_t Size() const;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    Vector3 GetVector3(std::string_view key, const Vector3& defaultValue = Vector3{0.f}) const;
    Color GetColor(std::string_view key, const Color& defaultValue = Color::White()) const;

    // An object field. Missing: a reader over null (every read gives its default). Wrong type:
    // the same, plus an error.
    JsonReader Child(std::string_view key) const;
    // The elements of an array field (none when missing; none and an error when not an array).
    std::vector<JsonReader> Array(std::string_view key) const;
    // The elements when this reader is on an array (an error when it is on something else; none
    // for the reader of a missing child).
    std::vector<JsonReader> Items() const;
    // The members when this reader is on an object, in document order.
    std::vector<std::pair<std::string, JsonReader>> Members() const;

    // Records "missing field" when `key` is absent; returns whether it is there.
    bool Require(std::string_view key) const;
    // Records a problem of the caller's own at this reader's path (or at `key` under it).
    void Fail(std::string_view message, std::string_view key = "") const;

    bool Ok() const { return errors->empty(); }
    // Every problem so far, in order, as logged.
    const std::vector<std::string>& Errors() const { return *errors; }

private:
    JsonReader(const OrderedJson* node, std::string path, std::shared_ptr<const std::string> source,
               std::shared_ptr<std::vector<std::string>> errors);
    // The field's value, or null when missing (also when this reader is not on an object).
    const OrderedJson* Field(std::string_view key) const;
    std::string FieldPath(std::string_view key) const;
    JsonReader At(const OrderedJson* child, std::string childPath) const;

    const OrderedJson* node;
    std::string path;
    std::shared_ptr<const std::string> source;
    std::shared_ptr<std::vector<std::string>> errors;
};

}  // namespace hideout
