/*
 * Starts the audition of all sounds once and turns its outcome into the exit code: 0 when the
 * sound service reports the end, 1 when the service never appears or the playing overruns.
 */
#include "app/ListeningAid.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"

namespace hideout {

void ListeningAid::Update() {
    // Unscaled time, so a changed time scale cannot stretch or shorten the limits.
    const double now = GetWorld().GetTime().UnscaledTimeD();
    Application& app = GetWorld().Service<Application>();
    SoundManager* sound = SoundManager::Ins;
    if (!sound) {
        if (now > GraceSeconds) app.RequestQuit(1, "--sounds: no sound service started");
        return;
    }
    if (!started) {
        started = true;
        startedAt = now;
        // Read before playing starts, as the overrun test needs it.
        length = sound->EveryEffectSeconds();
        Log::Info("Playing every sound effect, then the music ({:.1f} s)", length);
        sound->PlayEveryEffect();
        return;
    }
    if (!sound->IsPlayingEveryEffect())
        app.RequestQuit(0, "every sound was played");
    else if (now - startedAt > length + GraceSeconds)
        app.RequestQuit(1, fmt::format("--sounds: still playing {:.1f} s after its {:.1f} s", now - startedAt, length));
}

}  // namespace hideout
