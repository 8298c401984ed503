#pragma once
// UTF-8 decoding for text drawing. Malformed input (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) decodes to U+FFFD, one per bad sequence,
// and decoding goes on with the next byte.
#include <string>
#include <string_view>

namespace hideout {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads one code point at `pos` and moves `pos` past it. False at the end of the text.
bool NextCodepoint(std::string_view text, size_t& pos, char32_t& out);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace hideout
