/*
 * Turns typed text into an accepted name or a single reason for refusing it. Check decodes the
 * bytes to code points, trims and judges by code point index, and then Slice maps the indices back
 * to bytes, so the kept name is the typed bytes and not a re-encoding. The first test that fails
 * decides the reason, which Hint turns into text for the player.
 */
#include "data/PlayerName.h"

#include <optional>
#include <vector>

namespace hideout {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::vector<char32_t>> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1, cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused instead of read past the end.
        if (i + static_cast<size_t>(len) > s.size()) return std::nullopt;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by len: the lowest code point that needs that many bytes. C1 81 decodes to 0x41,
        // which is below 0x80, so this two-byte form is refused.
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < Smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Bytes of the code points [from, to) of `s`.
std::string_view Slice(std::string_view s, size_t from, size_t to) {
    size_t start = 0, cp = 0, i = 0;
    for (; i < s.size(); ++i) {
        // Continuation bytes do not advance cp. For the bytes 20 C3 A9 20 with from 1 and to 2,
        // start becomes 1 and the loop stops at i = 3, giving C3 A9. When `to` is the code point
        // count, the loop runs out and i is the full size.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (cp == from) start = i;
        if (cp == to) break;
        ++cp;
    }
    return s.substr(start, i - start);
}

}  // namespace

NameCheck PlayerName::Check(std::string_view typed) {
    NameCheck result;
    const auto cps = Decode(typed);
    if (!cps) {
        result.Problem = NameProblem::NotText;
        return result;
    }
    size_t from = 0, to = cps->size();
    while (from < to && IsSpace((*cps)[from])) ++from;
    while (to > from && IsSpace((*cps)[to - 1])) --to;
    if (from == to) {
        result.Problem = NameProblem::Empty;
        return result;
    }
    // A tab is a control character and not a space here, so one at either end is refused, not
    // trimmed. This runs before the length test, so a long name with a control character reports
    // the character.
    for (size_t i = from; i < to; ++i)
        if (IsControl((*cps)[i])) {
            result.Problem = NameProblem::ControlCharacter;
            return result;
        }
    if (to - from > static_cast<size_t>(MaxLength)) {
        result.Problem = NameProblem::TooLong;
        return result;
    }
    result.Name = std::string(from == 0 && to == cps->size() ? typed : Slice(typed, from, to));
    return result;
}

const char* PlayerName::Hint(NameProblem problem) {
    switch (problem) {
        case NameProblem::None:
            return "";
        case NameProblem::Empty:
            return "Please type a name.";
        case NameProblem::TooLong:
            // The limit is written out in this text, so it has to change together with MaxLength.
            return "A name can have at most 16 characters.";
        case NameProblem::ControlCharacter:
            return "A name cannot contain control characters.";
        case NameProblem::NotText:
            return "That name holds characters the game cannot read.";
    }
    return "";
}

}  // namespace hideout
