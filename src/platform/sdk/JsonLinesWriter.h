#pragma once
// Appends one JSON document a line to a file (analytics.jsonl, attribution.jsonl). Meant for the
// worker thread of one stand-in: not locked, so one writer must only be used by one thread.
// The file is opened on the first line, in append mode, its folder created if needed; every
// line is flushed, so a crash loses at most the line being written. When the file cannot be
// written, the first failure is an error line and later lines are dropped quietly.
#include <filesystem>
#include <fstream>
#include <string>

namespace hideout {

class JsonLinesWriter {
public:
    // An empty path writes nothing (a stand-in kept in memory only).
    explicit JsonLinesWriter(std::filesystem::path file) : path(std::move(file)) {}

    // `line` is one compact JSON document without the line end.
    void Append(const std::string& line);
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::ofstream out;
    bool failed = false;
};

}  // namespace hideout
