/*
 * Finds the asset folder and reads named files from it as text. LoadText goes through Resolve,
 * which alone turns a name into a path; LoadAsync only queues a request, and ProcessPending later
 * reads it with LoadText on the calling thread.
 */
#include "platform/core/Resources.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

#ifndef HIDEOUT_SOURCE_ASSET_DIR
#define HIDEOUT_SOURCE_ASSET_DIR "assets"
#endif

namespace hideout {

namespace fs = std::filesystem;

Resources::Resources() : root(DefaultRoot()) {}

fs::path Resources::DefaultRoot() {
    // A non-empty variable wins outright, without a check that the folder exists.
    if (const char* env = std::getenv("HIDEOUT_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /usr/bin/hideout this tries /usr/bin, then /usr, where share/hideout/assets can
        // match; the filesystem root itself is not tried.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (fs::exists(dir / "assets" / "data", ec)) return dir / "assets";
            if (fs::exists(dir / "share" / "hideout" / "assets", ec)) return dir / "share" / "hideout" / "assets";
        }
    }
    return HIDEOUT_SOURCE_ASSET_DIR;
}

std::optional<fs::path> Resources::Resolve(const std::string& name) const {
    const fs::path rel(name);
    // Joining an absolute path to root would discard root altogether.
    if (name.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // The exact name wins over the one with ".json" added.
    for (const fs::path& candidate : {root / rel, root / (name + ".json")})
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& name) {
    auto r = std::make_shared<ResourceRequest>();
    r->Name = name;
    pending.push_back(r);
    return r;
}

void Resources::ProcessPending() {
    std::vector<std::shared_ptr<ResourceRequest>> batch;
    // Swapping the queue out first leaves requests added during the loop for the next call.
    batch.swap(pending);
    for (auto& r : batch) {
        if (auto text = LoadText(r->Name)) {
            r->Found = true;
            r->Text = std::move(*text);
        } else {
            Log::Error("Resource not found: " + r->Name);
        }
        // Set last, and for missing files too, so a waiter must check Found as well as IsDone.
        r->IsDone = true;
    }
}

}  // namespace hideout
