/*
 * Writes lines to an append-only file, opening it on first use and giving up for good after the
 * first failure.
 */
#include "platform/sdk/JsonLinesWriter.h"

#include "platform/core/Log.h"

namespace hideout {

void JsonLinesWriter::Append(const std::string& line) {
    if (path.empty() || failed) return;
    if (!out.is_open()) {
        std::error_code ec;
        // The error code is ignored because a missing folder makes the open below fail, which is
        // reported.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        out.open(path, std::ios::binary | std::ios::app);
        if (!out) {
            failed = true;
            Log::Error("Cannot write " + path.string() + "; its lines are dropped for this run");
            return;
        }
    }
    out << line << '\n';
    out.flush();
    if (!out) {
        failed = true;
        Log::Error("Writing " + path.string() + " failed; its lines are dropped for this run");
    }
}

}  // namespace hideout
