#pragma once
// The rule for the player's name, applied where a name enters the game (the profile and settings
// screens, before the progress store keeps it):
//   - spaces at either end are dropped (the ASCII space and the Unicode space separators);
//   - what is left must not be empty, must be valid UTF-8, must hold no control character
//     (U+0000-U+001F, U+007F-U+009F) and at most MaxLength code points.
// A name that breaks the rule is refused as a whole, never cut or repaired, so the player sees
// why (Hint) and the old name stays.
#include <string>
#include <string_view>

namespace hideout {

enum class NameProblem { None, Empty, TooLong, ControlCharacter, NotText };

struct NameCheck {
    std::string Name;  // trimmed; meaningful only when Ok()
    NameProblem Problem = NameProblem::None;
    bool Ok() const { return Problem == NameProblem::None; }
};

class PlayerName {
public:
    static constexpr int MaxLength = 16;

    static NameCheck Check(std::string_view typed);
    // What to tell the player ("" for None).
    static const char* Hint(NameProblem problem);
};

}  // namespace hideout
