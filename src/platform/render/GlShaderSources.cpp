/*
 * Holds the GLSL text that GlRenderer compiles: one scene shader cut into variants by preprocessor
 * symbols, plus fixed sky and overlay shaders. The scene sources carry no version line, so
 * ScenePrelude's text has to be put in front of both stages, with the same variant, or their
 * inputs and outputs would not match. Attribute locations are written as numbers here and have to
 * agree with the attrib constants and the overlay's vertex setup; uniform names have to agree with
 * the strings the renderer sets.
 */
#include "platform/render/GlShaderSources.h"

namespace hideout::glsl {

// The scene program comes in variants: ScenePrelude(variant) defines TEXTURED, EMISSIVE, LIT,
// DOUBLE_SIDED and FOG as the batch needs them, so a fragment does only the work its material asks
// for (on a software rasteriser every fragment instruction counts).
const char* const SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;

uniform mat4 uViewProjection;
uniform vec3 uToLight;       // unit, towards the light
uniform vec3 uLightRadiance; // colour * intensity, 0 without a light
uniform vec3 uAmbient;
uniform vec3 uHemiSky;
uniform vec3 uHemiGround;

// The vertex colour times the tint, lit: the light reaching the surface is worked out per vertex
// (the meshes are low-poly and the light has no highlight, so the fragments would only
// interpolate it again) and multiplied in here, so a triangle carries one colour a corner (the
// rasteriser keeps every value of every triangle it bins: fewer is less memory and less work).
out vec4 vColor;
#if defined(LIT) && defined(DOUBLE_SIDED)
out vec4 vColorBack;  // as seen from behind
#endif
#if defined(TEXTURED) || defined(EMISSIVE)
out vec2 vUv;
#endif
#ifdef FOG
out vec3 vWorldPosition;
#endif
#ifdef LIT

vec3 LightFor(vec3 n) {
    float lambert = max(dot(n, uToLight), 0.0);
    vec3 hemisphere = mix(uHemiGround, uHemiSky, n.y * 0.5 + 0.5);
    return uAmbient + hemisphere + uLightRadiance * lambert;
}
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef LIT
    // Inverse transpose of a rotation-scale matrix without the inverse: M * (n / s^2), s the
    // scale of each axis (column lengths). Exact for translate-rotate-scale transforms.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
#endif
#ifdef FOG
    vWorldPosition = world.xyz;
#endif
    vColor = aColor * iTint;
#ifdef LIT
#ifdef DOUBLE_SIDED
    vColorBack = vec4(vColor.rgb * LightFor(-n), vColor.a);  // back faces of double-sided materials
#endif
    vColor.rgb *= LightFor(n);
#endif
#if defined(TEXTURED) || defined(EMISSIVE)
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Emission is added after the lighting, so it glows in the dark, but before the fog, so distance
// still hides it. Neither changes alpha. With density 0.02 at distance 50 visibility is exp(-1),
// about 0.37: 37% surface and 63% fog colour. gl_FrontFacing follows the winding DrawBatches sets
// per batch, so mirrored instances also pick the right side.
const char* const SceneFragment = R"(
in vec4 vColor;
#if defined(LIT) && defined(DOUBLE_SIDED)
in vec4 vColorBack;
#endif
#if defined(TEXTURED) || defined(EMISSIVE)
in vec2 vUv;
#endif
#ifdef FOG
in vec3 vWorldPosition;
#endif

uniform sampler2D uTexture;
uniform sampler2D uEmissionMap;
uniform vec3 uEmission;      // emission colour
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;

out vec4 fragColor;

void main() {
#if defined(LIT) && defined(DOUBLE_SIDED)
    vec4 shade = gl_FrontFacing ? vColor : vColorBack;
#else
    vec4 shade = vColor;
#endif
#ifdef TEXTURED
    vec4 base = shade * texture(uTexture, vUv);
#else
    vec4 base = shade;
#endif
    vec3 color = base.rgb;
#ifdef EMISSIVE
    color += uEmission * texture(uEmissionMap, vUv).rgb;
#endif
#ifdef FOG
    float visibility = exp(-uFogDensity * distance(vWorldPosition, uCameraPosition));
    color = mix(uFogColor, color, visibility);
#endif
    fragColor = vec4(color, base.a);
}
)";

// Turns the variant bits into defines. DOUBLE_SIDED has an effect only together with LIT, as the
// shaders test for both.
std::string ScenePrelude(unsigned variant) {
    // GLSL accepts nothing but comments and white space before the version line, so it has to open
    // the text.
    std::string s = "#version 330 core\n";
    if (variant & SceneTextured) s += "#define TEXTURED 1\n";
    if (variant & SceneEmissive) s += "#define EMISSIVE 1\n";
    if (variant & SceneLit) s += "#define LIT 1\n";
    if (variant & SceneDoubleSided) s += "#define DOUBLE_SIDED 1\n";
    if (variant & SceneFog) s += "#define FOG 1\n";
    return s;
}

// Vertices 2 and 3 lie on the horizon and are shared by both bands. With a height of 0.25 they
// land at y = 0.25 * 2 - 1 = -0.5. Row and side come from gl_VertexID alone, so the draw has to
// start at vertex 0 and use six.
const char* const SkyVertex = R"(#version 330 core
// The screen in two bands, bottom to horizon and horizon to top (a two-colour sky has its horizon
// colour halfway between), as a strip of 6 vertices: the gradient is the interpolation of the
// corner colours, so a fragment only writes its colour.
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uHorizonHeight;  // 0 at the bottom of the screen, 1 at the top
noperspective out vec3 vColor;
void main() {
    int row = gl_VertexID / 2;  // 0 bottom, 1 horizon, 2 top
    float x = (gl_VertexID % 2) == 0 ? -1.0 : 1.0;
    float h = row == 0 ? 0.0 : (row == 1 ? uHorizonHeight : 1.0);
    vColor = row == 0 ? uBottom.rgb : (row == 1 ? uHorizon.rgb : uTop.rgb);
    gl_Position = vec4(x, h * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Alpha is fixed at 1, matching the opaque clear that RenderToTexture asks for when the sky is
// used.
const char* const SkyFragment = R"(#version 330 core
noperspective in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// On an 800 by 600 target the pixel (400, 150) maps to (0, 0.5). y is subtracted because pixel
// rows count downwards while clip space points up. The three locations match the order set up in
// GlRenderer::Init.
const char* const OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Pixels with the origin at the top-left to clip space (y up).
    vec2 ndc = vec2(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0);
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// One product serves every kind of batch: white leaves the vertex colour alone, and a coverage
// texture, read as white with coverage in alpha, fades only the alpha.
const char* const OverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace hideout::glsl
