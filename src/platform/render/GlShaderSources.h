#pragma once
// GLSL 3.30 sources of the GL backend's programs. Vertex attribute locations are fixed here and
// in GlResourceCache (mesh and instance attributes) and GlRenderer (2D vertices).
#include <string>

namespace hideout::glsl {

// Lit / unlit meshes, instanced: per vertex position, normal, colour, uv; per instance the model
// matrix and the tint. Lighting in world space (our left-handed one: dot products do not care).
// The bodies have no #version line: ScenePrelude(variant) goes first, defining what the variant
// has (the other inputs and work are compiled out).
extern const char* const SceneVertex;
extern const char* const SceneFragment;
enum SceneVariant : unsigned {
    SceneTextured = 1,     // a base texture (else the vertex colour times the tint alone)
    SceneEmissive = 2,     // emission colour times the emission texture
    SceneLit = 4,          // ambient, hemisphere and the directional light
    SceneDoubleSided = 8,  // lit back faces get the flipped normal
    SceneFog = 16,         // exponential fog by the distance from the camera
    SceneVariantCount = 32
};
std::string ScenePrelude(unsigned variant);
// The vertical sky gradient over the screen (a strip of two bands, six vertices), drawn first.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// 2D layer: pixel positions (top-left origin), uv, colour.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace hideout::glsl
