/*
 * Sends each line down one path, Write, which repairs the text, numbers it, gives it to the
 * captures and the recent buffer, and then passes it to an spdlog logger for the console and the
 * file. The shared state sits behind one mutex, and changes to the set of outputs rebuild the
 * logger under it. Each capture has its own mutex, taken while the state lock is held, so code
 * that holds a capture's lock must not call the log.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/core/Utf8.h"

namespace hideout {

namespace {
constexpr size_t kRecentMax = 200;

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    uint64_t seq = 0;
    std::deque<LogLine> recent;
    std::vector<LogCapture*> captures;
    // Kept even while the console is off, so the level set by SetConsoleQuiet outlasts a rebuild.
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> consoleSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> fileSink;
    std::unique_ptr<spdlog::logger> logger;

    LogState() { Rebuild(); }
    // Pattern, level and flushing are set again each time because the logger is new. With no sinks
    // it writes nowhere.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks;
        if (console) sinks.push_back(consoleSink);
        if (fileSink) sinks.push_back(fileSink);
        logger = std::make_unique<spdlog::logger>("hideout", sinks.begin(), sinks.end());
        logger->set_pattern("%H:%M:%S.%e %L %v");
        logger->set_level(spdlog::level::info);
        // Each line is flushed at once, so the last ones are not left in a buffer if the program
        // stops abruptly.
        logger->flush_on(spdlog::level::info);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

void Write(bool isError, std::string_view raw) {
    // Lines often quote outside text (a file's bad bytes, a stored name); they are kept as valid
    // UTF-8 so the log file, the console and the state dump can always show them.
    const std::string text = RepairUtf8(raw);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Numbered under the lock, so the numbers match the stored order. The first line gets 1, and
    // Reset does not restart the count.
    LogLine line{++s.seq, isError, text};
    for (auto* c : s.captures) c->Push(line);
    s.recent.push_back(line);
    if (s.recent.size() > kRecentMax) s.recent.pop_front();
    // The text goes in as an argument, not as the format, so braces in it are printed as they
    // stand.
    if (isError)
        s.logger->error("{}", text);
    else if (s.enabled)
        s.logger->info("{}", text);
}
}  // namespace

void Log::Info(std::string_view text) { Write(false, text); }
void Log::Error(std::string_view text) { Write(true, text); }

void Log::SetEnabled(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
}

bool Log::Enabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
    s.Rebuild();
}

void Log::SetConsoleQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Set on the sink, not on the logger, so the file still gets ordinary lines.
    s.consoleSink->set_level(quiet ? spdlog::level::err : spdlog::level::trace);
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The current logger still holds the old sink, so that file closes in Rebuild. If the new one
    // cannot be opened, logging goes on without a file.
    s.fileSink.reset();
    bool ok = true;
    if (!path.empty()) {
        try {
            s.fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    s.Rebuild();
    return ok;
}

std::vector<LogLine> Log::Recent(size_t max) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // With 30 lines stored, a max of 50 gives 30.
    const size_t n = std::min(max, s.recent.size());
    return {s.recent.end() - static_cast<std::ptrdiff_t>(n), s.recent.end()};
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = true;
    s.recent.clear();
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : impl(new Impl) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Registered once impl exists, since another thread can push a line as soon as the lock is
    // released.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Taking the state lock waits for a Write in progress; after this no thread can push here,
        // so impl can be freed.
        std::erase(s.captures, this);
    }
    delete impl;
}

void LogCapture::Push(const LogLine& line) {
    std::lock_guard lock(impl->mutex);
    impl->lines.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(impl->mutex);
    // Returns a copy, because other threads may add lines once the lock is released.
    return impl->lines;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(impl->mutex);
    std::vector<std::string> out;
    for (const auto& l : impl->lines)
        if (l.IsError) out.push_back(l.Text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(impl->mutex);
    return std::any_of(impl->lines.begin(), impl->lines.end(),
                       [&](const LogLine& l) { return l.Text.find(text) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view text) const {
    std::lock_guard lock(impl->mutex);
    return std::any_of(impl->lines.begin(), impl->lines.end(),
                       [&](const LogLine& l) { return l.IsError && l.Text.find(text) != std::string::npos; });
}

// Empties this capture alone; the recent buffer stays and later lines keep counting up.
void LogCapture::Clear() {
    std::lock_guard lock(impl->mutex);
    impl->lines.clear();
}

}  // namespace hideout
