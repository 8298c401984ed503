/*
 * Turns script text into a list of checked commands, or into a list of errors, and runs nothing
 * itself. Load vets and reads a file, then hands its text to Parse, which cuts it into lines and
 * gives each line of allowed length to ParseLine. That adds one command, one error, or nothing for
 * a blank line, so a single pass reports every bad line. The helpers work on views into the line
 * being parsed, and whatever a command keeps is copied out of them. One bad line is enough for
 * Parse to drop all the commands.
 */
#include "platform/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Utf8.h"

namespace hideout {

namespace {
// Counting '\r' as a space is what lets files with Windows line ends work: Parse splits at '\n'
// only, and Trim then removes the '\r' left at the end.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts the comment: '#' outside a double-quoted string (where \" does not end the string).
std::string_view StripComment(std::string_view line) {
    // For `expect a == "x#y" # note` the first '#' is met while quoted is true and stays, and the
    // second one cuts the line. A quote that is never closed keeps everything after it, '#'
    // included.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// A word of a line. Text points into the string that was tokenized, so a token must not outlive
// it; Offset lets ParseLine cut out a stretch of several words with the original spacing between
// them.
struct Token {
    std::string_view Text;
    size_t Offset;  // in the line
};

// Splits at spaces only and knows nothing of quotes: `"a b"` gives two tokens, `"a` and `b"`.
// Callers that accept text with spaces therefore cut it by Offset instead of joining tokens. For
// `tap  Menu` the offsets are 0 and 5.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Trailing spaces leave start at the end of the line, and no empty token may come of that.
        if (i > start) out.push_back({line.substr(start, i - start), start});
    }
    return out;
}

// The whole string must be the number: "12x" stops early and is refused, as are a leading '+' and
// a value too large for a double. from_chars does accept "inf" and "nan", so the finite check is
// needed to keep them out of range comparisons, where a NaN would pass every test.
std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole numbers only: "2.0" stops at the point and gives nothing, and so does a value that does
// not fit 64 bits. A minus sign is accepted, so callers check for negatives themselves.
std::optional<int64_t> ParseWhole(std::string_view s) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Placements are the game's names for where an ad shows: "lucky_spin", "win_no_thanks".
bool IsPlacementName(std::string_view s) {
    // Without this test an empty name would pass, as the loop would find no bad character in it.
    if (s.empty()) return false;
    for (char c : s)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Seconds that stand for "no upper limit"; any real run ends long before.
constexpr double kForever = 1e12;

// Why a line is bad.
struct Bad {
    std::string Reason;
};
}  // namespace

std::optional<double> Script::ParseClockOffset(std::string_view text) {
    // The shortest valid offset has three characters: a sign, a digit and a unit, as in "+2h". The
    // sign is required.
    if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    double unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            return std::nullopt;
    }
    // What lies between sign and unit: "+1.5d" leaves "1.5", and 1.5 * 86400 gives 129600 seconds.
    const std::string_view digits = text.substr(1, text.size() - 2);
    // ParseNumber takes a minus sign of its own, so without this check "+-5s" would be read as
    // five seconds back.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    const auto amount = ParseNumber(digits);
    if (!amount) return std::nullopt;
    // A finite amount can still make infinite seconds (+1e308d); the caller's range check refuses it.
    return (text.front() == '-' ? -1.0 : 1.0) * *amount * unit;
}

