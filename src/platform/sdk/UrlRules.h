#pragma once
// Which links the game hands to the desktop: only absolute http and https URLs with a host, made
// of the characters a URL may hold (letters, digits and - . _ ~ : / ? # [ ] @ ! $ & ' ( ) * + , ; = %).
// Anything else is refused: other schemes (javascript:, file:, intent:), spaces, control
// characters, quotes, angle brackets, backslashes and bytes outside ASCII (a link with such text
// must arrive percent-encoded). The opener passes an accepted URL as one program argument, never
// through a shell.
#include <string>
#include <string_view>

namespace hideout {

// True when `url` may be opened; otherwise false and `why` says what is wrong.
bool IsOpenableUrl(std::string_view url, std::string& why);
// The URL with control characters and bytes outside ASCII shown as \xNN, for log lines.
std::string PrintableUrl(std::string_view url);

}  // namespace hideout
