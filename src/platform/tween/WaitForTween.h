#pragma once
// Lets a routine wait for a tween:
//
//     co_await WaitForTween(tweens.Move(tr, target, 0.5f));
//
// Resumes once the tween has completed or been killed (destroyed target, KillAll...); a handle
// that is already inactive does not wait at all. Routines run before tweens in a frame, so the
// routine resumes in the frame after the one in which the tween finished. A paused tween keeps
// the routine waiting.
#include <memory>

#include "platform/core/Routine.h"
#include "platform/tween/TweenControl.h"

namespace hideout {

struct WaitForTween : WaitUntil {
    explicit WaitForTween(std::shared_ptr<TweenLink> link);
    template <class H>
    explicit WaitForTween(const TweenControl<H>& handle) : WaitForTween(handle.Link()) {}
};

}  // namespace hideout
