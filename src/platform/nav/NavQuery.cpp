/*
 * Answers path, sample, ray and edge queries by passing them to one Detour mesh query and turning
 * its float arrays and polygon refs into the module's own types. A call builds a filter from the
 * area mask and the costs, finds a start polygon through Nearest, then runs the Detour search from
 * there; SamplePosition instead gathers its own candidates. The Detour object is null when set-up
 * failed, so Valid() must be checked before any query is made.
 */
#include "platform/nav/NavQuery.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

namespace hideout {

namespace {

// Size of the search node pool. When a search uses it up, Detour still succeeds with the best
// route so far, which CalculatePath reports as Partial.
constexpr int kMaxNodes = 4096;
// A longer route is cut at this many polygons; its last one is then not the end polygon, so the
// path counts as Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxRayPolys = 256;
constexpr float kMaxEdgeSearch = 100.f;  // metres

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Keeps the polygon whose closest point is nearest to the centre by true distance.
class NearestByDistance : public dtPolyQuery {
public:
    NearestByDistance(const dtNavMeshQuery& q, const float* c) : query(q), center(c) {}
    // Detour may hand over the candidates in several batches, so the best one is kept in members
    // across calls. On a tie the first polygon seen stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, closest, nullptr))) continue;
            const float d = dtVdistSqr(closest, center);
            if (d < bestDistSqr) {
                bestDistSqr = d;
                bestRef = refs[i];
                dtVcopy(best, closest);
            }
        }
    }
    // 0 is Detour's null reference and means no candidate was found.
    dtPolyRef bestRef = 0;
    float bestDistSqr = FLT_MAX;
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query;
    // Points at the caller's array, which must outlive this object.
    const float* center;
};

// Polygons store their area id plus one, as Detour's tile cache keeps 0 for unwalkable cells: Jump
// (2) is stored as 3 and comes back as 2. FillFilter applies the same shift. A reference that no
// longer resolves gives 0.
int AreaOf(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return poly->getArea() - 1;
}

}  // namespace

NavQuery::NavQuery(NavMesh& mesh) : navMesh(&mesh.Detour()) {
    for (float& c : costs) c = 1.f;
    costs[NavArea::Jump] = 2.f;
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(&mesh.Detour(), kMaxNodes))) {
        Log::Error("NavQuery: Detour could not set up a mesh query");
        dtFreeNavMeshQuery(query);
        query = nullptr;
    }
}

NavQuery::~NavQuery() { dtFreeNavMeshQuery(query); }

void NavQuery::FillFilter(int areaMask, dtQueryFilter& filter, bool links) const {
    // The link bit is taken out of the include mask because one matching bit is enough to pass:
    // left in, it would admit links whose own area is not in the mask. AllAreas (-1) becomes
    // 0x7FFF.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & ~NavArea::LinkFlag & 0xFFFF));
    filter.setExcludeFlags(links ? 0 : NavArea::LinkFlag);
    for (int a = 0; a < NavArea::Count; ++a) filter.setAreaCost(a + 1, costs[a]);
}

// Detour's nearest search favours a polygon straight above or below the point when it is within
// climbing height, so this is not always the nearest by plain distance. `nearest` is written only
// on success.
dtPolyRef NavQuery::Nearest(const Vector3& point, int areaMask, Vector3& nearest) const {
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float ext[3] = {QueryExtentXZ, QueryExtentY, QueryExtentXZ};
    const float p[3] = {point.x, point.y, point.z};
    float n[3];
    dtPolyRef ref = 0;
    // An empty search box is not a failure to Detour: it succeeds with reference 0, so both are
    // tested.
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, n)) || !ref) return 0;
    nearest = V(n);
    return ref;
}

