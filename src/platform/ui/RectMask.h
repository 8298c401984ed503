#pragma once
// Clips everything below this element to its rectangle: drawing (quads are cut, texture
// coordinates with them) and touches (a point outside the rectangle reaches none of them).
// Masks nest by intersection. The element's own graphic is not clipped by itself.
#include "platform/core/Component.h"

namespace hideout {

class RectMask : public Component {};

}  // namespace hideout
