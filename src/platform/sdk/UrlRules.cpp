/*
 * Decides whether a link may be opened and makes any link printable for a log line. The check runs
 * from cheap to structural: an empty text, then each byte, then the scheme, then the host. The
 * first failed step sets the reason and ends the check, so the later steps can rely on plain ASCII
 * without spaces.
 */
#include "platform/sdk/UrlRules.h"

#include <cstdio>

namespace hideout {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Unreserved (- . _ ~), general delimiters (: / ? # [ ] @), sub-delimiters (! $ & ' ( ) * + , ; =)
// and the escape sign %.
constexpr std::string_view kUrlPunctuation = "-._~:/?#[]@!$&'()*+,;=%";

bool IsUrlChar(char c) { return IsAlpha(c) || IsDigit(c) || kUrlPunctuation.find(c) != std::string_view::npos; }

// Only `s` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string& why) {
    if (url.empty()) {
        why = "the URL is empty";
        return false;
    }
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            why = "it contains a control character";
            return false;
        }
        if (c == ' ') {
            why = "it contains a space";
            return false;
        }
        if (!IsUrlChar(c)) {
            why = std::string("it contains a character a URL may not hold unencoded (") +
                  (b >= 0x80 ? std::string("non-ASCII") : std::string(1, c)) + ")";
            return false;
        }
    }
    std::string_view rest;
    if (StartsWithIgnoreCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithIgnoreCase(url, "http://"))
        rest = url.substr(7);
    else {
        why = "only http and https URLs are opened";
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') {
        why = "the URL has no host";
        return false;
    }
    return true;
}

std::string PrintableUrl(std::string_view url) {
    std::string out;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            // A tab becomes \x09: four characters and the terminator, within the buffer.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace hideout
