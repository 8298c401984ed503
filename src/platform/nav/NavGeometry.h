#pragma once
// The input of a mesh build, handed over by the map loader: surfaces agents may walk on, solids
// that block them and off-mesh links.
//
//  - Surfaces: triangles flatter than the build's max slope become walkable with their area id;
//    steeper ones (a ledge's sides, a ramp too steep) only block. Winding does not matter, so
//    give a solid platform as a surface box (top and sides, no underside): walkable on top,
//    blocking at its sides.
//  - Obstacles: walls and props. Never walkable, not even on top; they are cut out of the mesh
//    together with the agent radius around them.
//  - Links: see NavOffMeshLink.
// The hash covers everything, so equal geometry finds the cached mesh.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class NavGeometry {
public:
    // Triangles given as vertex indices, three per triangle.
    void AddSurface(std::span<const Vector3> vertices, std::span<const int> indices, int area = NavArea::Walkable);
    // A flat rectangle at height y from (minX, minZ) to (maxX, maxZ).
    void AddFloor(float minX, float minZ, float maxX, float maxZ, float y = 0.f, int area = NavArea::Walkable);
    // A box of full extents `size` centred on `center`, turned `yawDegrees` about Y; its top is
    // walkable (it has no underside).
    void AddSurfaceBox(const Vector3& center, const Vector3& size, float yawDegrees = 0.f,
                       int area = NavArea::Walkable);
    void AddObstacle(std::span<const Vector3> vertices, std::span<const int> indices);
    void AddObstacleBox(const Vector3& center, const Vector3& size, float yawDegrees = 0.f);
    void AddOffMeshLink(const NavOffMeshLink& link);

    bool Empty() const { return surfaceIndices.empty(); }
    // Bounds of every surface and obstacle vertex.
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }

    // Flat x, y, z arrays for Recast.
    const std::vector<float>& SurfaceVertices() const { return surfaceVertices; }
    const std::vector<int>& SurfaceIndices() const { return surfaceIndices; }
    const std::vector<uint8_t>& SurfaceAreas() const { return surfaceAreas; }  // one per triangle
    const std::vector<float>& ObstacleVertices() const { return obstacleVertices; }
    const std::vector<int>& ObstacleIndices() const { return obstacleIndices; }
    const std::vector<NavOffMeshLink>& Links() const { return links; }

    // 64-bit FNV-1a over every vertex, index, area and link.
    uint64_t Hash() const;

private:
    static void AppendBox(std::vector<float>& vertices, std::vector<int>& indices, const Vector3& center,
                          const Vector3& size, float yawDegrees, bool underside);
    void Grow(const std::vector<float>& vertices, size_t from);

    std::vector<float> surfaceVertices;
    std::vector<int> surfaceIndices;
    std::vector<uint8_t> surfaceAreas;
    std::vector<float> obstacleVertices;
    std::vector<int> obstacleIndices;
    std::vector<NavOffMeshLink> links;
    Vector3 boundsMin{std::numeric_limits<float>::max()};
    Vector3 boundsMax{std::numeric_limits<float>::lowest()};
};

}  // namespace hideout
