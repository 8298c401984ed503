#pragma once
// Implemented by components that let some touches through their element: when a touch lands on
// a graphic, every enabled filter on that object and above it is asked; if one says no, the
// touch passes to whatever lies below (a tutorial overlay's hole over the button it points at).
#include "platform/core/MathTypes.h"

namespace hideout {

class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    // Screen pixels, bottom-left origin. False lets the touch through.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;
};

}  // namespace hideout
