#pragma once
// "PATH OP VALUE": a test on the state tree, used by the script's expect and until.
//
// OP: == != < <= > >= contains matches.
// VALUE: a JSON literal (300, 2.5, "text", true, false, null, [..], {..}) or one bare word,
// which is text (enums are dumped by name, so `match.CurState == Playing` works).
//
// Rules:
//  - A path that does not exist makes every operator false (!= too).
//  - Numbers compare by value, whole or not (300 == 300.0). Two whole numbers compare exactly;
//    otherwise they are equal when they agree to about six significant digits, the precision
//    of the float fields most providers dump.
//  - Lists compare item by item, objects key by key (key order does not matter).
//  - < <= > >= order numbers, or text lexicographically (round-trip dates of one zone order
//    correctly); anything else is false.
//  - contains: a list holds an item equal to VALUE; text holds VALUE as a substring (a number
//    VALUE is looked for as written); an object has a key named VALUE.
//  - matches: a regular expression (RE2 syntax: no back-references or look-arounds) searched for
//    anywhere in the text; anchor it with ^...$ to match the whole text. RE2 runs in time linear
//    in the text and never recurses per character, so any text the game shows can be matched.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/automation/StatePath.h"

namespace re2 {
class RE2;
}

namespace hideout {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, Matches };

class Condition {
public:
    struct Result {
        bool Held = false;
        bool PathExists = false;
        nlohmann::ordered_json Actual;  // the value found (null when the path does not exist)
        // Why it does not hold, when the actual value alone does not say ("... does not exist").
        std::string Reason;
    };

    // None (and `error` set) for a bad path, an unknown operator, a missing or malformed value,
    // an ordering against something that is not a number or text, or a bad regular expression.
    static std::optional<Condition> Parse(std::string_view text, std::string& error);

    static std::string_view OpName(CompareOp op);
    static std::optional<CompareOp> OpFromName(std::string_view name);
    // JSON equality with the number rule above.
    static bool Equal(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

    Result Evaluate(const nlohmann::ordered_json& tree) const;

    const StatePath& Path() const { return path; }
    CompareOp Op() const { return op; }
    const nlohmann::ordered_json& Value() const { return value; }

private:
    Condition(StatePath p, CompareOp o, nlohmann::ordered_json v) : path(std::move(p)), op(o), value(std::move(v)) {}
    bool Compare(const nlohmann::ordered_json& actual, std::string& reason) const;

    StatePath path;
    CompareOp op;
    nlohmann::ordered_json value;
    std::shared_ptr<const re2::RE2> pattern;  // for matches
};

}  // namespace hideout
