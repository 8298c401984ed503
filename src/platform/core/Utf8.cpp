#include "platform/core/Utf8.h"

namespace hideout {

bool NextCodepoint(std::string_view text, size_t& pos, char32_t& out) {
    if (pos >= text.size()) return false;
    const auto b0 = static_cast<unsigned char>(text[pos]);
    int length;
    char32_t cp;
    char32_t minimum;
    if (b0 < 0x80) {
        out = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        out = kReplacementCharacter;  // continuation byte or 0xF8..0xFF where a lead byte should be
        ++pos;
        return true;
    }
    size_t i = 1;
    for (; i < static_cast<size_t>(length); ++i) {
        if (pos + i >= text.size()) break;
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) break;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (i < static_cast<size_t>(length)) {
        // Truncated: skip what was read and resynchronise on the byte that broke the sequence.
        out = kReplacementCharacter;
        pos += i;
        return true;
    }
    pos += i;
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    out = (cp < minimum || cp > 0x10FFFF || surrogate) ? kReplacementCharacter : cp;
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t pos = 0;
    char32_t cp;
    while (NextCodepoint(text, pos, cp)) out.push_back(cp);
    return out;
}

}  // namespace hideout

namespace hideout {

namespace {

// Length of the well-formed sequence at `pos`, or 0 when it is malformed.
size_t ValidSequenceAt(std::string_view text, size_t pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) return 1;
    size_t start = pos;
    char32_t cp;
    if (!NextCodepoint(text, pos, cp) || cp == kReplacementCharacter) {
        // U+FFFD itself is a valid three-byte sequence; anything else decoding to it was malformed.
        const bool realReplacement = pos - start == 3 && b0 == 0xEF &&
                                     static_cast<unsigned char>(text[start + 1]) == 0xBF &&
                                     static_cast<unsigned char>(text[start + 2]) == 0xBD;
        return realReplacement ? 3 : 0;
    }
    return pos - start;
}

}  // namespace

size_t FirstInvalidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Plain ASCII runs are the common case.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const size_t n = ValidSequenceAt(text, pos);
        if (n == 0) return pos;
        pos += n;
    }
    return std::string_view::npos;
}

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

std::string RepairUtf8(std::string_view text, size_t* replaced) {
    size_t count = 0;
    size_t bad = FirstInvalidUtf8(text);
    if (bad == std::string_view::npos) {
        if (replaced) *replaced = 0;
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    out.append(text.substr(0, bad));
    size_t pos = bad;
    while (pos < text.size()) {
        const size_t n = ValidSequenceAt(text, pos);
        if (n > 0) {
            out.append(text.substr(pos, n));
            pos += n;
            continue;
        }
        char32_t cp;
        NextCodepoint(text, pos, cp);  // moves past the malformed sequence
        out.append("\xEF\xBF\xBD");
        ++count;
    }
    if (replaced) *replaced = count;
    return out;
}

}  // namespace hideout
