#pragma once
// One finger on the screen as the game sees it during a frame.
#include "platform/core/MathTypes.h"

namespace hideout {

enum class TouchPhase {
    Began,       // went down this frame (seen for exactly one frame)
    Moved,       // held and moved this frame
    Stationary,  // held and did not move this frame
    Ended,       // lifted this frame (seen for exactly one frame, then gone)
    Canceled,    // taken away by the system (focus lost) this frame, then gone
};

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    // Screen pixels, origin at the bottom-left corner, y up.
    Vector2 Position{0};
    // Movement since the previous frame, pixels.
    Vector2 DeltaPosition{0};
    // Where the finger went down, pixels.
    Vector2 StartPosition{0};
};

}  // namespace hideout
