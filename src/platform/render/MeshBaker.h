#pragma once
// Freezes the current pose of a model made of parts (several MeshRenderers under one root) into
// one mesh, for afterimages: the parts' meshes are moved by their transforms relative to the
// root and merged. The result goes into a mesh the caller owns and reuses, so a model that
// leaves an afterimage every frame allocates nothing once the buffers have grown to its size.
//
// Only what is drawn is baked: enabled renderers on objects active in the hierarchy (the root
// itself included). Normals follow the inverse transpose; parts mirrored by a negative scale are
// re-wound so their faces stay outward. Vertex colours are multiplied by each part's material
// colour (alpha included), so one material can draw the ghost of a many-coloured model.
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class Mesh;
class MeshRenderer;
class Transform;

enum class BakeSpace {
    RootLocal,  // in the root's own space: drawn at the root's pose and scale it looks the same
    World,      // world coordinates: drawn with an identity transform
};

// What the baked mesh carries besides positions, colours and triangles: an afterimage drawn with
// an unlit, untextured look needs neither normals nor uvs (a mesh without them reads as facing up
// and at uv 0), and a model of thousands of vertices leaves several.
struct BakeArrays {
    bool Normals = true;
    bool Uvs = true;
};

class MeshBaker {
public:
    // Replaces `out`'s arrays with the merged pose. Returns the number of parts baked (0 leaves
    // `out` empty). `out` keeps its identity: a renderer showing it sees the new shape.
    int Bake(const Transform& root, Mesh& out, BakeSpace space = BakeSpace::RootLocal, BakeArrays arrays = {});

private:
    void Gather(const Transform& t);

    std::vector<const MeshRenderer*> parts;
};

}  // namespace hideout
