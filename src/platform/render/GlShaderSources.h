#pragma once
// GLSL 3.30 sources of the GL backend's programs. Vertex attribute locations are fixed here and
// in GlResourceCache (mesh and instance attributes) and GlRenderer (2D vertices).
namespace hideout::glsl {

// Lit / unlit meshes, instanced: per vertex position, normal, colour, uv; per instance the model
// matrix and the tint. Lighting in world space (our left-handed one: dot products do not care).
extern const char* const SceneVertex;
extern const char* const SceneFragment;
// Full-screen triangle with the vertical sky gradient, drawn first.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// 2D layer: pixel positions (top-left origin), uv, colour.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace hideout::glsl
