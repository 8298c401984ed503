#pragma once
// The social SDK as the analytics service needs it: report whether it is initialised and
// initialise it (nothing comes back).
namespace hideout {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts initialisation; calls while it runs or after it finished change nothing.
    virtual void Initialize() = 0;
};

}  // namespace hideout
