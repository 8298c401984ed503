/*
 * Adds the listener to the world's AudioSystem on enable and removes it on disable through the
 * pointer kept since.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace hideout {

void AudioListener::OnEnable() {
    system = &GetWorld().Service<AudioSystem>();
    system->Add(*this);
}

void AudioListener::OnDisable() {
    if (system) system->Remove(*this);
}

}  // namespace hideout
