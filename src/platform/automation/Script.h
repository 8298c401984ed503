#pragma once
// An automation script, parsed in full before anything runs: one command a line, '#' starts a
// comment (outside double quotes), blank lines are skipped; a UTF-8 byte-order mark at the start
// is ignored. docs/automation.md has the reference.
// A script with errors keeps every error (line and reason) and no commands worth running.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationHooks.h"
#include "platform/automation/Condition.h"
#include "platform/core/MathTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"

namespace hideout {

enum class CommandKind {
    Wait,
    Frames,
    Until,
    Tap,
    Touch,
    Stick,
    Key,
    Expect,
    Ad,
    Ads,
    Clock,
    Dump,
    Screenshot,
    Quit,
    Game
};

// Commands the game adds to the language, each given by its usage line, which is also the pattern
// a line is checked against when the script is parsed: literal words, "a|b" choices, an upper-case
// word for any one word, and a last "[UPPER...]" for any number of further words:
//     "hunt start hider|seeker", "ui open NAME [PARAM...]"
using GameCommands = std::vector<std::string>;

struct ScriptCommand {
    CommandKind Kind = CommandKind::Quit;
    int Line = 0;          // 1-based
    std::string Text;      // the line without its comment, trimmed (for messages)
    double Seconds = 0;    // wait and stick: how long; until: timeout; clock: offset (may be negative)
    int64_t Frames = 0;    // frames
    std::string Argument;  // tap: UI path; dump, screenshot: file as written; ads: placement
    int FingerId = 0;      // touch
    TouchAction Action = TouchAction::Down;
    std::optional<Vector2> Position;  // touch, 0..1 screen units from the bottom-left
    Vector2 Direction{0};             // stick, each axis -1..1
    hideout::Key KeyValue = hideout::Key::Space;
    AdOutcome Ad = AdOutcome::Complete;
    AdShowKind AdShow = AdShowKind::Rewarded;  // ads
    std::optional<Condition> Check;            // expect, until
    std::vector<std::string> Words;            // game: the line's words, the command word first
};

struct ScriptError {
    int Line = 0;  // 0 for the file as a whole
    std::string Reason;
};

class Script {
public:
    // A script is a regular file of at most this many bytes, each line at most MaxLineBytes;
    // anything else (a device such as /dev/zero, a huge file) is an error before it is read.
    static constexpr size_t MaxFileBytes = 1024 * 1024;
    static constexpr size_t MaxLineBytes = 64 * 1024;
    // `clock` moves the wall clock by at most 100 years (36525 days) either way.
    static constexpr double MaxClockOffsetSeconds = 36525.0 * 86400.0;

    // `name` prefixes messages ("smoke.txt:12: ..."); relative dump and screenshot files are
    // resolved against `folder` (empty: the working directory).
    static Script Parse(std::string_view text, std::string name = "script", std::filesystem::path folder = {},
                        const GameCommands& game = {});
    // A file that is missing or cannot be read gives a script with one error.
    static Script Load(const std::filesystem::path& file, const GameCommands& game = {});
    // Whether the words match a usage pattern of GameCommands (above).
    static bool MatchesUsage(const std::vector<std::string>& words, std::string_view usage);

    // Clock offsets: a sign, a number (decimals allowed) and a unit s, m, h or d: "+2h", "-1.5d".
    static std::optional<double> ParseClockOffset(std::string_view text);

    bool Ok() const { return errors.empty(); }
    const std::string& Name() const { return name; }
    const std::filesystem::path& Folder() const { return folder; }
    const std::vector<ScriptCommand>& Commands() const { return commands; }
    const std::vector<ScriptError>& Errors() const { return errors; }
    // "name:line: reason", or "name: reason" for line 0.
    std::string Describe(const ScriptError& error) const;
    // A file named in the script: absolute as is, otherwise inside Folder().
    std::filesystem::path Resolve(const std::string& file) const;

private:
    void ParseLine(int line, std::string_view text, const GameCommands& game);

    std::string name;
    std::filesystem::path folder;
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
};

}  // namespace hideout
