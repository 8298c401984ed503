#pragma once
// UTF-8 decoding and repair. Malformed input (stray continuation bytes, truncated or overlong
// sequences, surrogates, values past U+10FFFF) decodes to U+FFFD, one per bad sequence, and
// decoding goes on with the next byte.
//
// Text from outside the game (files, stored strings, remote values, log lines made of them) is
// repaired where it comes in, so everything further on, the JSON writer included, only ever sees
// valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace hideout {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads one code point at `pos` and moves `pos` past it. False at the end of the text.
bool NextCodepoint(std::string_view text, size_t& pos, char32_t& out);
std::u32string DecodeUtf8(std::string_view text);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// Byte offset of the first malformed sequence, or npos when there is none.
size_t FirstInvalidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD (valid text comes back unchanged);
// `replaced`, when given, gets the number of replacements.
std::string RepairUtf8(std::string_view text, size_t* replaced = nullptr);

}  // namespace hideout
