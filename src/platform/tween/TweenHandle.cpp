/*
 * Switches a tween to From mode; refused calls change nothing.
 */
#include "platform/tween/TweenHandle.h"

namespace hideout {

TweenHandle& TweenHandle::From() {
    if (Tween* t = Get()) t->SetFrom();
    return *this;
}

}  // namespace hideout
