#pragma once
// Data files loaded by name from the asset folder (catalogues, maps, screen templates).
// A name is a path relative to the asset root, with ".json" tried when the bare name is not found
// ("data/SkinDatabase" finds "data/SkinDatabase.json"). Names that climb out of the root are refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hideout {

struct ResourceRequest {
    std::string Name;
    bool IsDone = false;
    bool Found = false;
    std::string Text;
};

class Resources {
public:
    Resources();
    void SetRoot(std::filesystem::path root) { this->root = std::move(root); }
    const std::filesystem::path& Root() const { return root; }

    // The file's text, or none when missing or unreadable.
    std::optional<std::string> LoadText(const std::string& name) const;
    // Full path of a resource, or none.
    std::optional<std::filesystem::path> Resolve(const std::string& name) const;
    // Completes on a later frame (the next ProcessPending); deterministic in frames.
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& name);
    void ProcessPending();
    size_t PendingCount() const { return pending.size(); }

    // The built-in default asset folder: $HIDEOUT_ASSETS, an "assets" folder beside or above the
    // executable, else the source tree's.
    static std::filesystem::path DefaultRoot();

private:
    std::filesystem::path root;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
};

}  // namespace hideout
