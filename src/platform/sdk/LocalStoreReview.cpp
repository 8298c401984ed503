/*
 * Counts and announces review requests and passes the store page to the URL opener; the count goes
 * up before ReviewRequested, so a handler sees the new number.
 */
#include "platform/sdk/LocalStoreReview.h"

#include "platform/core/Log.h"

namespace hideout {

void LocalStoreReview::RequestReview() {
    ++reviewRequests;
    Log::Info("Store review requested (" + std::to_string(reviewRequests) + " this run)");
    ReviewRequested.Raise();
}

void LocalStoreReview::OpenStorePage() { urls->Open(pageUrl); }

OrderedJson LocalStoreReview::StateJson() const {
    OrderedJson j;
    j["reviewRequests"] = reviewRequests;
    j["storePageUrl"] = pageUrl;
    return j;
}

}  // namespace hideout
