/*
 * Checks each URL, records it if accepted and hands it to the launcher when there is one; Open
 * answers true for a URL that was launched or only recorded.
 */
#include "platform/sdk/LocalUrlOpener.h"

#include "platform/core/Log.h"
#include "platform/sdk/UrlRules.h"

namespace hideout {

bool LocalUrlOpener::Open(const std::string& url) {
    std::string why;
    if (!IsOpenableUrl(url, why)) {
        ++refused;
        Log::Error("Refused to open the URL '" + PrintableUrl(url) + "': " + why);
        return false;
    }
    // Recorded before the launch, so a URL whose launch fails stays in the list although Open
    // returns false.
    requests.push_back(url);
    if (!launcher) {
        Log::Info("URL open requested (recorded, not launched): " + url);
        return true;
    }
    std::string error;
    if (!launcher({DesktopOpener, url}, error)) {
        Log::Error("Could not open the URL " + url + ": " + error);
        return false;
    }
    Log::Info("Opened the URL " + url);
    return true;
}

OrderedJson LocalUrlOpener::StateJson() const {
    OrderedJson j;
    j["requests"] = requests;
    j["refused"] = refused;
    return j;
}

}  // namespace hideout
