#pragma once
// The relay behind the player's magnet booster: the enlarged pick-up trigger (layer 13) hands every
// collider that enters it to the callback the player set. Switching it off forgets the callback,
// so showing it again needs a new Setup.
#include <functional>

#include "platform/core/Component.h"

namespace hideout {

class Collider;

class MagnetControllerZuro : public Component {
public:
    MagnetControllerZuro() = default;
    MagnetControllerZuro(const MagnetControllerZuro& other) = default;

    std::function<void(Collider&)> onTriggerEnter;

    void Setup(std::function<void(Collider&)> callback) { onTriggerEnter = std::move(callback); }

    void OnTriggerEnter(Collider& other) override {
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnDisable() override { onTriggerEnter = nullptr; }
};

}  // namespace hideout
