#pragma once
// The game's weak handle to one tween (see TweenControl for what it can do).
#include "platform/tween/TweenControl.h"

namespace hideout {

class TweenHandle : public TweenControl<TweenHandle> {
public:
    using TweenControl::TweenControl;

    // Plays backwards: the given end value becomes the start, and the value the tween finds when
    // it starts becomes the end (with SetRelative, the start is that value plus the given one).
    TweenHandle& From();
};

}  // namespace hideout
