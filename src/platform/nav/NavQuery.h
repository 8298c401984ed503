#pragma once
// Queries on a runtime mesh, filtered by an area mask (bit a = area a) and weighted by area costs.
//
//  - CalculatePath: both ends are snapped to the mesh within QueryExtents; when the end cannot be
//    reached the path runs to the reachable point nearest to it and is Partial.
//  - SamplePosition: the nearest mesh point by true 3D distance. The box query (a cube of half
//    size maxDistance) only gathers candidates: a point in the box's corner beyond maxDistance is
//    not a hit.
//  - Raycast: a walk along the mesh surface in x/z; true when something blocks it before `to`.
//  - FindClosestEdge: the nearest mesh boundary (wall, carved obstacle, ledge) from a point.
#include <DetourNavMeshQuery.h>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavMesh;

class NavQuery {
public:
    // How far (half extents, metres) a point may be from the mesh to be snapped onto it.
    static constexpr float QueryExtentXZ = 2.f;
    static constexpr float QueryExtentY = 4.f;

    explicit NavQuery(NavMesh& mesh);
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    bool Valid() const { return query != nullptr; }

    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out);
    bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& out) const;
    bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& out);
    bool FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& out);

    // The polygon nearest to `point` within the query extents and its closest point; 0 when none.
    dtPolyRef Nearest(const Vector3& point, int areaMask, Vector3& nearest) const;

    void SetAreaCost(int area, float cost) { costs[area] = cost; }
    float AreaCost(int area) const { return costs[area]; }
    // `links` false leaves off-mesh links out (agents that cross links by hand plan each leg).
    void FillFilter(int areaMask, dtQueryFilter& filter, bool links = true) const;
    const dtNavMesh& Mesh() const { return *navMesh; }
    dtNavMeshQuery& Detour() { return *query; }

private:
    dtNavMeshQuery* query = nullptr;
    const dtNavMesh* navMesh = nullptr;
    float costs[NavArea::Count];
};

}  // namespace hideout
