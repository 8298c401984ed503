#pragma once
// Opens accepted links (UrlRules.h) with the desktop's opener, `xdg-open URL`, the URL being one
// argument of a directly started program. Without a launcher (headless runs, tests) an accepted
// URL is only recorded and logged. Refused URLs are an error line and are never handed on.
#include <string>
#include <vector>

#include "platform/sdk/ProcessLauncher.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/Json.h"

namespace hideout {

class LocalUrlOpener : public UrlOpener {
public:
    static constexpr const char* DesktopOpener = "xdg-open";

    // `launcher` empty: record only.
    explicit LocalUrlOpener(ProgramLauncher launcher = {}) : launcher(std::move(launcher)) {}

    bool Open(const std::string& url) override;

    // Every accepted URL, in order, launched or recorded.
    const std::vector<std::string>& Requests() const { return requests; }
    int RefusedCount() const { return refused; }
    // {"requests": [...], "refused": n}
    OrderedJson StateJson() const;

private:
    ProgramLauncher launcher;
    std::vector<std::string> requests;
    int refused = 0;
};

}  // namespace hideout