bool NavQuery::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out) {
    out.Clear();
    Vector3 s, e;
    const dtPolyRef startRef = Nearest(from, areaMask, s);
    const dtPolyRef endRef = startRef ? Nearest(to, areaMask, e) : 0;
    if (!endRef) return false;
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float sp[3] = {s.x, s.y, s.z};
    float ep[3] = {e.x, e.y, e.z};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // For an unreachable end findPath still succeeds, with a route to the polygon nearest to it,
    // so only comparing the last polygon with endRef tells a partial path from a complete one.
    const dtStatus st = query->findPath(startRef, endRef, sp, ep, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    const bool partial = polys[npolys - 1] != endRef;
    // Moves the end onto the last polygon reached, so the corners finish where the route does.
    if (partial) query->closestPointOnPoly(polys[npolys - 1], ep, ep, nullptr);

    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    if (dtStatusFailed(query->findStraightPath(sp, ep, polys, npolys, corners, flags, refs, &ncorners, kMaxCorners)))
        return false;
    out.Corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) out.Corners.push_back(V(&corners[i * 3]));
    out.Status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavQuery::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& out) const {
    out = NavMeshHit{};
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.f)) return false;
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float c[3] = {point.x, point.y, point.z};
    // Keeps the search box from being flat when maxDistance is 0; the distance test below still
    // uses the caller's value.
    const float r = std::max(maxDistance, 1e-3f);
    const float ext[3] = {r, r, r};
    NearestByDistance nearest(*query, c);
    if (dtStatusFailed(query->queryPolygons(c, ext, &filter, &nearest)) || !nearest.bestRef) return false;
    const float d = std::sqrt(nearest.bestDistSqr);
    // The best candidate is the closest of all, so when it is too far the others are too. With
    // maxDistance 1, a point 0.8 away in both x and z is inside the box but 1.13 away, and is
    // refused.
    if (d > maxDistance) return false;
    out.Position = V(nearest.best);
    out.Normal = math::Up;
    out.Distance = d;
    out.Mask = NavArea::Mask(AreaOf(*navMesh, nearest.bestRef));
    out.Hit = true;
    return true;
}

bool NavQuery::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& out) {
    out = NavMeshHit{};
    Vector3 s;
    const dtPolyRef startRef = Nearest(from, areaMask, s);
    if (!startRef) {
        // Off the mesh: blocked where it starts.
        out.Position = from;
        out.Distance = 0.f;
        out.Hit = true;
        return true;
    }
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float sp[3] = {s.x, s.y, s.z};
    const float ep[3] = {to.x, to.y, to.z};
    float t = 0.f, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxRayPolys];
    int npolys = 0;
    if (dtStatusFailed(query->raycast(startRef, sp, ep, &filter, &t, normal, polys, &npolys, kMaxRayPolys))) {
        out.Position = s;
        out.Distance = 0.f;
        out.Hit = true;
        return true;
    }
    // Detour sets t to FLT_MAX when the ray reaches its end, and otherwise to the fraction
    // travelled: from x = 0 to x = 10, t = 0.3 stops at x = 3. Polygons the filter rejects block
    // the ray like walls.
    const bool blocked = t <= 1.f;
    const Vector3 p = blocked ? math::Lerp(s, to, t) : to;
    // The ray ignores height, so y is taken from the last polygon crossed; the interpolated y
    // stays if that lookup fails.
    float h = p.y;
    const float pp[3] = {p.x, p.y, p.z};
    if (npolys > 0) query->getPolyHeight(polys[npolys - 1], pp, &h);
    out.Position = {p.x, h, p.z};
    // Measured from the snapped start, not from `from`.
    out.Distance = math::Distance(s, out.Position);
    if (npolys > 0) out.Mask = NavArea::Mask(AreaOf(*navMesh, polys[npolys - 1]));
    out.Normal = V(normal);
    out.Hit = blocked;
    return blocked;
}

bool NavQuery::FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& out) {
    out = NavMeshHit{};
    Vector3 s;
    const dtPolyRef ref = Nearest(point, areaMask, s);
    if (!ref) return false;
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float sp[3] = {s.x, s.y, s.z};
    float dist = 0.f, pos[3], normal[3];
    // Neighbouring polygons outside the area mask count as walls here, so the edge found may be a
    // border between areas.
    if (dtStatusFailed(query->findDistanceToWall(ref, sp, kMaxEdgeSearch, &filter, &dist, pos, normal))) return false;
    out.Position = V(pos);
    out.Normal = V(normal);
    out.Distance = dist;
    // The area under the point itself, not the one beyond the edge.
    out.Mask = NavArea::Mask(AreaOf(*navMesh, ref));
    out.Hit = true;
    return true;
}

}  // namespace hideout
