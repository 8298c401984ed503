#pragma once
// Where the game is heard from: put it on the camera's object. 3D sources are attenuated by
// their distance to it and panned by their direction in its own axes. With several enabled,
// the newest enabled one is used; with none, 3D sources are heard flat at full level.
#include <cstdint>

#include "platform/core/Component.h"

namespace hideout {

class AudioSystem;

class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system = nullptr;
    uint64_t enableOrder = 0;
};

}  // namespace hideout
