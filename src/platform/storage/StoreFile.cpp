#include "platform/storage/StoreFile.h"

#include <chrono>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <date/date.h>

namespace hideout {

namespace fs = std::filesystem;

namespace {

constexpr const char* kParts[] = {"", "-wal", "-shm"};

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

std::string UtcStamp() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return date::format("%Y%m%dT%H%M%SZ", now);
}

}  // namespace

bool StoreFile::Exists(const fs::path& p) {
    std::error_code ec;
    const auto type = fs::symlink_status(p, ec).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

std::optional<std::string> StoreFile::Damage(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;  // not there or not readable: not for this check to say
    if (size == 0) {
        // A first start killed between creating the file and writing its header leaves it empty
        // with nothing beside it: nothing to keep, SQLite starts a new store in it. Beside a WAL
        // that holds something, though, SQLite would reset that WAL.
        const auto wal = fs::file_size(fs::path(file.string() + "-wal"), ec);
        if (ec || wal == 0) return std::nullopt;
        return "the file is empty but its WAL is not";
    }
    if (size < HeaderBytes)
        return "the file is " + std::to_string(size) + " byte" + (size == 1 ? "" : "s") +
               " long, shorter than a store's " + std::to_string(HeaderBytes) + "-byte header";
    std::ifstream in(file, std::ios::binary);
    char magic[16] = {};
    if (!in.read(magic, sizeof magic)) return std::nullopt;
    if (std::string_view(magic, sizeof magic) != std::string_view("SQLite format 3\0", 16))
        return "the file does not start with a store's header";
    return std::nullopt;
}

std::optional<fs::path> StoreFile::MoveAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    const auto taken = [](const fs::path& t) {
        for (const char* part : kParts)
            if (Exists(WithSuffix(t, part))) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const char* part : kParts) {
        const fs::path from = WithSuffix(file, part);
        if (!Exists(from)) continue;
        const fs::path to = WithSuffix(target, part);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside (" + ec.message() + ")";
            for (const auto& [back, now] : moved) fs::rename(now, back, ec);
            return std::nullopt;
        }
        moved.emplace_back(from, to);
    }
    return target;
}

}  // namespace hideout
