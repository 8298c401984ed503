#pragma once
// The stand-in social SDK: initialisation takes InitSeconds, is written to the log and kept in
// memory (how often it was asked for, when it finished) for the state dump.
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/Json.h"

namespace hideout {

struct LocalSocialOptions {
    double InitSeconds = 0.3;
};

class LocalSocialSdk : public SocialSdk {
public:
    explicit LocalSocialSdk(World& world, LocalSocialOptions options = {});

    bool IsInitialized() const override { return initializedAt.has_value(); }
    void Initialize() override;

    // Every Initialize call, also the ignored ones.
    int InitializeCalls() const { return calls; }
    // Wall-clock time (round-trip text) at which initialisation finished.
    const std::optional<std::string>& InitializedAt() const { return initializedAt; }
    // {"initialized", "initializedAt", "initializeCalls"}
    OrderedJson StateJson() const;

private:
    World& world;
    LocalSocialOptions options;
    bool started = false;
    int calls = 0;
    std::optional<std::string> initializedAt;
    SdkDispatcher dispatcher;
};

}  // namespace hideout
