/*
 * Parses a line of the form PATH OP VALUE and tests it against a JSON state tree. Parse settles
 * what the text alone can show: the path, the operator, whether the value suits it, and the
 * compiled regular expression. Evaluate then looks up the path, and Compare applies the operator,
 * giving a reason when the found value has a type the operator cannot handle. Numbers compare by
 * value whatever their JSON type, also inside lists and objects.
 */
#include "platform/automation/Condition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <re2/re2.h>

#include "platform/storage/Json.h"

namespace hideout {

namespace {
using Json = nlohmann::ordered_json;

// Names are compared as whole tokens, so the order of rows does not matter: "<" cannot catch "<=".
constexpr std::array<std::pair<CompareOp, std::string_view>, 8> kOps = {{
    {CompareOp::Equal, "=="},
    {CompareOp::NotEqual, "!="},
    {CompareOp::Less, "<"},
    {CompareOp::LessEqual, "<="},
    {CompareOp::Greater, ">"},
    {CompareOp::GreaterEqual, ">="},
    {CompareOp::Contains, "contains"},
    {CompareOp::Matches, "matches"},
}};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Takes the next word off the front of `s`: "a.b >= 3" gives "a.b" and leaves " >= 3". The token
// is a view into the caller's text, and is empty when only blanks are left.
std::string_view NextToken(std::string_view& s) {
    s = Trim(s);
    size_t n = 0;
    while (n < s.size() && !IsSpace(s[n])) ++n;
    std::string_view token = s.substr(0, n);
    s.remove_prefix(n);
    return token;
}

// Relative tolerance for numbers that are not both whole: floats carry about seven digits.
constexpr long double kRelativeTolerance = 1e-6L;

long double AsLongDouble(const Json& v) {
    // Tested first because is_number_integer is also true for unsigned values, and those above the
    // signed range would turn negative.
    if (v.is_number_unsigned()) return static_cast<long double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<long double>(v.get<int64_t>());
    return static_cast<long double>(v.get<double>());
}

// -1, 0 or 1. Whole numbers exactly (a long double holds every 64-bit integer), others within
// the tolerance.
int CompareNumbers(const Json& a, const Json& b) {
    const long double x = AsLongDouble(a), y = AsLongDouble(b);
    if (!(a.is_number_integer() && b.is_number_integer())) {
        // The floor of 1 makes the tolerance a fixed 1e-6 near zero and relative above: 1000000
        // and 1000000.5 count as equal, while the whole numbers 1000000 and 1000001 differ.
        const long double scale = std::max({1.0L, std::fabs(x), std::fabs(y)});
        if (std::fabs(x - y) <= kRelativeTolerance * scale) return 0;
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Ordering of two numbers or two texts; none for anything else.
std::optional<int> Order(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return CompareNumbers(a, b);
    if (a.is_string() && b.is_string()) {
        // Texts are ordered by their bytes, so "10" comes before "9" and "Z" before "a".
        const int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return std::nullopt;
}

// A bare word is text; it cannot look like the start of a number, a string, a list or an object.
bool IsBareWord(std::string_view s) {
    if (s.empty()) return false;
    // Such a start means a literal that failed to parse, like "12abc" or "[1, 2", and it should be
    // reported rather than taken as text.
    if (std::string_view("\"[{-+.0123456789").find(s.front()) != std::string_view::npos) return false;
    return std::none_of(s.begin(), s.end(), IsSpace);
}
}  // namespace

std::string_view Condition::OpName(CompareOp op) {
    for (const auto& [o, name] : kOps)
        if (o == op) return name;
    return "?";
}

std::optional<CompareOp> Condition::OpFromName(std::string_view name) {
    for (const auto& [o, n] : kOps)
        if (n == name) return o;
    return std::nullopt;
}

bool Condition::Equal(const Json& a, const Json& b) {
    // Comes before the type check, as 1 and 1.0 are different JSON types.
    if (a.is_number() && b.is_number()) return CompareNumbers(a, b) == 0;
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Looked up by key, because ordered_json's own comparison depends on member order.
            // With equal sizes and every key found, neither side has extras.
            const auto other = b.find(it.key());
            if (other == b.end() || !Equal(*it, *other)) return false;
        }
        return true;
    }
    return a == b;
}

std::optional<Condition> Condition::Parse(std::string_view text, std::string& error) {
    std::string_view rest = text;
    const std::string_view pathText = NextToken(rest);
    const std::string_view opText = NextToken(rest);
    // The value is all that remains, so quoted text may hold spaces: title == "Big Shop".
    const std::string_view valueText = Trim(rest);
    if (pathText.empty() || opText.empty() || valueText.empty()) {
        error = "needs PATH OP VALUE";
        return std::nullopt;
    }
    auto path = StatePath::Parse(pathText, error);
    if (!path) return std::nullopt;
    const auto op = OpFromName(opText);
    if (!op) {
        error = "unknown operator '" + std::string(opText) + "' (use == != < <= > >= contains matches)";
        return std::nullopt;
    }
    // Through the game's parser: a value is outside text too (nesting limit, UTF-8 repair).
    std::string parseError;
    auto parsed = ParseJson(valueText, parseError);
    Json value = parsed ? std::move(*parsed) : Json();
    if (!parsed) {
        // JSON is tried first: true becomes a boolean, "true" in quotes a text, and Playing, which
        // is not JSON, a text as a bare word.
        if (!IsBareWord(valueText)) {
            error = "bad value '" + std::string(valueText) +
                    "': not a JSON literal or a single bare word (quote text that has spaces)";
            return std::nullopt;
        }
        value = std::string(valueText);
    }
    const bool ordering = *op == CompareOp::Less || *op == CompareOp::LessEqual || *op == CompareOp::Greater ||
                          *op == CompareOp::GreaterEqual;
    // Refused at parse time, since Compare could never order a boolean, null, list or object.
    if (ordering && !value.is_number() && !value.is_string()) {
        error = "'" + std::string(opText) + "' needs a number or text to compare with";
        return std::nullopt;
    }
    Condition c(std::move(*path), *op, std::move(value));
    if (*op == CompareOp::Matches) {
        // An unquoted 12 has become a number by now, so a pattern of digits needs quotes.
        if (!c.value.is_string()) {
            error = "matches needs a regular expression as text";
            return std::nullopt;
        }
        // Quiet keeps RE2 from logging a bad pattern itself; the error goes to the caller. Copies
        // of the condition share the one compiled pattern.
        auto pattern = std::make_shared<const re2::RE2>(c.value.get<std::string>(), re2::RE2::Quiet);
        if (!pattern->ok()) {
            error = "bad regular expression " + DumpCompact(c.value) + ": " + pattern->error();
            return std::nullopt;
        }
        c.pattern = std::move(pattern);
    }
    return c;
}

Condition::Result Condition::Evaluate(const Json& tree) const {
    Result r;
    const Json* actual = path.Find(tree, &r.Reason);
    // A missing path returns before Compare, so "!=" is not tested on it either.
    if (!actual) return r;
    r.PathExists = true;
    // A copy, so the result stays valid after the tree changes or goes away.
    r.Actual = *actual;
    r.Held = Compare(*actual, r.Reason);
    return r;
}

bool Condition::Compare(const Json& actual, std::string& reason) const {
    switch (op) {
        case CompareOp::Equal:
            return Equal(actual, value);
        case CompareOp::NotEqual:
            return !Equal(actual, value);
        case CompareOp::Less:
        case CompareOp::LessEqual:
        case CompareOp::Greater:
        case CompareOp::GreaterEqual: {
            const auto order = Order(actual, value);
            if (!order) {
                reason = "cannot order " + std::string(actual.type_name()) + " against " + value.type_name();
                return false;
            }
            if (op == CompareOp::Less) return *order < 0;
            if (op == CompareOp::LessEqual) return *order <= 0;
            if (op == CompareOp::Greater) return *order > 0;
            return *order >= 0;
        }
        case CompareOp::Contains:
            if (actual.is_array())
                return std::any_of(actual.begin(), actual.end(), [&](const Json& item) { return Equal(item, value); });
            if (actual.is_string()) {
                // A value that is not text is searched for as its compact JSON: 12 is found in
                // "level 12", but also in "312".
                const std::string needle = value.is_string() ? value.get<std::string>() : DumpCompact(value);
                return actual.get_ref<const std::string&>().find(needle) != std::string::npos;
            }
            // For an object this asks for a key, not for a member's value.
            if (actual.is_object() && value.is_string()) return actual.contains(value.get<std::string>());
            reason = std::string("contains needs a list, text or object, not ") + actual.type_name();
            return false;
        case CompareOp::Matches:
            if (!actual.is_string()) {
                reason = std::string("matches needs text, not ") + actual.type_name();
                return false;
            }
            // The pattern may match anywhere: Shop matches "ShopButton". Use ^ and $ to cover the
            // whole text.
            return re2::RE2::PartialMatch(actual.get_ref<const std::string&>(), *pattern);
    }
    return false;
}

}  // namespace hideout
