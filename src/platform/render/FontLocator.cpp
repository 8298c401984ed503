/*
 * Looks for known font file names on disk and returns their paths in order of preference.
 * DefaultChain calls Find once per wanted font over the same folders and reports the ones missing.
 * The order of its result matters, since Font asks the files for a code point in that order.
 */
#include "platform/render/FontLocator.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace hideout {

namespace fs = std::filesystem;

std::vector<fs::path> FontLocator::SearchDirs() {
    std::vector<fs::path> dirs;
    // An unset or empty variable adds no folder.
    if (const char* env = std::getenv("HIDEOUT_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/ancient-scripts",
                          "/usr/share/fonts/truetype", "/usr/share/fonts", "/usr/local/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

std::optional<fs::path> FontLocator::Find(const std::vector<std::string>& fileNames,
                                          const std::vector<fs::path>& dirs) {
    std::error_code ec;
    for (const fs::path& dir : dirs) {
        // Directly in a folder the order of fileNames decides; below it, the first match met
        // during the walk does.
        for (const std::string& name : fileNames)
            if (fs::is_regular_file(dir / name, ec)) return dir / name;
        if (!fs::is_directory(dir, ec)) continue;
        // The error_code forms do not throw on an unreadable folder: an error ends this walk and
        // the search goes on with the next folder.
        for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            for (const std::string& name : fileNames)
                if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

std::vector<fs::path> FontLocator::DefaultChain(const std::vector<fs::path>& dirs) {
    struct Wanted {
        const char* Label;
        std::vector<std::string> Files;
    };
    // When DejaVu Sans is missing, Symbola becomes the first file and so sets the line metrics.
    const Wanted wanted[] = {{"DejaVu Sans (fonts-dejavu-core)", {"DejaVuSans.ttf"}},
                             {"Symbola (fonts-symbola)", {"Symbola_hint.ttf", "Symbola.ttf"}}};
    std::string searched;
    for (const fs::path& d : dirs) searched += (searched.empty() ? "" : ", ") + d.string();
    std::vector<fs::path> chain;
    for (const Wanted& w : wanted) {
        if (auto p = Find(w.Files, dirs))
            chain.push_back(*p);
        else
            Log::Error(std::string("Font: ") + w.Label + " not found; searched " + searched);
    }
    if (chain.empty())
        Log::Error(
            "Font: no font file found, text cannot be drawn. Install fonts-dejavu-core and fonts-symbola, "
            "or point HIDEOUT_FONT_DIR at a folder holding DejaVuSans.ttf");
    return chain;
}

}  // namespace hideout
