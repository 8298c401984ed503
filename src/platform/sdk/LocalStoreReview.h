#pragma once
// The stand-in store: a review request is counted, logged and raised as ReviewRequested (a window
// may show its own panel; headless runs show nothing). The store page opens through the URL
// opener, so it follows the same URL rule as every other link.
#include "platform/core/Event.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/Json.h"

#include <string>

namespace hideout {

class LocalStoreReview : public StoreReview {
public:
    // `urls` must outlive this.
    LocalStoreReview(UrlOpener& urls, std::string storePageUrl) : urls(&urls), pageUrl(std::move(storePageUrl)) {}

    void RequestReview() override;
    void OpenStorePage() override;

    int ReviewRequests() const { return reviewRequests; }
    const std::string& StorePageUrl() const { return pageUrl; }
    // {"reviewRequests": n, "storePageUrl": "..."}
    OrderedJson StateJson() const;

    Event<> ReviewRequested;

private:
    UrlOpener* urls;
    std::string pageUrl;
    int reviewRequests = 0;
};

}  // namespace hideout