// Lines are numbered from 1 and each is judged apart from the others, so an error in one does not
// stop the next from being checked.
Script Script::Parse(std::string_view text, std::string name, std::filesystem::path folder, const GameCommands& game) {
    Script s;
    s.name = std::move(name);
    s.folder = std::move(folder);
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int line = 0;
    size_t pos = 0;
    // The <= lets an empty text, or the empty piece after a final newline, count as a line; it is
    // blank and adds nothing. When no newline is left, find returns npos and min turns that into
    // the end of the text.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        ++line;
        // A line over the limit is reported without being tokenized, but it has already been
        // counted, so the numbers of later lines stay right. The length leaves out the '\n' and
        // includes a '\r'.
        if (end - pos > MaxLineBytes) {
            s.errors.push_back({line, "the line is " + std::to_string(end - pos) + " bytes long, more than the " +
                                          std::to_string(MaxLineBytes / 1024) + " KB a line may have"});
        } else {
            s.ParseLine(line, text.substr(pos, end - pos), game);
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    // A caller that ignores Ok() then finds no commands, and not a script with some of its steps
    // missing.
    if (!s.errors.empty()) s.commands.clear();
    return s;
}

Script Script::Load(const std::filesystem::path& file, const GameCommands& game) {
    Script s;
    s.name = file.string();
    // Passing an error code makes the filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found || (ec && type == std::filesystem::file_type::none)) {
        s.errors.push_back({0, "cannot read the script: the file does not exist"});
        return s;
    }
    // A folder is not a regular file either; it is tested first to get a clearer message.
    if (type == std::filesystem::file_type::directory) {
        s.errors.push_back({0, "cannot read the script: it is a folder"});
        return s;
    }
    // A device (/dev/zero), a pipe or a socket could be read for ever.
    if (type != std::filesystem::file_type::regular) {
        s.errors.push_back({0, "cannot read the script: not a regular file"});
        return s;
    }
    // This refuses a large file before any of it is read. If the size cannot be had, the read
    // below still enforces the limit.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > MaxFileBytes) {
        s.errors.push_back({0, "cannot read the script: " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(MaxFileBytes / 1024 / 1024) + " MB a script may have"});
        return s;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        s.errors.push_back({0, "cannot read the script: the file cannot be opened"});
        return s;
    }
    // Read no more than the limit even if the file grows while it is read.
    std::string text(MaxFileBytes + 1, '\0');
    // The buffer is one byte longer than the limit, so a file of exactly 1048576 bytes passes
    // while one more byte shows up as too many.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer ends in a failed stream state, which is normal here;
    // gcount tells how many bytes arrived. An empty file gives an empty script that is Ok.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > MaxFileBytes) {
        s.errors.push_back({0, "cannot read the script: more than the " + std::to_string(MaxFileBytes / 1024 / 1024) +
                                   " MB a script may have"});
        return s;
    }
    // The script's own folder becomes the base for Resolve. For a bare file name parent_path is
    // empty, and relative files then stay relative to the working directory.
    return Parse(RepairUtf8(text), s.name, file.parent_path(), game);
}

std::string Script::Describe(const ScriptError& error) const {
    if (error.Line <= 0) return name + ": " + error.Reason;
    return name + ":" + std::to_string(error.Line) + ": " + error.Reason;
}

std::filesystem::path Script::Resolve(const std::string& file) const {
    const std::filesystem::path p(file);
    if (p.is_absolute() || folder.empty()) return p;
    return folder / p;
}

// Walks pattern and words in step, one word for each pattern token. With "ui open NAME
// [PARAM...]", the words `ui open shop 3` match two literals, then NAME takes "shop" and the last
// token accepts the rest.
bool Script::MatchesUsage(const std::vector<std::string>& words, std::string_view usage) {
    const std::vector<Token> pattern = Tokenize(usage);
    // Only letters A to Z and '_' make a placeholder. A token with a digit or a bar in it, such as
    // "ARG2" or "A|B", is compared literally.
    const auto isUpper = [](std::string_view w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
    };
    size_t i = 0;
    for (const Token& p : pattern) {
        const std::string_view w = p.Text;
        // Six characters is the shortest form, "[X...]". It also accepts no further words at all,
        // and anything after it in the pattern is not looked at.
        if (w.size() > 5 && w.front() == '[' && w.substr(w.size() - 4) == "...]") return true;  // the rest is free
        if (i >= words.size()) return false;
        if (!isUpper(w)) {
            bool any = false;
            size_t start = 0;
            // Tries each choice between bars. For "hider|seeker" the pieces start at 0 and 6;
            // start then becomes 13, past the size of 12, and the loop ends. A plain literal is
            // the case of a single choice.
            while (start <= w.size()) {
                const size_t bar = std::min(w.find('|', start), w.size());
                if (w.substr(start, bar - start) == words[i]) any = true;
                start = bar + 1;
            }
            if (!any) return false;
        }
        ++i;
    }
    // Words left over after the last pattern token mean too many arguments.
    return i == words.size();
}

