#include "app/ListeningAid.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

namespace hideout {

void ListeningAid::Update() {
    SoundManager* sound = SoundManager::Ins;
    if (!sound) return;
    if (!started) {
        started = true;
        Log::Info("Playing every sound effect, then the music");
        sound->PlayEveryEffect();
        return;
    }
    if (!sound->IsPlayingEveryEffect()) GetWorld().Service<Application>().RequestQuit(0, "every sound was played");
}

}  // namespace hideout
