#pragma once
// The flat sounds: buttons, screens, announcements and timers (heard the same everywhere).
// Each returns a clip of exactly its listed length, before mastering.
#include "Signal.h"

namespace hideout::sfx {

class InterfaceSounds {
public:
    // A soft wooden "tock"; `pitch` 1 is the button press, the spare ids use other pitches.
    static Signal ButtonTock(double pitch);
    static Signal WinFanfare();
    static Signal GatesOpen();
    static Signal CountdownBeep();
    static Signal LoseWah();
    static Signal ConfettiShimmer();
    static Signal PopIn();
    static Signal ItemDing();
    static Signal TimeRunningOut();
    static Signal SpinRatchet();
    static Signal FoundHider();
    static Signal FallingWhistle();
    static Signal CoinClink();
};

}  // namespace hideout::sfx