// Fills one command for the line and adds it only if no check failed. Half-filled fields of a bad
// line do no harm, because the whole command is dropped.
void Script::ParseLine(int line, std::string_view raw, const GameCommands& game) {
    const std::string_view text = Trim(StripComment(raw));
    if (text.empty()) return;
    // Offsets count from the start of the trimmed text, not of the raw line, so slices must be
    // taken from text. It is not empty here, so there is a first token.
    const std::vector<Token> tokens = Tokenize(text);
    const std::string_view word = tokens[0].Text;
    const size_t args = tokens.size() - 1;
    // Everything after the command word, spaces inside kept.
    const std::string_view rest = args ? text.substr(tokens[1].Offset) : std::string_view{};

    ScriptCommand c;
    c.Line = line;
    c.Text = std::string(text);
    // The first failure found by the two helpers below is kept. For `stick 2 5 1` the message is
    // about x, even though y is out of range too.
    std::optional<Bad> bad;

    auto expectArgs = [&](size_t n, const char* usage) {
        if (args != n && !bad) bad = Bad{"wrong number of arguments (usage: " + std::string(usage) + ")"};
        return !bad;
    };
    // Both ends of the range are allowed. A failed check still returns a number, so callers need
    // not stop; they rely on bad to reject the line. `touch down 0 1.5 0` gives "x 1.5 is outside
    // 0..1".
    auto number = [&](std::string_view t, const char* what, double lo, double hi) {
        const auto v = ParseNumber(t);
        if (!v) {
            if (!bad) bad = Bad{"bad number '" + std::string(t) + "' for " + what};
            return 0.0;
        }
        if ((*v < lo || *v > hi) && !bad) {
            std::ostringstream why;
            why << what << " " << t;
            if (hi >= kForever)
                why << " must not be negative";
            else
                why << " is outside " << lo << ".." << hi;
            bad = Bad{why.str()};
        }
        return *v;
    };

    if (word == "wait") {
        c.Kind = CommandKind::Wait;
        if (expectArgs(1, "wait SECONDS")) c.Seconds = number(tokens[1].Text, "seconds", 0, kForever);
    } else if (word == "frames") {
        c.Kind = CommandKind::Frames;
        if (expectArgs(1, "frames COUNT")) {
            const auto n = ParseWhole(tokens[1].Text);
            if (!n || *n < 0)
                bad = Bad{"bad frame count '" + std::string(tokens[1].Text) + "' (a whole number, 0 or more)"};
            else
                c.Frames = *n;
        }
    } else if (word == "until") {
        c.Kind = CommandKind::Until;
        // The timeout is found from the end of the line, so VALUE may contain spaces. In `until
        // a.b == "x y" timeout 5` there are six arguments, and the last but one is still the word
        // timeout.
        if (args < 5 || tokens[tokens.size() - 2].Text != "timeout") {
            bad = Bad{"until needs a condition and a timeout (usage: until PATH OP VALUE timeout SECONDS)"};
        } else {
            c.Seconds = number(tokens.back().Text, "timeout", 0, kForever);
            const Token& timeoutWord = tokens[tokens.size() - 2];
            std::string error;
            // The condition is the stretch from PATH up to the timeout word, with its inner
            // spacing intact, which matters inside quoted text.
            c.Check = Condition::Parse(text.substr(tokens[1].Offset, timeoutWord.Offset - tokens[1].Offset), error);
            if (!c.Check && !bad) bad = Bad{error};
        }
    } else if (word == "expect") {
        c.Kind = CommandKind::Expect;
        std::string error;
        c.Check = Condition::Parse(rest, error);
        // With too few words the usage line says more than the parser's own error, so it takes its
        // place.
        if (!c.Check) bad = Bad{args < 3 ? "wrong number of arguments (usage: expect PATH OP VALUE)" : error};
    } else if (word == "tap") {
        c.Kind = CommandKind::Tap;
        // The whole rest of the line is the path, so names with spaces in them work.
        c.Argument = std::string(rest);
        if (rest.empty()) bad = Bad{"wrong number of arguments (usage: tap PATH/OF/NAMES)"};
    } else if (word == "touch") {
        c.Kind = CommandKind::Touch;
        const std::string_view action = args ? tokens[1].Text : std::string_view{};
        const char* usage = "touch down|move ID X Y, touch up ID [X Y]";
        if (action == "down" || action == "move") {
            c.Action = action == "down" ? TouchAction::Down : TouchAction::Move;
            expectArgs(4, usage);
        } else if (action == "up") {
            c.Action = TouchAction::Up;
            // The action word counts as an argument: two means `up ID`, four means `up ID X Y`.
            if (args != 2 && args != 4) bad = Bad{"wrong number of arguments (usage: " + std::string(usage) + ")"};
        } else {
            bad = Bad{"unknown touch action '" + std::string(action) + "' (usage: " + usage + ")"};
        }
        // tokens[2] exists only if the argument count was right, so this must stay behind the
        // check of bad.
        if (!bad) {
            const auto id = ParseWhole(tokens[2].Text);
            if (!id || *id < 0 || *id > InputSystem::MaxFingerId)
                bad = Bad{"bad finger id '" + std::string(tokens[2].Text) + "' (0.." +
                          std::to_string(InputSystem::MaxFingerId) + ")"};
            else
                c.FingerId = static_cast<int>(*id);
        }
        // For `touch up ID` Position stays empty, which the driver passes on as no position.
        if (!bad && args == 4) {
            const double x = number(tokens[3].Text, "x", 0, 1);
            const double y = number(tokens[4].Text, "y", 0, 1);
            c.Position = Vector2(static_cast<float>(x), static_cast<float>(y));
        }
    } else if (word == "stick") {
        c.Kind = CommandKind::Stick;
        if (expectArgs(3, "stick X Y SECONDS")) {
            const double x = number(tokens[1].Text, "stick x", -1, 1);
            const double y = number(tokens[2].Text, "stick y", -1, 1);
            c.Seconds = number(tokens[3].Text, "seconds", 0, kForever);
            c.Direction = Vector2(static_cast<float>(x), static_cast<float>(y));
        }
    } else if (word == "key") {
        c.Kind = CommandKind::Key;
        if (expectArgs(1, "key NAME")) {
            const auto k = KeyFromName(tokens[1].Text);
            if (!k)
                bad = Bad{"unknown key '" + std::string(tokens[1].Text) +
                          "' (space, escape, enter, backspace, tab, up, down, left, right, a..z, 0..9, f1..f12)"};
            else
                c.KeyValue = *k;
        }
    } else if (word == "ad") {
        c.Kind = CommandKind::Ad;
        if (expectArgs(2, "ad next complete|close|fail|click|nofill")) {
            const auto o = AdOutcomeFromName(tokens[2].Text);
            if (tokens[1].Text != "next")
                bad = Bad{"unknown ad command '" + std::string(tokens[1].Text) + "' (usage: ad next OUTCOME)"};
            else if (!o)
                bad = Bad{"unknown ad outcome '" + std::string(tokens[2].Text) +
                          "' (complete, close, fail, click, nofill)"};
            else
                c.Ad = *o;
        }
    } else if (word == "ads") {
        c.Kind = CommandKind::Ads;
        if (expectArgs(2, "ads rewarded|full PLACEMENT")) {
            const auto kind = AdShowKindFromName(tokens[1].Text);
            const std::string_view placement = tokens[2].Text;
            if (!kind)
                bad = Bad{"unknown ads command '" + std::string(tokens[1].Text) +
                          "' (usage: ads rewarded|full PLACEMENT)"};
            else if (!IsPlacementName(placement))
                bad = Bad{"bad placement '" + std::string(placement) + "' (letters, digits and _: lucky_spin)"};
            else
                c.AdShow = *kind;
            c.Argument = std::string(placement);
        }
    } else if (word == "clock") {
        c.Kind = CommandKind::Clock;
        if (expectArgs(1, "clock +2h|-30m|+1.5d|+10s")) {
            // The limit applies both ways and includes its end: "+36525d" is 3155760000 seconds
            // and passes. It also stops an infinite product, which ParseClockOffset lets through.
            const auto offset = ParseClockOffset(tokens[1].Text);
            if (!offset)
                bad = Bad{"bad clock offset '" + std::string(tokens[1].Text) +
                          "' (a sign, a number and s, m, h or d: +2h, -30m, +1.5d)"};
            else if (std::fabs(*offset) > MaxClockOffsetSeconds)
                bad = Bad{"clock offset '" + std::string(tokens[1].Text) + "' is beyond 100 years (36525d)"};
            else
                c.Seconds = *offset;
        }
    } else if (word == "dump" || word == "screenshot") {
        c.Kind = word == "dump" ? CommandKind::Dump : CommandKind::Screenshot;
        // The file name is the whole rest of the line, spaces included. Quotes around it are not
        // removed and become part of the name.
        c.Argument = std::string(rest);
        if (rest.empty()) bad = Bad{"wrong number of arguments (usage: " + std::string(word) + " FILE)"};
    } else if (word == "quit") {
        c.Kind = CommandKind::Quit;
        expectArgs(0, "quit");
    } else if (std::any_of(game.begin(), game.end(),
                           [&](const std::string& u) { return Tokenize(u).front().Text == word; })) {
        // Game commands are looked up last, so a usage line starting with a built-in word is never
        // consulted. Each usage line must hold at least one word, since its first token is read
        // without a check.
        c.Kind = CommandKind::Game;
        for (const Token& t : tokens) c.Words.emplace_back(t.Text);
        // One command word may have several usage lines. Matching any of them is enough; if none
        // matches, the message lists them all.
        std::vector<std::string> usages;
        for (const std::string& u : game)
            if (Tokenize(u).front().Text == word) usages.push_back(u);
        if (std::none_of(usages.begin(), usages.end(),
                         [&](const std::string& u) { return MatchesUsage(c.Words, u); })) {
            std::string all;
            for (const std::string& u : usages) all += (all.empty() ? "" : "; ") + u;
            bad = Bad{"wrong arguments (usage: " + all + ")"};
        }
    } else {
        bad = Bad{"unknown command '" + std::string(word) + "'"};
    }

    if (bad) {
        errors.push_back({line, std::move(bad->Reason)});
        return;
    }
    commands.push_back(std::move(c));
}

}  // namespace hideout
