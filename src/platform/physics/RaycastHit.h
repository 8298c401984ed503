#pragma once
// Results of ray, sweep and overlap queries.
#include <limits>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace hideout {

class Collider;

// Whether a query reports trigger volumes. Queries ignore them unless asked.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vector3 Point{0};    // world position of the hit (for sweeps: the contact point)
    Vector3 Normal{0};   // surface normal at the hit, facing the query
    float Distance = 0;  // along the ray from its origin (for sweeps: how far the shape travelled)
    Handle<hideout::Collider> Collider;
};

inline constexpr float InfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace hideout
