#pragma once
// The app store's review prompt and the game's store page.
namespace hideout {

class StoreReview {
public:
    virtual ~StoreReview() = default;
    // Asks the store to show its review prompt (the store decides whether it appears).
    virtual void RequestReview() = 0;
    // Opens the game's page in the store.
    virtual void OpenStorePage() = 0;
};

}  // namespace hideout
