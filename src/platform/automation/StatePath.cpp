/*
 * Turns a path's text into a list of name and index segments, then follows them through a JSON
 * tree. Parse reads left to right and gives up at the first fault, leaving the reason in error.
 * Find goes down one level per segment and, where the path stops, reports the part already walked.
 * The pointer it returns points into the caller's tree, so it is good only while that tree lives
 * unchanged.
 */
#include "platform/automation/StatePath.h"

#include <charconv>

namespace hideout {

namespace {
const char* TypeWord(const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::array:
            return "a list";
        case nlohmann::ordered_json::value_t::string:
            return "text";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}
}  // namespace

std::optional<StatePath> StatePath::Parse(std::string_view in, std::string& error) {
    StatePath p;
    p.text = std::string(in);
    size_t i = 0;
    auto fail = [&](const std::string& why) {
        error = "bad path '" + p.text + "': " + why;
        return std::nullopt;
    };
    if (in.empty()) return fail("it is empty");
    // Each pass takes one name and its brackets, then needs a dot or the end. So log[-1].text
    // becomes name log, index -1, name text. The first segment is therefore a name, which Root()
    // relies on.
    while (true) {
        // A name.
        const size_t start = i;
        while (i < in.size() && in[i] != '.' && in[i] != '[' && in[i] != ']') ++i;
        // Catches a leading dot, two dots in a row and a bracket with no name before it.
        if (i == start) return fail("a name is missing");
        p.segments.push_back(Segment{std::string(in.substr(start, i - start))});
        // Any number of [index] or ["key"] (a key that holds dots or slashes).
        while (i < in.size() && in[i] == '[') {
            // A quoted key is taken as it stands up to the first quote followed by a bracket.
            // There are no escapes, so a key cannot contain that pair.
            if (i + 1 < in.size() && in[i + 1] == '"') {
                const size_t endQuote = in.find("\"]", i + 2);
                if (endQuote == std::string_view::npos) return fail("'[\"' is not closed with '\"]'");
                p.segments.push_back(Segment{std::string(in.substr(i + 2, endQuote - i - 2))});
                i = endQuote + 2;
                continue;
            }
            const size_t close = in.find(']', i);
            if (close == std::string_view::npos) return fail("'[' is not closed");
            const std::string_view digits = in.substr(i + 1, close - i - 1);
            long long index = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // from_chars stops quietly at the first odd character, so the end check is what
            // refuses [3x]. A number too large for long long is refused through ec.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
                return fail("'[" + std::string(digits) + "]' is not a whole-number index");
            p.segments.push_back(Segment{"", index, true});
            i = close + 1;
        }
        if (i == in.size()) break;
        if (in[i] == ']') return fail("']' without '['");
        if (in[i] != '.') return fail("expected '.' or '[' after a name or index");
        ++i;
        if (i == in.size()) return fail("it ends with '.'");
    }
    return p;
}

const nlohmann::ordered_json* StatePath::Find(const nlohmann::ordered_json& tree, std::string* whyMissing) const {
    const nlohmann::ordered_json* at = &tree;
    std::string walked;
    auto missing = [&](const std::string& why) -> const nlohmann::ordered_json* {
        if (whyMissing) *whyMissing = text + " does not exist (" + why + ")";
        return nullptr;
    };
    for (const Segment& s : segments) {
        const std::string where = walked.empty() ? "the state tree" : walked;
        if (s.IsIndex) {
            if (!at->is_array()) return missing(where + " is " + TypeWord(*at) + ", not a list");
            const auto size = static_cast<long long>(at->size());
            // With 5 items, -1 becomes 4, while -6 becomes -1 and is refused below. Messages show
            // the index as written.
            const long long index = s.Index < 0 ? size + s.Index : s.Index;
            if (index < 0 || index >= size)
                return missing(where + " has " + std::to_string(size) + " items, no [" + std::to_string(s.Index) + "]");
            at = &(*at)[static_cast<size_t>(index)];
            walked += "[" + std::to_string(s.Index) + "]";
        } else {
            if (!at->is_object()) return missing(where + " is " + TypeWord(*at) + ", not an object");
            const auto it = at->find(s.Name);
            if (it == at->end()) return missing(where + " has no '" + s.Name + "'");
            at = &*it;
            walked += (walked.empty() ? "" : ".") + s.Name;
        }
    }
    return at;
}

}  // namespace hideout
