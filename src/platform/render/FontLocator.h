#pragma once
// Finds font files on the machine. Folders searched, in order: $HIDEOUT_FONT_DIR (when set),
// then the standard Debian ones (/usr/share/fonts/truetype/dejavu, .../ancient-scripts,
// /usr/share/fonts/truetype, /usr/share/fonts, /usr/local/share/fonts). Each folder is looked at
// directly, then searched below it, before the next folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hideout {

class FontLocator {
public:
    static std::vector<std::filesystem::path> SearchDirs();
    // The first of `fileNames` found in `dirs`, folder by folder (directly, then below it).
    static std::optional<std::filesystem::path> Find(const std::vector<std::string>& fileNames,
                                                     const std::vector<std::filesystem::path>& dirs);
    // The default text chain: DejaVu Sans, then Symbola for symbols and emoji (⭐, ⏰). Fonts not
    // found are left out with an error line; empty (and a clear error line) when none is found.
    static std::vector<std::filesystem::path> DefaultChain(
        const std::vector<std::filesystem::path>& dirs = SearchDirs());
};

}  // namespace hideout
