/*
 * Cleans strings by copying them: spaces become underscores for analytics, and carriage returns
 * are dropped from configuration text.
 */
#include "data/GameplayConstantZuro.h"

#include <algorithm>

namespace hideout {

std::string GameplayConstantZuro::CheckStringLogEvent(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::string MyAPIExtention::CheckCorrect(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input)
        if (c != '\r') out += c;
    return out;
}

// Null is caught here because a string_view must not be built from it.
std::string MyAPIExtention::CheckCorrect(const char* input) {
    return input ? CheckCorrect(std::string_view(input)) : std::string();
}

}  // namespace hideout
