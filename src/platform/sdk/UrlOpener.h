#pragma once
// Opens a web link outside the game (the store page, the maker's other games).
#include <string>

namespace hideout {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False, with an error line, when the URL is refused (see UrlRules.h) or could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace hideout
