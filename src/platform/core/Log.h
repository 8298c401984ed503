#pragma once
// The game's log: ordinary lines and error lines, nothing more.
//  - One global switch turns ordinary lines off for the console and the file; error lines are
//    never silenced.
//  - Every line, ordinary or error, reaches the captures (tests, the automation state dump).
//  - Safe to call from any thread.
//  - Malformed UTF-8 in a line is replaced by U+FFFD before the line goes anywhere.
#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hideout {

struct LogLine {
    uint64_t Seq = 0;
    bool IsError = false;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // The same with fmt formatting: Log::Info("Unload {}", index). The format is checked when
    // compiling.
    template <class Arg, class... Args>
    static void Info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)));
    }
    template <class Arg, class... Args>
    static void Error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)));
    }

    // The ordinary-lines switch (console and file only).
    static void SetEnabled(bool on);
    static bool Enabled();
    // Console output on stderr; on by default. Quiet keeps only error lines on the console.
    static void SetConsole(bool on);
    static void SetConsoleQuiet(bool quiet);
    // Appends every line to a file; an empty path closes it. Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);

    // The most recent lines (at most 200 are kept), oldest first.
    static std::vector<LogLine> Recent(size_t max = 50);
    // Turns ordinary lines back on and empties the recent buffer (a fresh world starts); the
    // console and file settings of the program stay.
    static void Reset();
};

// Collects every line written while it lives (tests, the automation driver).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Errors() const;
    // True when some line (ordinary or error) contains `text`.
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    void Clear();

    // Called by the log for every line.
    void Push(const LogLine& line);

private:
    struct Impl;
    Impl* impl;
};

}  // namespace hideout
