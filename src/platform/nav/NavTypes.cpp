/*
 * Measures a path by pairing each corner with its predecessor and adding the distances.
 */
#include "platform/nav/NavTypes.h"

namespace hideout {

float NavMeshPath::Length() const {
    float sum = 0.f;
    for (size_t i = 1; i < Corners.size(); ++i) sum += math::Distance(Corners[i - 1], Corners[i]);
    return sum;
}

}  // namespace hideout
