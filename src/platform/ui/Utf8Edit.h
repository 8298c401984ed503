#pragma once
// UTF-8 helpers for labels and text entry (decoding is in the render module's Utf8.h).
#include <string>
#include <string_view>

namespace hideout {

void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);
// Code points, counting each malformed sequence as one.
size_t CountCodepoints(std::string_view text);
// Removes the last code point (whole multi-byte sequence); nothing for empty text.
void DropLastCodepoint(std::string& text);

}  // namespace hideout
