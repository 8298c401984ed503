/*
 * Computes the final draw colour from unclamped products, so channels above 1 pass through.
 */
#include "platform/ui/UIGraphic.h"

namespace hideout {

Color UIGraphic::DrawColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * groupAlpha};
}

}  // namespace hideout
