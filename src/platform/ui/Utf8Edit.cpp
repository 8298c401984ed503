/*
 * Encodes code points as UTF-8, and counts or removes them by walking the text forward with
 * NextCodepoint, so both agree on where each sequence begins.
 */
#include "platform/ui/Utf8Edit.h"

#include "platform/render/Utf8.h"

namespace hideout {

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so the replacement character
    // is written instead.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

size_t CountCodepoints(std::string_view text) {
    size_t n = 0, pos = 0;
    char32_t cp = 0;
    while (NextCodepoint(text, pos, cp)) ++n;
    return n;
}

void DropLastCodepoint(std::string& text) {
    if (text.empty()) return;
    size_t pos = 0, last = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        // Remembers where each sequence starts before decoding moves pos past it; the last start
        // kept is where the erase cuts.
        last = pos;
        if (!NextCodepoint(text, pos, cp)) break;
    }
    text.erase(last);
}

}  // namespace hideout
